// The command line as it was read: the command, its operands, and every
// option as given, its word choices already resolved to their enums (as
// ripgrep's LowArgs). ParseCommandLine (CliParse.h) fills and checks it;
// CliCommandArgs.h then resolves it into the options of the command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CliChoices.h"
#include "CliCommand.h"
#include "Digest.h"
#include "DuplicatePlan.h"

struct LowArgs {
  CliCommand command = CliCommand::kOverview;
  std::vector<std::string> operands;  // paths, as given (dups: the roots in the order of originals)
  // Every command.
  bool help = false;
  bool version = false;
  bool quiet = false;
  // What compare, dups and show print.
  bool json = false;
  bool nullTerminated = false;  // -0/--null: paths only, each ended by a zero byte
  // make and convert.
  std::string output;               // make -o ("" not given; "-" standard output)
  std::optional<std::string> name;  // make --name
  bool force = false;
  DigestKind digest = DigestKind::kNone;  // make --digest
  StdoutFormat format;                    // make/show --format
  // compare.
  std::optional<std::string> fromA, fromB;  // --from-a / --from-b
  bool all = false;
  bool verify = false;      // byte-compare pairs that look identical
  bool moves = false;       // report files moved or renamed between the sides
  bool ignoreCase = false;  // paths that differ only in letter case are the same name
  // Times that count as equal (compare, and make --reuse).
  int64_t timeWindow = 0;            // --time-window SECONDS
  bool ignoreHourShifts = false;     // --ignore-hour-shifts
  std::optional<std::string> reuse;  // make/compare --reuse LIST: CRCs of unchanged files
  // show.
  std::optional<std::string> folder;  // --folder
  // How folders are walked and lists filtered (make, compare, dups, show).
  bool oneFileSystem = false;  // -x/--one-file-system
  // --exclude PATTERN (ExcludeRules.h), repeatable, and the lines of each
  // --exclude-from FILE, in the order given.
  std::vector<std::string> excludes;
  // dups.
  DupsBy by = DupsBy::kContent;
  bool noVerify = false;  // keep the CRC-only answer
  bool includeEmpty = false;
  int64_t minSize = 0;
  int64_t maxSize = INT64_MAX;
  std::optional<std::string> base;  // where a list file's paths are read
  bool hardLinks = false;           // hard links are members each
  std::vector<KeepStep> keep;       // the rules of every --keep, in order (none: not given)
  PlanForm plan = PlanForm::kNone;
  std::optional<DuplicateAction> action;  // --trash/--link/--dedupe/--remove
  bool confirmRemove = false;             // --remove may unlink
  bool dryRun = false;
};
