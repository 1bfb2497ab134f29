// The options of each command, resolved once from the command line as read
// (as ripgrep's HiArgs from its LowArgs): typed, checked, and only what the
// command uses. A command takes its own object and nothing else of the
// command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CliChoices.h"
#include "CliLowArgs.h"
#include "ContentVerify.h"
#include "DuplicatePlan.h"
#include "ScanIssue.h"
#include "TimeTolerance.h"

// A folder of a list that a command starts from (compare --from-a and
// --from-b, show --folder).
struct ChosenFolder {
  std::string given;     // as the user wrote it, for messages ("" when not given)
  std::string internal;  // the list's relative folder text ("sub\dir\"; "" the whole list)
};

// --reuse: the list whose CRCs of unchanged files are taken, and the times
// that count as unchanged.
struct ReuseArgs {
  std::optional<std::string> list;  // as given; none without --reuse
  TimeTolerance tolerance;
};

// make FOLDER -o LIST
struct MakeArgs {
  std::string folder;                     // as given
  std::string output;                     // the list file as given, or "-"
  bool toStdout = false;                  // -o -: the list goes to standard output ...
  StdoutFormat format;                    // ... in this format (a list table unless --format says otherwise)
  std::optional<std::string> name;        // --name, as internal text
  bool force = false;                     // replace an existing list file
  DigestKind digest = DigestKind::kNone;  // --digest: a digest file beside the list
  ScanOptions scan;
  ReuseArgs reuse;
  bool quiet = false;
};

// convert IN OUT
struct ConvertArgs {
  std::string input, output;  // as given
  bool force = false;
  bool quiet = false;
};

// compare A B
struct CompareArgs {
  std::string sideA, sideB;  // list files or folders, as given
  ChosenFolder fromA, fromB;
  OutputForm form = OutputForm::kText;
  bool all = false;         // print identical pairs too
  bool verify = false;      // byte-compare live pairs that look identical
  bool moves = false;       // report files moved or renamed between the sides
  bool ignoreCase = false;  // paths that differ only in letter case name one file
  TimeTolerance tolerance;  // also that of --reuse
  ReuseArgs reuse;
  ScanOptions scan;
  bool quiet = false;
};

// dups LIST|FOLDER...
struct DupsArgs {
  std::vector<std::string> roots;  // as given, in the order of originals
  DupsBy by = DupsBy::kContent;
  OutputForm form = OutputForm::kText;
  // The search as the command line asks for it; the command adds what its
  // inputs decide (base, roots, empty files of a list file).
  DuplicateOptions search;
  std::optional<std::string> base;  // --base, as given
  ScanOptions scan;
  // Acting on the duplicates.
  std::vector<KeepStep> keep;  // the rules of --keep, or the default ones
  PlanForm plan = PlanForm::kNone;
  std::optional<DuplicateAction> action;
  bool dryRun = false;
  bool quiet = false;
};

// show LIST|FOLDER
struct ShowArgs {
  std::string list;  // a list file or a folder, as given
  std::optional<ChosenFolder> folder;
  OutputForm form = OutputForm::kText;
  StdoutFormat format;  // the whole list in a list-file or record format instead
  ScanOptions scan;
  bool quiet = false;
};

// The command's options of a command line that ParseCommandLine accepted
// for that command.
MakeArgs MakeArgsOf(const LowArgs& args);
ConvertArgs ConvertArgsOf(const LowArgs& args);
CompareArgs CompareArgsOf(const LowArgs& args);
DupsArgs DupsArgsOf(const LowArgs& args);
ShowArgs ShowArgsOf(const LowArgs& args);
