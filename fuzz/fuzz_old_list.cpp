// Fuzzes the old list file reader (format 1).
#include "FuzzReader.h"
#include "OldListFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Old lists have no header, so the output is only record lines; ReadOldListLines already fits
  // the read signature, so no wrapping lambda is needed.
  return FuzzOneInput(data, size, ReadOldListLines, [](const ListFile& list, std::string& out) {
    for (int i = 0; i < list.NowN; ++i) AppendOldListLine(out, *list.views[View::kAsRead][i]);
  });
}
