/*
 * Reads a list from bytes already in memory by trying the list-table reader, then, on kBadFormat
 * only, the old-list reader on the same bytes. Writes a list to a descriptor through one string
 * buffer that WriteAll flushes.
 */
#include "ListStream.h"

#include <unistd.h>

#include <cerrno>

#include "ListFileIo.h"
#include "ListFormats.h"
#include "ListTable.h"
#include "OldListFile.h"
#include "SaveCheck.h"
#include "StopRequest.h"

namespace {

constexpr size_t kFlushSize = 1 << 20;

// Writes all of bytes; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    // A write that fails with an errno stoprequest::RetryAfter accepts is tried again with the
    // same remaining bytes.
    if (put < 0 && stoprequest::RetryAfter(errno)) continue;
    if (put <= 0) {
      // A write of zero bytes gets EIO, so the caller still finds an errno to report.
      if (put == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

}  // namespace

Rc LoadListFromBytes(ListFile& list, std::string_view bytes, const std::string& name, const Progress& progress) {
  // Marks where this load's records begin, so a failed list-table attempt can be undone without
  // touching earlier records.
  const int32_t before = list.NowN;
  LineReader table;
  table.Attach(bytes);
  Rc result = ReadListTableLines(list, table, progress, false);
  if (result == Rc::kBadFormat) {
    // The list-table attempt may have kept records before its bad line.
    list.DropRecordsFrom(before);
    LineReader old;
    old.Attach(bytes);
    result = ReadOldListLines(list, old, progress);
  }
  return FinishListLoad(list, result, name, std::string());
}

Rc WriteListToDescriptor(const ListFile& list, int fd, int format, FileFailure* failure, const Progress& stop) {
  std::string buffer;
  LineAppender append = nullptr;
  switch (format) {
    case format::kOldList: append = AppendOldListLine; break;
    case format::kListTable:
      buffer = ListTableHeader(false);
      append = AppendListTableLine;
      break;
    default: return Rc::kBadArgument;
  }
  // Checked before any byte goes out, so a record the format cannot hold leaves fd untouched.
  if (Rc result = CheckRecordsFit(list, format, failure); result != Rc::kOk) return result;
  for (int i = 0; i < list.NowN; ++i) {
    if (Report(stop, ProgressPhase::kWriteList, i, list.NowN) != 0)
      return Fail(failure, Rc::kStopped, FailureKind::kStopped);
    append(buffer, *list.views[View::kAsRead][i]);
    if (buffer.size() < kFlushSize) continue;
    if (!WriteAll(fd, buffer)) return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, errno);
    buffer.clear();
  }
  // Writes the last partial buffer; an empty list in list-table format still gets its header here.
  if (!WriteAll(fd, buffer)) return Fail(failure, Rc::kCannotWrite, FailureKind::kSystem, errno);
  return Rc::kOk;
}
