#include "CliParse.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "CliOptionTable.h"
#include "CliOptionValues.h"
#include "CliText.h"

namespace {

// getopt_long's tables, made from the option table.
const option* LongOptions() {
  static const std::vector<option> options = [] {
    std::vector<option> made;
    for (const auto& spec : CliOptionSpecs())
      made.push_back({spec.name,
                      spec.optionalValue              ? optional_argument
                      : spec.value == CliValue::kNone ? no_argument
                                                      : required_argument,
                      nullptr, static_cast<int>(spec.code)});
    made.push_back({nullptr, 0, nullptr, 0});
    return made;
  }();
  return options.data();
}

// '-': operands come back in order as code 1, so options may stand anywhere
// whatever POSIXLY_CORRECT says; ':': a missing value is reported as ':'.
const char* ShortOptions() {
  static const std::string letters = [] {
    std::string made = "-:";
    for (const auto& spec : CliOptionSpecs()) {
      if (!spec.ShortName()) continue;
      made += spec.ShortName();
      if (spec.value != CliValue::kNone) made += ':';
    }
    return made;
  }();
  return letters.c_str();
}

// "--name" of an option, as messages show it.
std::string OptionName(OptionCode code) {
  const CliOptionSpec* spec = FindOptionSpec(static_cast<int>(code));
  return spec ? std::string("--") + spec->name : std::string("-") + static_cast<char>(code);
}

// The long options whose name starts with the given prefix.
std::vector<std::string> LongMatches(std::string_view prefix) {
  std::vector<std::string> matches;
  for (const auto& spec : CliOptionSpecs()) {
    std::string_view name = spec.name;
    if (name == prefix) return {std::string(name)};
    if (name.substr(0, prefix.size()) == prefix) matches.emplace_back(name);
  }
  return matches;
}

// Words what getopt_long refused (it prints nothing itself): arg is the
// command-line word it was reading.
std::string OptionError(int code, int shortOption, const std::string& arg) {
  bool missingValue = code == ':';
  if (arg.rfind("--", 0) != 0) {
    std::string shortName = std::string("-") + static_cast<char>(shortOption);
    return TrFormat(missingValue ? clitext::kValueMissing : clitext::kUnknownOption, {shortName});
  }
  std::string spelled = arg.substr(0, arg.find('='));
  if (missingValue) return TrFormat(clitext::kValueMissing, {spelled});
  auto matches = LongMatches(std::string_view(spelled).substr(2));
  if (matches.size() > 1) {
    std::string list;
    for (const auto& m : matches) list += (list.empty() ? "--" : ", --") + m;
    return TrFormat(clitext::kAmbiguousOption, {spelled, list});
  }
  if (matches.size() == 1 && arg.find('=') != std::string::npos)
    return TrFormat(clitext::kNoValueTaken, {"--" + matches[0]});
  return TrFormat(clitext::kUnknownOption, {spelled});
}

// Levenshtein distance, for suggesting the command a typo meant.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string UnknownCommandError(const std::string& word) {
  for (const char* name : CliCommandNames()) {
    if (EditDistance(word, name) <= 2) return TrFormat(clitext::kDidYouMean, {word, name});
  }
  return TrFormat(clitext::kUnknownCommand, {word});
}

// The first operand names the command; the others are its operands. An
// empty word names none: the next one is tried. A word that names no
// command leaves kOverview; it is refused once every option is read, so
// that a wrong option is told first.
struct CommandWord {
  bool read = false;
  std::string text;
};

void AddOperand(const char* arg, CommandWord& word, LowArgs& a) {
  if (word.read) {
    a.operands.emplace_back(arg);
  } else if (*arg != '\0') {
    word.read = true;
    word.text = arg;
    a.command = CommandOfName(arg).value_or(CliCommand::kOverview);
  }
}

// The action options of dups go together only so.
bool CheckDupsAction(const LowArgs& a, std::string& error) {
  const bool remove = a.action == DuplicateAction::kRemove;
  if (remove && !a.confirmRemove && a.plan == PlanForm::kNone && !a.dryRun) {
    error = Tr(clitext::kRemoveNeedsConfirm);
    return false;
  }
  if (a.dryRun && !a.action) {
    error = Tr(clitext::kDryRunNeedsAction);
    return false;
  }
  if (a.nullTerminated && (a.plan != PlanForm::kNone || a.action)) {
    error = Tr(clitext::kNullWithAction);
    return false;
  }
  return true;
}

