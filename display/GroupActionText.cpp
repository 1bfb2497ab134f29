/*
 * Turns a GroupAction's plan and outcome into the window's Japanese text: ActionStatus and
 * ActionName give the wording that goes with the link or trash action, and ReasonText turns a
 * SkipReason, together with an errno or the library's detail, into a reason. FateText, LeftFiles
 * and NothingToActOn describe the plan before acting. RefusedFiles and ActionReport describe the
 * files left after Act has run. Wherever the action matters, DuplicateAction::kLink picks the link
 * wording and any other action takes the trash wording.
 */
#include "GroupActionText.h"

#include <QStringList>

#include "QtText.h"

using QtText::U8;

namespace groupaction {

namespace {

QString ActionName(DuplicateAction action) {
  return U8(action == DuplicateAction::kLink ? "ハードリンクに置き換え" : "ごみ箱へ移動");
}

}  // namespace

// Only kDone reaches the final return, whose %1 is filled from count; for example, a count of 3
// puts 3 inside the parenthesis. The running and cancelled texts ignore count.
QString ActionStatus(DuplicateAction action, ActionStage stage, int64_t count) {
  const bool link = action == DuplicateAction::kLink;
  switch (stage) {
    case ActionStage::kRunning: return U8(link ? "ハードリンクに置き換え中…" : "ごみ箱へ移動中…");
    case ActionStage::kCancelled: return U8(link ? "ハードリンクに置き換え中止" : "ごみ箱へ移動中止");
    case ActionStage::kDone: break;
  }
  return U8(link ? "ハードリンクに置き換え終了（%1個）" : "ごみ箱へ移動終了（%1個）").arg(count);
}

QString ReasonText(SkipReason reason, int error, const std::string& detail) {
  // The generic error wording is the starting value, so kFailed, which only breaks out of the
  // switch, keeps it.
  const char* text = "エラーが生じました";
  switch (reason) {
    case SkipReason::kNone: return QString();
    case SkipReason::kUnverified: text = "内容を照合できていません"; break;
    case SkipReason::kNoneKept:
    case SkipReason::kSeveralKept: text = "残すファイルを一つに決められません"; break;
    case SkipReason::kKeptIsLink: text = "残すファイルがシンボリックリンクです"; break;
    case SkipReason::kKeptChanged: text = "残すファイルが検索の後に変更されたか、なくなりました"; break;
    case SkipReason::kChanged: text = "検索の後に変更されたか、なくなりました"; break;
    case SkipReason::kDiffers: text = "内容が一致しません"; break;
    case SkipReason::kSymbolicLink: text = "シンボリックリンクです"; break;
    case SkipReason::kSameFile: text = "ほかのファイルと同じ実体です（ハードリンク）"; break;
    case SkipReason::kOtherFileSystem: text = "残すファイルと別のファイルシステムにあります"; break;
    case SkipReason::kNotSupported: text = "このファイルシステムではできません"; break;
    case SkipReason::kFailed: break;
  }
  QString why = U8(text);
  // The library's detail takes precedence over errno. kChanged gets no errno text because
  // ReasonOfFailure gives kChanged when the errno says the file is gone, and the changed wording
  // already says that.
  if (!detail.empty())
    why += U8("（") + QString::fromStdString(detail) + U8("）");
  else if (error != 0 && reason != SkipReason::kChanged)
    why += U8("（") + QtText::SystemReason(error) + U8("）");
  return why;
}

QString FateText(const GroupFile& file, DuplicateAction action) {
  switch (file.role) {
    case GroupFile::Role::kKeep: return U8("残す");
    case GroupFile::Role::kAct: return ActionName(action);
    case GroupFile::Role::kLeave: break;
  }
  // Leave entries carry a reason and an errno but no library detail, so ReasonText falls back to
  // the system's reason.
  return U8("そのまま（%1）").arg(ReasonText(file.reason, file.error));
}

namespace {

QString Line(const std::string& path, const QString& why) {
  return U8("%1：%2").arg(QtText::ToDisplayPath(path), why);
}

}  // namespace

QString NothingToActOn(const GroupAction& plan) {
  const QString text = U8(plan.Action() == DuplicateAction::kLink
                              ? "この重複ファイルの組には、ハードリンクに置き換えられるファイルがありません。\n%1"
                              : "この重複ファイルの組には、ごみ箱へ移動できるファイルがありません。\n%1");
  // The LeftFiles lines follow the message's newline; if no file has the leave role, %1 is filled
  // with an empty string.
  return text.arg(LeftFiles(plan));
}

QString ActionReport(const GroupAction& plan, const GroupActionOutcome& outcome) {
  const QString refused = RefusedFiles(plan, outcome);
  // When every result is done, nothing is reported and the caller gets an empty string.
  if (refused.isEmpty()) return QString();
  return U8("%1\n次のファイルはそのままです。\n%2")
      .arg(ActionStatus(plan.Action(), ActionStage::kDone, outcome.done), refused);
}

QString LeftFiles(const GroupAction& plan) {
  QStringList lines;
  for (const GroupFile& file : plan.Files())
    if (file.role == GroupFile::Role::kLeave) lines << Line(file.path, ReasonText(file.reason, file.error));
  return lines.join(QLatin1Char('\n'));
}

QString RefusedFiles(const GroupAction& plan, const GroupActionOutcome& outcome) {
  QStringList lines;
  // Only results with done false are listed. r.file indexes plan.Files(), as Act filled it from
  // fileOfMember_.
  for (const GroupFileResult& r : outcome.results)
    if (!r.done) lines << Line(plan.Files()[r.file].path, ReasonText(r.reason, r.error, r.detail));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace groupaction
