/*
 * Turns the outcome of loading a command-line input into text on standard error.
 * LoadFailureMessage maps the load's result code to one message that starts with the path as
 * given. ReportScanIssues runs once a list exists: it first notes a digest file that was not
 * taken, then lets ReportRecordIssues answer, and otherwise prints each scan issue with its
 * reason. Internal paths go through CodePage::InternalPathToUtf8 and ForStderr before printing,
 * and every text comes through Tr.
 */
#include "CliInputReport.h"

#include "CliOutput.h"
#include "CliRecords.h"
#include "CliText.h"
#include "CodePage.h"
#include "OpenError.h"

std::string LoadFailureMessage(const CliInput& input) {
  const std::string& path = input.arg;
  switch (input.result) {
    // Standard input has no path to open again, so its own read error is the reason. A named path
    // is opened again to learn why it failed, and a missing one reads as not found rather than as
    // an open failure.
    case Rc::kCannotOpen: {
      if (input.fromStdin) return path + Tr(clitext::kCannotOpen) + SystemReason(input.readError);
      const int error = NativeOpenError(input.nativePath, false);
      if (IsMissingError(error)) return path + Tr(clitext::kNotFound);
      return path + Tr(clitext::kCannotOpen) + SystemReason(error);
    }
    case Rc::kBadFormat: return path + Tr(clitext::kBadFormat);
    case Rc::kNoRecords: return path + (input.isFolder ? Tr(clitext::kNoFilesInFolder) : Tr(clitext::kNoRecordsInList));
    case Rc::kStopped: return path + Tr(clitext::kStopped);
    case Rc::kNameTooLong: {
      // The walk names the file it stopped at.
      if (!input.list || input.list->overlongPath.empty()) return path + Tr(clitext::kNameTooLongSomewhere);
      const std::string overlong = CodePage::InternalPathToUtf8(input.list->overlongPath);
      std::string folder = path;
      // The name is appended after a slash: a folder given as "photos" or as "photos/" both give
      // "photos/" followed by the overlong name.
      if (folder.empty() || folder.back() != '/') folder.push_back('/');
      return folder + ForStderr(overlong) + Tr(clitext::kNameTooLong);
    }
    default: return path + Tr(clitext::kUnknownReadError);
  }
}

namespace {

// What a scan issue says after the path, with the system's reason.
std::string IssueText(const ScanIssue& issue) {
  switch (issue.kind) {
    case ScanIssueKind::kFolderUnlistable: return Tr(clitext::kUnlistableFolder) + SystemReason(issue.error);
    case ScanIssueKind::kFileUnreadable: return Tr(clitext::kUnreadableFile) + SystemReason(issue.error);
    case ScanIssueKind::kFileChanged: return Tr(clitext::kChangedFile);
    case ScanIssueKind::kSpecialFile: return Tr(clitext::kSkippedSpecial);
    case ScanIssueKind::kBrokenLink: return Tr(clitext::kSkippedBrokenLink);
    case ScanIssueKind::kFolderLink: return Tr(clitext::kSkippedFolderLink);
    case ScanIssueKind::kFolderLoop: return Tr(clitext::kSkippedLoop);
  }
  // Reached only for a kind outside the cases above; the message then ends at the path.
  return "";
}

void ReportDigestFile(const ListFile& list) {
  const char* why = nullptr;
  switch (list.digests.issue) {
    // Only kUnreadable carries a system reason and prints on its own; the other kinds set why and
    // share the one print after the switch.
    case DigestFileIssue::kNone: return;
    case DigestFileIssue::kStale: why = clitext::kDigestStale; break;
    case DigestFileIssue::kCount: why = clitext::kDigestCount; break;
    case DigestFileIssue::kNames: why = clitext::kDigestNames; break;
    case DigestFileIssue::kBadLine: why = clitext::kDigestBadLine; break;
    case DigestFileIssue::kUnreadable:
      PrintNote(ForStderr(CodePage::InternalPathToUtf8(list.digests.file)) + Tr(clitext::kDigestUnreadable) +
                SystemReason(list.digests.error));
      return;
  }
  PrintNote(ForStderr(CodePage::InternalPathToUtf8(list.digests.file)) + Tr(why));
}

}  // namespace

bool ReportScanIssues(const CliInput& input) {
  if (!input.list) return false;
  const ListFile& list = *input.list;
  ReportDigestFile(list);
  // A record's lines that could not be taken, like files that could not be read.
  if (ReportRecordIssues(input)) return true;
  // A kCrcUnreadable result counts as something unread even when the list carries no scan issue,
  // and that is what sends control to the record walk below.
  bool unread = input.result == Rc::kCrcUnreadable;
  for (const ScanIssue& issue : list.scanIssues) {
    PrintError(ForStderr(CodePage::InternalPathToUtf8(list.CurDir + issue.path)) + IssueText(issue));
    unread = unread || CouldNotRead(issue.kind);
  }
  // Scan issues, when there are any, already named the unread files, and with nothing unread there
  // is nothing more to print. Only a kCrcUnreadable result with an empty issue list goes on.
  if (!list.scanIssues.empty() || !unread) return unread;
  // A list made without the walk's account of what it missed: the records
  // without a CRC are the files that could not be read.
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* record = list.views[View::kAsRead][i];
    // A record that holds a CRC was read. For one without, the path is rebuilt from the list's
    // current folder plus the record's folder, name and extension.
    if (record->validFields & field::kCrc) continue;
    std::string internal = list.CurDir;
    internal.append(record->Folder());
    internal.append(record->Name());
    internal.append(record->Ext());
    PrintError(ForStderr(CodePage::InternalPathToUtf8(internal)) + Tr(clitext::kUnreadableFile));
  }
  return true;
}
