// The one description of quorvane-cli's options. The parser's getopt_long
// table, the check of which command takes which option, and the bash, zsh
// and fish completions are all made from it.
#pragma once

#include <span>
#include <string_view>

#include "CliCommand.h"

// What getopt_long returns for an option: its short letter, or a code above
// 255 for an option without one.
enum class OptionCode : int {
  kOutput = 'o',
  kForce = 'f',
  kNull = '0',
  kOneFileSystem = 'x',
  kQuiet = 'q',
  kHelp = 'h',
  kVersion = 'V',
  kName = 256,
  kFromA,
  kFromB,
  kBy,
  kFolder,
  kJson,
  kAll,
  kVerify,
  kNoVerify,
  kReuse,
  kExclude,
  kExcludeFrom,
  kIncludeEmpty,
  kMinSize,
  kBase,
  kHardLinks,
  kDigest,
  kTimeWindow,
  kIgnoreHourShifts,
  kFormat,
  kMoves,
  kIgnoreCase,
  kMaxSize,
  kKeep,
  kPlan,
  kTrash,
  kLink,
  kDedupe,
  kRemove,
  kConfirmRemove,
  kDryRun,
};

// What an option's value is, as completions offer it.
enum class CliValue {
  kNone,    // no value
  kList,    // a list file or a folder
  kFolder,  // a folder
  kFile,    // any file
  kWord,    // one of the option's words
  kText,    // free text: nothing to offer
};

struct CliOptionSpec {
  const char* name;  // the long name, without "--"
  OptionCode code;
  CliValue value;
  const char* words;        // kWord: the values, separated by spaces
  const char* commands;     // the commands that take it, separated by spaces; "" every command
  bool repeatable = false;  // each use adds (--exclude), rather than the last one counting
  bool optionalValue = false;  // a value only when attached (--plan=json)
  // The short letter, 0 for none.
  constexpr char ShortName() const {
    const int c = static_cast<int>(code);
    return c < 256 ? static_cast<char>(c) : '\0';
  }
  bool TakenBy(std::string_view command) const;
  bool TakenBy(CliCommand command) const { return TakenBy(CommandName(command)); }
};

// Every option, in the order completions offer them.
std::span<const CliOptionSpec> CliOptionSpecs();
// The option of a code; nullptr for a code of none.
const CliOptionSpec* FindOptionSpec(int code);
