// Fuzzes the reader of list tables with comparison results (format 3).
#include "FuzzReader.h"
#include "ListTable.h"
#include "ListTableEx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = [](ListFile& list, LineReader& in, const Progress& progress) {
    // The true flag reads the table with comparison results; the writer passes the same flag to
    // the header and writes each record with the extended line, so the reread uses one format.
    return ReadListTableLines(list, in, progress, true);
  };
  return FuzzOneInput(data, size, read, [](const ListFile& list, std::string& out) {
    out = ListTableHeader(true);
    for (int i = 0; i < list.NowN; ++i) AppendListTableExLine(out, *list.views[View::kAsRead][i]);
  });
}
