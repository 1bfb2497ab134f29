/*
 * Turns the reason a loaded list's digest file was not used into a message for the user. Reason
 * picks one text per issue kind. DigestFileIssueText puts the file's display path before that text
 * and a closing line after it. WarnDigestFile shows the result only when it is not empty.
 */
#include "DigestFileWarning.h"

#include "FileFailure.h"
#include "QtText.h"
#include "UiSeam.h"

using QtText::U8;

namespace {

QString Reason(const ListDigests& digests) {
  switch (digests.issue) {
    case DigestFileIssue::kNone: break;
    case DigestFileIssue::kStale: return U8("リストファイルより古いダイジェストファイルです。");
    case DigestFileIssue::kCount: return U8("ファイル数がリストファイルと合いません。");
    case DigestFileIssue::kNames: return U8("ファイル名がリストファイルと合いません。");
    case DigestFileIssue::kBadLine: return U8("ダイジェストの行として正しくない行があります。");
    case DigestFileIssue::kUnreadable:
      return U8("ダイジェストファイルを読めません（") + QtText::SystemReason(digests.error) + U8("）。");
  }
  // Reached for kNone and for any value the switch does not name. The empty text makes
  // DigestFileIssueText return empty, so WarnDigestFile shows nothing.
  return QString();
}

}  // namespace

QString DigestFileIssueText(const ListDigests& digests) {
  const QString reason = Reason(digests);
  if (reason.isEmpty()) return reason;
  return QtText::ToDisplayPath(digests.file) + U8(" は使いませんでした。\n") + reason +
         U8("\nこのリストはダイジェストなしで扱います。");
}

void WarnDigestFile(const ListFile& list) {
  const QString text = DigestFileIssueText(list.digests);
  if (!text.isEmpty()) UiSeam::ShowMessage(text);
}
