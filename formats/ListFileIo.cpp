#include "ListFileIo.h"

#include "CodePage.h"

bool OpenForRead(LineReader& in, const std::string& path) {
  return in.Open(CodePage::InternalPathToNative(path));
}

int OpenForWrite(AtomicWriter& out, const std::string& path, int overwrite) {
  return out.Open(path, overwrite);
}

int WriteListLines(const ListFile& list, const std::string& path, int overwrite, const std::string& header,
                   LineAppender appendLine) {
  AtomicWriter out;
  int result = OpenForWrite(out, path, overwrite);
  if (result != rc::kOk) return result;
  out.Write(header);
  std::string line;
  for (int i = 0; i < list.NowN; ++i) {
    line.clear();
    appendLine(line, *list.views[0][i]);
    out.Write(line);
  }
  return out.Commit();
}
