#include "ListFileIo.h"

#include <sys/stat.h>

#include <cerrno>

#include "SaveCheck.h"

bool OpenForRead(LineReader& in, const std::string& native, FileFailure* failure) {
  if (in.Open(native)) return true;
  const int error = errno;
  // The reader refuses what is no regular file without an errno of its own.
  struct stat st;
  if (stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    (void)Fail(failure, Rc::kCannotOpen, folder ? FailureKind::kSystem : FailureKind::kNotRegular, folder ? EISDIR : 0);
  } else {
    (void)Fail(failure, Rc::kCannotOpen, FailureKind::kSystem, error);
  }
  return false;
}

Rc KeepReadError(Rc result, FileFailure* failure) {
  if (result == Rc::kCannotOpen) (void)Fail(failure, result, FailureKind::kSystem, errno != 0 ? errno : EIO);
  return result;
}

Rc OpenForWrite(AtomicWriter& out, const std::string& nativePath, int overwrite, FileFailure* failure) {
  return out.Open(nativePath, overwrite, failure);
}

Rc WriteListLines(const ListFile& list, const std::string& nativePath, int overwrite, int format,
                  const std::string& header, LineAppender appendLine, FileFailure* failure, const Progress& stop) {
  Rc result = CheckRecordsFit(list, format, failure);
  if (result != Rc::kOk) return result;
  AtomicWriter out;
  result = OpenForWrite(out, nativePath, overwrite, failure);
  if (result != Rc::kOk) return result;
  out.Write(header);
  std::string line;
  for (int i = 0; i < list.NowN; ++i) {
    if (Report(stop, ProgressPhase::kWriteList, i, list.NowN) != 0)
      return Fail(failure, Rc::kStopped, FailureKind::kStopped);
    line.clear();
    appendLine(line, *list.views[View::kAsRead][i]);
    out.Write(line);
  }
  if (Report(stop, ProgressPhase::kWriteList, list.NowN, list.NowN) != 0)
    return Fail(failure, Rc::kStopped, FailureKind::kStopped);
  return out.Commit();
}
