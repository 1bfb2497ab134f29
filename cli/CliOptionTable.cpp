/*
 * Holds the single table of the tool's options and answers questions about it: the whole table in
 * order, an option by its getopt code, and whether a command takes an option. Each entry gives the
 * long name, the code getopt_long returns, the kind of value, the words of a word option and the
 * commands that take it. The repeatable and attached-value flags follow in that order, and entries
 * that leave them out keep both false.
 */
#include "CliOptionTable.h"

#include <algorithm>

namespace {

using enum OptionCode;

// Every option: long name, code, value, and the commands that take it (""
// every command). --help pages, completions and parser follow it.
constexpr CliOptionSpec kOptionSpecs[] = {
    {"output", kOutput, CliValue::kList, "", "make"},
    {"format", kFormat, CliValue::kWord, "lft lf sha256sum xxh128sum mtree hashdeep csv", "make show"},
    {"name", kName, CliValue::kText, "", "make"},
    {"force", kForce, CliValue::kNone, "", "make convert"},
    {"from-a", kFromA, CliValue::kText, "", "compare"},
    {"from-b", kFromB, CliValue::kText, "", "compare"},
    {"all", kAll, CliValue::kNone, "", "compare"},
    {"by", kBy, CliValue::kWord, "name content", "dups"},
    {"folder", kFolder, CliValue::kText, "", "show"},
    {"json", kJson, CliValue::kNone, "", "compare dups show"},
    {"null", kNull, CliValue::kNone, "", "compare dups show"},
    {"verify", kVerify, CliValue::kNone, "", "compare"},
    {"no-verify", kNoVerify, CliValue::kNone, "", "dups"},
    {"moves", kMoves, CliValue::kNone, "", "compare"},
    {"ignore-case", kIgnoreCase, CliValue::kNone, "", "compare"},
    {"reuse", kReuse, CliValue::kList, "", "make compare"},
    {"digest", kDigest, CliValue::kWord, "xxh128 sha256", "make"},
    {"include-empty", kIncludeEmpty, CliValue::kNone, "", "dups"},
    {"min-size", kMinSize, CliValue::kText, "", "dups"},
    {"max-size", kMaxSize, CliValue::kText, "", "dups"},
    {"base", kBase, CliValue::kFolder, "", "dups"},
    {"hard-links", kHardLinks, CliValue::kNone, "", "dups"},
    {"keep", kKeep, CliValue::kText, "", "dups", true},
    // --plan takes its form attached (--plan=json); alone it is the text plan.
    {"plan", kPlan, CliValue::kNone, "", "dups", false, true},
    {"trash", kTrash, CliValue::kNone, "", "dups"},
    {"link", kLink, CliValue::kNone, "", "dups"},
    {"dedupe", kDedupe, CliValue::kNone, "", "dups"},
    {"remove", kRemove, CliValue::kNone, "", "dups"},
    {"confirm-remove", kConfirmRemove, CliValue::kNone, "", "dups"},
    {"dry-run", kDryRun, CliValue::kNone, "", "dups"},
    {"time-window", kTimeWindow, CliValue::kText, "", "make compare"},
    {"ignore-hour-shifts", kIgnoreHourShifts, CliValue::kNone, "", "make compare"},
    {"one-file-system", kOneFileSystem, CliValue::kNone, "", "make compare dups show"},
    {"exclude", kExclude, CliValue::kText, "", "make compare dups show", true},
    {"exclude-from", kExcludeFrom, CliValue::kFile, "", "make compare dups show", true},
    {"quiet", kQuiet, CliValue::kNone, "", ""},
    {"help", kHelp, CliValue::kNone, "", ""},
    {"version", kVersion, CliValue::kNone, "", ""},
};

}  // namespace

// Walks the space-separated names in place. For "make compare" and "compare" it tests "make" (0 to
// 4), then "compare" (5 to 12), and matches. Setting at to size + 1 ends the loop, and an empty
// list means every command takes the option.
bool CliOptionSpec::TakenBy(std::string_view command) const {
  std::string_view list = commands;
  if (list.empty()) return true;
  for (size_t at = 0; at <= list.size();) {
    size_t end = std::min(list.find(' ', at), list.size());
    if (list.substr(at, end - at) == command) return true;
    at = end + 1;
  }
  return false;
}

// The span views the static table, so it stays valid for the whole run.
std::span<const CliOptionSpec> CliOptionSpecs() {
  return kOptionSpecs;
}

// A linear search by numeric code, so it takes what getopt_long returns: a short letter, or a code
// from 256 up. A code that no entry has gives nullptr.
const CliOptionSpec* FindOptionSpec(int code) {
  for (const auto& spec : kOptionSpecs)
    if (static_cast<int>(spec.code) == code) return &spec;
  return nullptr;
}
