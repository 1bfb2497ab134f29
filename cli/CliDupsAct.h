// dups --plan and the actions on duplicates: the plan as text, JSON or a
// shell script, then the action per file with its summary.
#pragma once

#include "CliCommandArgs.h"
#include "CliDupsGroups.h"
#include "DuplicatePlan.h"

// Prints the plan in the form of --plan (text, json, sh).
void PrintDuplicatePlan(const DuplicatePlan& plan, const DupsArgs& args, const MemberPaths& paths);

// Carries out the action of the command line (or, with --dry-run, checks
// it), printing each file as soon as it is done, and the summary. Returns the exit status: 0 done
// (or nothing to do), 4 some files skipped, 5 nothing done though files
// were to be acted on, 128 + signal when stopped.
[[nodiscard]] int RunDuplicateAction(const DuplicatePlan& plan, const DupsArgs& args, const MemberPaths& paths);
