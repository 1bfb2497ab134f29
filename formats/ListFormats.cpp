#include "ListFormats.h"

#include <algorithm>

#include "CodePage.h"
#include "DigestFile.h"

namespace {

// The extension of a file name: from its last dot on ("" without a dot).
std::string_view ExtensionOf(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

bool IsExtension(std::string_view fileName, std::string_view ext) {
  std::string_view have = ExtensionOf(fileName);
  return std::equal(have.begin(), have.end(), ext.begin(), ext.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace

Rc LoadListFile(ListFile& list, const std::string& path, const std::string& name, int format, const Progress& progress,
                FileFailure* failure) {
  // What the list file is before it is read: its digest file is taken only
  // when the list stays that file until both were read.
  const ListFileIdentity before = ListFileIdentityOf(path);
  Rc result;
  switch (format) {
    case format::kOldList: result = ReadOldListFile(list, path, progress, failure); break;
    case format::kListTable: result = ReadListTable(list, path, progress, failure); break;
    case format::kListTableEx: result = ReadListTableEx(list, path, progress, failure); break;
    default: return Rc::kBadArgument;
  }
  result = FinishListLoad(list, result, name, CodePage::NativePathToInternal(path));
  // A stream has nothing beside it; a file may have its digest file.
  if (result == Rc::kOk) LoadDigestFile(list, path, before);
  return result;
}

Rc FinishListLoad(ListFile& list, Rc result, const std::string& name, const std::string& readFrom) {
  if (result != Rc::kOk) return result;
  if (list.NowN == 0) return Rc::kNoRecords;
  list.CopyViewZeroToOne();
  list.LFName = ListFile::CutText(name);
  list.LFReadFrom = readFrom;
  return Rc::kOk;
}

Rc SaveListFile(const ListFile& list, const std::string& path, int format, int overwrite, FileFailure* failure,
                const Progress& stop) {
  if (format < format::kOldList || format > format::kListTableEx) return Rc::kBadArgument;
  DigestPairLock lock;
  if (lock.Take(path) != Rc::kOk) return Fail(failure, Rc::kStopped, FailureKind::kStopped);
  // The writers poll stop a last time (done == total) right before the list
  // is put in place: the old digest files go then, so that the new list
  // never stands beside them, also when this save is cut short before its
  // own digest file is written.
  const Progress stopThenClear = [&stop, &path](const ProgressEvent& event) {
    if (int answer = stop ? stop(event) : 0; answer != 0) return answer;
    if (event.done == event.total) RemoveDigestFiles(path);
    return 0;
  };
  Rc result;
  switch (format) {
    case format::kOldList: result = WriteOldListFile(list, path, overwrite, failure, stopThenClear); break;
    case format::kListTable: result = WriteListTable(list, path, overwrite, failure, stopThenClear); break;
    default: result = WriteListTableEx(list, path, overwrite, failure, stopThenClear); break;
  }
  // The digest file follows the list in place, so that it is never older
  // than the list it describes.
  return result == Rc::kOk ? SaveDigestFile(list, path, failure) : result;
}

OpenKind OpenKindForFile(std::string_view fileName, bool testModeInOpenDialog) {
  if (IsExtension(fileName, ".lf")) return OpenKind::kOldList;
  if (IsExtension(fileName, ".lft")) return testModeInOpenDialog ? OpenKind::kListTableEx : OpenKind::kListTable;
  return OpenKind::kOther;
}

int FormatForOpenKind(OpenKind kind) {
  switch (kind) {
    case OpenKind::kOldList: return format::kOldList;
    case OpenKind::kListTableEx: return format::kListTableEx;
    default: return format::kListTable;
  }
}

bool RetryAsOldList(OpenKind kind, Rc result) {
  return kind == OpenKind::kOther && result == Rc::kBadFormat;
}

Rc LoadListFileByKind(ListFile& list, const std::string& path, const std::string& name, OpenKind kind,
                      const Progress& progress, FileFailure* failure) {
  switch (kind) {
    case OpenKind::kListTable:
    case OpenKind::kOldList:
    case OpenKind::kOther:
    case OpenKind::kListTableEx: break;
    default: return Rc::kBadArgument;
  }
  const int32_t before = list.NowN;
  Rc result = LoadListFile(list, path, name, FormatForOpenKind(kind), progress, failure);
  if (RetryAsOldList(kind, result)) {
    // The list-table attempt may have kept records before its bad line.
    list.DropRecordsFrom(before);
    result = LoadListFile(list, path, name, format::kOldList, progress, failure);
  }
  return result;
}

std::optional<OpenKind> StartupKindForFile(std::string_view fileName) {
  if (IsExtension(fileName, ".lf")) return OpenKind::kOldList;
  if (IsExtension(fileName, ".lft")) return OpenKind::kListTable;
  return std::nullopt;
}

int SaveFormatForFile(std::string_view fileName, bool withComparison) {
  if (IsExtension(fileName, ".lf")) return format::kOldList;
  if (IsExtension(fileName, ".lft")) return withComparison ? format::kListTableEx : format::kListTable;
  return RcValue(Rc::kBadArgument);
}
