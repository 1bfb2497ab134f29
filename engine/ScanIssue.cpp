/*
 * Sorts each scan issue kind into one of three classes and counts a list of issues by class.
 * CountScanIssues relies on ClassOf, so both follow the same mapping.
 */
#include "ScanIssue.h"

ScanIssueClass ClassOf(ScanIssueKind kind) {
  switch (kind) {
    case ScanIssueKind::kFolderUnlistable: return ScanIssueClass::kFolderUnread;
    case ScanIssueKind::kFileUnreadable:
    case ScanIssueKind::kFileChanged: return ScanIssueClass::kFileUnread;
    case ScanIssueKind::kSpecialFile:
    case ScanIssueKind::kBrokenLink:
    case ScanIssueKind::kFolderLink:
    case ScanIssueKind::kFolderLoop: return ScanIssueClass::kLeftOut;
  }
  // This is reached only for a value outside the named kinds, such as one cast from an integer.
  // Such a value counts as left out.
  return ScanIssueClass::kLeftOut;
}

ScanIssueCounts CountScanIssues(const std::vector<ScanIssue>& issues) {
  ScanIssueCounts counts;
  for (const ScanIssue& issue : issues) {
    switch (ClassOf(issue.kind)) {
      case ScanIssueClass::kFolderUnread: ++counts.folders; break;
      case ScanIssueClass::kFileUnread: ++counts.files; break;
      case ScanIssueClass::kLeftOut: ++counts.skipped; break;
    }
  }
  return counts;
}
