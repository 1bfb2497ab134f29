// dups --plan and the actions on duplicates: the plan as text, JSON or a
// shell script, then the action per file with its summary.
#pragma once

#include <functional>
#include <string>

#include "CliOptions.h"
#include "DuplicatePlan.h"

// The path a member is shown with (as the command line named its root).
using ShownPath = std::function<std::string(const PlanMember&)>;

// Prints the plan in the format of --plan (text, json, sh). Returns the
// exit status (0).
int PrintDuplicatePlan(const DuplicatePlan& plan, const CliOptions& options, const ShownPath& shown);

// Carries out the action of the command line (or, with --dry-run, checks
// it), printing each file as soon as it is done, and the summary. Returns the exit status: 0 done
// (or nothing to do), 4 some files skipped, 5 nothing done though files
// were to be acted on, 128 + signal when stopped.
int RunDuplicateAction(const DuplicatePlan& plan, const CliOptions& options, const ShownPath& shown);
