// Fuzzes the list table reader (format 2).
#include "FuzzReader.h"
#include "ListTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = [](ListFile& list, LineReader& in, const Progress& progress) {
    // The false flag reads the plain table; the writer below uses the same flag for its header and
    // the plain line format, so the reread must succeed with as many records.
    return ReadListTableLines(list, in, progress, false);
  };
  return FuzzOneInput(data, size, read, [](const ListFile& list, std::string& out) {
    out = ListTableHeader(false);
    for (int i = 0; i < list.NowN; ++i) AppendListTableLine(out, *list.views[View::kAsRead][i]);
  });
}
