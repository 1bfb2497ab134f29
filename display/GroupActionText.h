// The window's words for the actions on duplicates: what happens to each
// file of a group, why a file is left as it is, and the report afterwards.
#pragma once

#include <QString>

#include "GroupAction.h"

namespace groupaction {

// The status bar's words for an action running, cancelled (or finding
// nothing to act on) and done on count files.
enum class ActionStage { kRunning, kCancelled, kDone };
QString ActionStatus(DuplicateAction action, ActionStage stage, int64_t count = 0);
// Why a file is left as it is (a failure with the system's reason).
QString ReasonText(SkipReason reason, int error = 0, const std::string& detail = {});
// What happens to a file: "残す", the action's name, or "そのまま（reason）".
QString FateText(const GroupFile& file, DuplicateAction action);
// "path：reason" lines of the files the plan leaves as they are.
QString LeftFiles(const GroupAction& plan);
// "path：reason" lines of the files the action refused, or empty.
QString RefusedFiles(const GroupAction& plan, const GroupActionOutcome& outcome);
// The message when the plan acts on no file, naming each file and why.
QString NothingToActOn(const GroupAction& plan);
// The message after an action that refused files (what was done, then each
// refused file and why), or empty when none was refused.
QString ActionReport(const GroupAction& plan, const GroupActionOutcome& outcome);

}  // namespace groupaction
