/*
 * Checks and writes the list a command outputs. PrepareOutputFile vets a file name before any long
 * work: no folder, a known extension, a writable resolved parent folder, and no existing file
 * unless force. It then fills nativePath. StdoutOutput instead marks standard output as the
 * destination. SaveOutputFile writes to standard output (a record or a list format) or to
 * nativePath, and every failure message starts with the user's own argument.
 */
#include "CliOutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CliInput.h"
#include "CliLocale.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliRecords.h"
#include "CliText.h"
#include "ListFormats.h"
#include "ListStream.h"

namespace {

// Why the folder of a new file takes none: 0 when it can, else an errno.
int FolderRefusal(const std::string& parent, std::string& realParent) {
  // realpath resolves links, so the folder checked is the one written to; with a null buffer it
  // returns a malloc'd string, freed below.
  char* resolved = realpath(parent.c_str(), nullptr);
  if (!resolved) return errno;
  realParent = resolved;
  std::free(resolved);
  struct stat st;
  if (stat(realParent.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  // Creating a name in a folder needs both write and search permission on it.
  return access(realParent.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

bool PrepareOutputFile(const std::string& arg, bool force, CliOutputFile& out, std::string& message) {
  out.arg = arg;
  out.force = force;
  std::string absolute = AbsoluteNativePath(arg);
  struct stat st;
  bool exists = stat(absolute.c_str(), &st) == 0;
  // A trailing slash names a folder even if none exists yet, so "out/" is refused here.
  if (absolute.back() == '/' || (exists && S_ISDIR(st.st_mode))) {
    message = arg + Tr(clitext::kIsFolder);
    return false;
  }
  out.format = SaveFormatForFile(arg, false);
  if (out.format < 0) {
    message = arg + Tr(clitext::kBadExtension);
    return false;
  }
  size_t slash = absolute.find_last_of('/');
  std::string realParent;
  // For "/x.lft" the slash is at 0, and the parent is "/" rather than an empty string.
  if (int error = FolderRefusal(slash == 0 ? "/" : absolute.substr(0, slash), realParent); error != 0) {
    message = arg + TrFormat(clitext::kCannotWrite, {std::strerror(error)});
    return false;
  }
  // Checked after the folder, so a name in an unwritable folder reports that first.
  if (exists && !force) {
    message = arg + Tr(clitext::kExists);
    return false;
  }
  // realpath gives "/" for the root and no trailing slash otherwise: "/" gives "/x.lft", "/home/u"
  // gives "/home/u/x.lft".
  if (realParent.back() != '/') realParent.push_back('/');
  out.nativePath = realParent + absolute.substr(slash + 1);
  return true;
}

namespace {

const char* const kSaveStopped = N_(": saving stopped; the file was left as it was.");

// The reason after the message, in the language of the messages: the C
// library's wording of a system error, our own for the rest.
std::string ReasonText(const FileFailure& failure) {
  if (failure.kind == FailureKind::kSystem) return SystemReason(failure.error);
  // The language is told by whether translation changed the English text of kSaveFailed.
  const bool japanese = std::strcmp(Tr(clitext::kSaveFailed), clitext::kSaveFailed) != 0;
  const std::string reason = japanese ? FailureReasonJa(failure) : FailureReasonEn(failure);
  return reason.empty() ? reason : TrFormat(clitext::kReason, {reason});
}

}  // namespace

CliOutputFile StdoutOutput(const StdoutFormat& format) {
  CliOutputFile out;
  out.arg = Tr(clitext::kStandardOutput);
  out.format = FormatNumber(format.list);
  out.recordFormat = format.record;
  out.toStdout = true;
  return out;
}

namespace {

bool SaveToStdout(const ListFile& list, const CliOutputFile& out, std::string& message) {
  if (out.recordFormat != RecordFormat::kNone) {
    // Files that could not be read are named by the command already.
    std::vector<const FileData*> skipped;
    return WriteRecordToStdout(list, out.recordFormat, out.arg, skipped, message);
  }
  // Buffered stdio output is flushed first, so it comes before the list written to the raw
  // descriptor.
  std::fflush(stdout);
  FileFailure failure;
  Rc r = WriteListToDescriptor(list, STDOUT_FILENO, out.format, &failure, ProgressBar::StopOnlyCallback());
  if (r == Rc::kOk) return true;
  message = out.arg + Tr(clitext::kSaveFailed) + ReasonText(failure);
  return false;
}

}  // namespace

bool SaveOutputFile(const ListFile& list, const CliOutputFile& out, std::string& message) {
  if (out.toStdout) return SaveToStdout(list, out, message);
  FileFailure failure;
  // A stop request drops the new file before it takes the name: the old file stays.
  Rc r = SaveListFile(list, out.nativePath, out.format, out.force ? 1 : 0, &failure, ProgressBar::StopOnlyCallback());
  if (r == Rc::kOk) return true;
  // The file can still appear between PrepareOutputFile's check and the save, and without force
  // this is reported as kExists.
  if (failure.kind == FailureKind::kExists) {
    message = out.arg + Tr(clitext::kExists);
  } else if (failure.kind == FailureKind::kStopped) {
    message = out.arg + Tr(kSaveStopped);
  } else {
    message = out.arg + Tr(clitext::kSaveFailed) + ReasonText(failure);
  }
  return false;
}
