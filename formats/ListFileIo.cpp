/*
 * Holds the steps that every list format shares around a LineReader and an AtomicWriter.
 * OpenForRead and KeepReadError turn read failures into FileFailure reasons, and ReserveForRecords
 * sizes a list from the file size before reading. WriteListLines checks that the list fits the
 * format, opens the writer, writes the header and the record lines while reporting progress, then
 * commits.
 */
#include "ListFileIo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>

#include "SaveCheck.h"

bool OpenForRead(LineReader& in, const std::string& native, FileFailure* failure) {
  if (in.Open(native)) return true;
  // errno is taken at once, before the stat below can overwrite it.
  const int error = errno;
  // The reader refuses what is no regular file without an errno of its own.
  struct stat st;
  if (stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A folder is reported as a system error with EISDIR; a device, FIFO or socket is reported as
    // kNotRegular with no errno.
    const bool folder = S_ISDIR(st.st_mode);
    (void)Fail(failure, Rc::kCannotOpen, folder ? FailureKind::kSystem : FailureKind::kNotRegular, folder ? EISDIR : 0);
  } else {
    (void)Fail(failure, Rc::kCannotOpen, FailureKind::kSystem, error);
  }
  return false;
}

void ReserveForRecords(ListFile& list, const LineReader& in, size_t shortLine) {
  const int64_t bytes = in.Size();
  if (bytes <= 0 || shortLine == 0) return;
  // For example, 100000 bytes with shortLine 50 reserve 2001 records and 150000 bytes. The record
  // cap keeps the int32_t cast in range, and an unknown size (-1), an empty file or a shortLine of
  // 0 reserve nothing.
  const int64_t records = std::min<int64_t>(bytes / static_cast<int64_t>(shortLine) + 1, INT32_MAX / 2);
  // A record with its name and extension takes about as many bytes as its
  // line (48 bytes of record for 36 of columns); half again for lines
  // shorter than that.
  const uint64_t recordBytes = static_cast<uint64_t>(bytes) + static_cast<uint64_t>(bytes) / 2;
  list.Reserve(static_cast<int32_t>(records),
               static_cast<size_t>(std::min<uint64_t>(recordBytes, std::numeric_limits<size_t>::max() / 2)));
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
  // The final report has done equal to total, and SaveListFile's callback removes the old digest
  // files on it, so it must come right before Commit puts the file in place.
  if (Report(stop, ProgressPhase::kWriteList, list.NowN, list.NowN) != 0)
    return Fail(failure, Rc::kStopped, FailureKind::kStopped);
  return out.Commit();
}