// Which options go together, by command.
bool CheckCombinations(const LowArgs& a, std::string& error) {
  if (a.nullTerminated && a.json) {
    error = Tr(clitext::kNullWithJson);
    return false;
  }
  if (a.command == CliCommand::kDups && !CheckDupsAction(a, error)) return false;
  if (a.command == CliCommand::kMake && a.output.empty()) {
    error = Tr(clitext::kMakeNeedsOutput);
    return false;
  }
  if (a.command == CliCommand::kShow && a.format.Given() && (a.json || a.nullTerminated || a.folder)) {
    error = Tr(clitext::kFormatWithOther);
    return false;
  }
  if (a.command == CliCommand::kMake && a.format.Given() && a.output != "-") {
    error = Tr(clitext::kFormatOnlyForStdout);
    return false;
  }
  return true;
}

bool CheckCommand(const LowArgs& a, const std::vector<OptionCode>& seen, std::string& error) {
  const std::string_view command = CommandName(a.command);
  for (OptionCode code : seen) {
    if (!FindOptionSpec(static_cast<int>(code))->TakenBy(a.command)) {
      error = TrFormat(clitext::kOptionNotForCommand, {command, OptionName(code)});
      return false;
    }
  }
  if (a.help || a.version) return true;
  const OperandCount count = OperandsOf(a.command);
  if (a.operands.size() < count.least || a.operands.size() > count.most) {
    error = TrFormat(clitext::kOperandCount, {command});
    return false;
  }
  return CheckCombinations(a, error);
}

// "help COMMAND" is "COMMAND --help"; "help" and "help help" the overview.
bool TurnHelpIntoCommand(LowArgs& a, std::string& error) {
  a.help = true;
  const std::string word = a.operands.empty() ? "" : a.operands[0];
  a.operands.clear();
  a.command = CliCommand::kOverview;
  if (word.empty() || word == CommandName(CliCommand::kHelp)) return true;
  const std::optional<CliCommand> command = CommandOfName(word);
  if (!command) {
    error = UnknownCommandError(word);
    return false;
  }
  a.command = *command;
  return true;
}

}  // namespace

std::string SeeHelpHint(CliCommand command) {
  const bool named = command != CliCommand::kOverview && command != CliCommand::kHelp;
  return named ? TrFormat(clitext::kSeeCommandHelp, {CommandName(command)}) : Tr(clitext::kSeeHelp);
}

bool ParseCommandLine(int argc, const char* const* argv, LowArgs& a, std::string& error) {
  // getopt_long permutes its argv; it gets a copy of the pointers.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);
  std::vector<OptionCode> seen;
  CommandWord word;
  opterr = 0;
  optind = 0;  // a full restart, also of glibc's state from an earlier parse
  for (;;) {
    // The word being read: a group of short options keeps optind on its word.
    const auto at = static_cast<size_t>(std::max(optind, 1));
    const int code = getopt_long(argc, args.data(), ShortOptions(), LongOptions(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      AddOperand(optarg, word, a);
      continue;
    }
    if (code == '?' || code == ':') {
      error = OptionError(code, optopt, args[at]);
      return false;
    }
    if (!SetOption(static_cast<OptionCode>(code), optarg ? optarg : "", a, error)) return false;
    seen.push_back(static_cast<OptionCode>(code));
  }
  for (int i = optind; i < argc; ++i) AddOperand(args[static_cast<size_t>(i)], word, a);
  if (!word.read) {
    if (a.help || a.version) return true;
    error = Tr(clitext::kNoCommand);
    return false;
  }
  if (a.command == CliCommand::kOverview) {
    error = UnknownCommandError(word.text);
    return false;
  }
  if (!CheckCommand(a, seen, error)) return false;
  return a.command != CliCommand::kHelp || TurnHelpIntoCommand(a, error);
}
