/*
 * Reads the command line into CliOptions, driven by one table, kOptionSpecs, from which both
 * getopt_long tables are built once on first use. ParseCliOptions loops over getopt_long. The
 * first operand word becomes the command and later ones its operands, a refused word is turned
 * into a message by OptionError, and each accepted option goes through SetOption, which checks its
 * value and records it. Only after the whole line is read does CheckCommand test the command name,
 * which options the command takes, the operand count and clashing options; "help" is then
 * rewritten. getopt's globals (opterr, optind, optarg, optopt) are shared state, reset at the
 * start of every parse.
 */
#include "CliOptions.h"

#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "CliOptionTable.h"
#include "CliOutput.h"
#include "CliText.h"
#include "DuplicatePlan.h"
#include "ExcludeRules.h"
#include "LineReader.h"
#include "RecordWriters.h"

namespace {

// Codes of the options without a short form.
enum LongOnly : int {
  // Codes start at 256 so they can never equal a short option letter, which is a byte value, or
  // getopt_long's own returns 1, '?' and ':'.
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

// Every option: long name, short letter or code, value, and the commands that
// take it ("" every command). --help pages, completions and parser follow it.
constexpr CliOptionSpec kOptionSpecs[] = {
    {"output", 'o', CliValue::kList, "", "make"},
    {"format", kFormat, CliValue::kWord, "lft lf sha256sum xxh128sum mtree hashdeep csv", "make show"},
    {"name", kName, CliValue::kText, "", "make"},
    {"force", 'f', CliValue::kNone, "", "make convert"},
    {"from-a", kFromA, CliValue::kText, "", "compare"},
    {"from-b", kFromB, CliValue::kText, "", "compare"},
    {"all", kAll, CliValue::kNone, "", "compare"},
    {"by", kBy, CliValue::kWord, "name content", "dups"},
    {"folder", kFolder, CliValue::kText, "", "show"},
    {"json", kJson, CliValue::kNone, "", "compare dups show"},
    {"null", '0', CliValue::kNone, "", "compare dups show"},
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
    {"one-file-system", 'x', CliValue::kNone, "", "make compare dups show"},
    {"exclude", kExclude, CliValue::kText, "", "make compare dups show", true},
    {"exclude-from", kExcludeFrom, CliValue::kFile, "", "make compare dups show", true},
    {"quiet", 'q', CliValue::kNone, "", ""},
    {"help", 'h', CliValue::kNone, "", ""},
    {"version", 'V', CliValue::kNone, "", ""},
};

// getopt_long's tables, made from kOptionSpecs.
const option* LongOptions() {
  // Built on the first call and kept. An entry with optionalValue becomes optional_argument, so
  // its value is only taken when attached with '='; any other entry that takes a value requires
  // one.
  static const std::vector<option> options = [] {
    std::vector<option> made;
    for (const auto& spec : kOptionSpecs)
      made.push_back({spec.name,
                      spec.optionalValue ? optional_argument
                      : spec.value == CliValue::kNone ? no_argument
                                                      : required_argument,
                      nullptr, spec.code});
    // getopt_long stops at an all-zero entry; without it the scan would run past the vector.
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
    for (const auto& spec : kOptionSpecs) {
      // Entries without a short form are skipped. A letter that takes a value gets a ':' after it,
      // so -o becomes "o:" and takes the next word or the rest of its own word.
      if (!spec.ShortName()) continue;
      made += spec.ShortName();
      if (spec.value != CliValue::kNone) made += ':';
    }
    return made;
  }();
  return letters.c_str();
}

// Linear search of the table by getopt code; nullptr when no entry has that code.
const CliOptionSpec* FindSpec(int code) {
  for (const auto& spec : kOptionSpecs) {
    if (spec.code == code) return &spec;
  }
  return nullptr;
}

// Bounds on the operand count, both inclusive; dups uses SIZE_MAX for no upper limit.
struct CommandRule {
  const char* name;
  size_t minOperands, maxOperands;
};

// Built once. Its order is the order of CliCommandNames and the order in which typo suggestions
// are tried.
const std::vector<CommandRule>& Rules() {
  static const std::vector<CommandRule> rules = {
      {"make", 1, 1},
      {"compare", 2, 2},
      {"dups", 1, SIZE_MAX},
      {"show", 1, 1},
      {"convert", 2, 2},
      {"help", 0, 1},
  };
  return rules;
}

// Exact match only; nullptr for an unknown command, which callers report.
const CommandRule* FindRule(std::string_view name) {
  for (const auto& rule : Rules()) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

// "--name" of an option code, as messages show it.
std::string OptionName(int code) {
  // A code in the table is always named by its long form, so 'o' shows as "--output"; only a code
  // outside the table falls back to "-" and its letter.
  const CliOptionSpec* spec = FindSpec(code);
  return spec ? std::string("--") + spec->name : std::string("-") + static_cast<char>(code);
}

// The long options whose name starts with the given prefix.
std::vector<std::string> LongMatches(std::string_view prefix) {
  // An empty prefix matches every option. An exact name returns only itself, so "--exclude" is not
  // ambiguous although "exclude-from" also starts with it.
  std::vector<std::string> matches;
  for (const auto& spec : kOptionSpecs) {
    std::string_view name = spec.name;
    if (name == prefix) return {std::string(name)};
    if (name.substr(0, prefix.size()) == prefix) matches.emplace_back(name);
  }
  return matches;
}

// Words what getopt_long refused (it prints nothing itself): arg is the
// command-line word it was reading.
std::string OptionError(int code, int shortOption, const std::string& arg) {
  // A word not starting with "--" was a short option or a group of them, so the message names the
  // one letter getopt reported in shortOption.
  bool missingValue = code == ':';
  if (arg.rfind("--", 0) != 0) {
    std::string shortName = std::string("-") + static_cast<char>(shortOption);
    return TrFormat(missingValue ? clitext::kValueMissing : clitext::kUnknownOption, {shortName});
  }
  // Anything from '=' on is dropped, so "--foo=1" is reported as "--foo".
  std::string spelled = arg.substr(0, arg.find('='));
  if (missingValue) return TrFormat(clitext::kValueMissing, {spelled});
  // substr(2) strips the leading "--" before matching.
  auto matches = LongMatches(std::string_view(spelled).substr(2));
  // More than one match means an ambiguous abbreviation; "--ex" lists "--exclude, --exclude-from".
  if (matches.size() > 1) {
    std::string list;
    for (const auto& m : matches) list += (list.empty() ? "--" : ", --") + m;
    return TrFormat(clitext::kAmbiguousOption, {spelled, list});
  }
  // One match plus an '=' means a value was given to an option that takes none, as in "--json=1";
  // any other refusal is an unknown option.
  if (matches.size() == 1 && arg.find('=') != std::string::npos)
    return TrFormat(clitext::kNoValueTaken, {"--" + matches[0]});
  return TrFormat(clitext::kUnknownOption, {spelled});
}

// A byte count: digits with an optional K, M or G (powers of 1024).
bool ParseSize(const std::string& text, int64_t& size) {
  // The first character must be a digit; strtoull would otherwise accept a leading space or sign
  // such as "-1".
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // strtoull sets ERANGE when the digits do not fit.
  if (errno != 0) return false;
  // Whatever follows the digits must be exactly empty, K, k, M or G; "10KB" or "10 K" yields shift
  // -1 and is refused.
  std::string_view unit = end;
  int shift = unit.empty() ? 0 : unit == "K" || unit == "k" ? 10 : unit == "M" ? 20 : unit == "G" ? 30 : -1;
  // The bound keeps the shift from overflowing int64_t. Trace "8G": 8 is at most INT64_MAX >> 30,
  // so size is 8 << 30 = 8589934592.
  if (shift < 0 || value > (static_cast<unsigned long long>(INT64_MAX) >> shift)) return false;
  size = static_cast<int64_t>(value << shift);
  return true;
}

// Bounds of an exclude file: a pattern longer than any path, or more
// patterns than a walk could sensibly test, is no pattern file (an endless
// stream such as /dev/zero ends here, not in memory).
constexpr size_t kPatternLineMax = 4096;
// 16 MiB. The message divides by 2^20 and so prints 16.
constexpr int64_t kPatternFileMax = 16 << 20;

// Appends the patterns of an exclude file (one a line, '#' comments). The
// file may be a pipe (`--exclude-from=<(...)`) or standard input.
bool ReadExcludeFile(const std::string& path, CliOptions& o, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  // The errno of a failed open is kept now, before later calls can change it.
  int failure = fd < 0 ? errno : 0;
  std::string why;
  if (fd >= 0) {
    LineReader in(kPatternLineMax, LineReader::Bytes::kRaw);
    in.ReadFrom(fd);
    int64_t bytes = 0;
    for (std::string_view line; in.Next(line);) {
      // The +1 counts the line ending, so the total tracks the bytes read.
      bytes += static_cast<int64_t>(line.size()) + 1;
      // Reading stops at the limit, but patterns from earlier lines stay in o.excludes even though
      // the call then fails.
      if (bytes > kPatternFileMax) {
        why = TrFormat(clitext::kPatternFileTooLarge, {std::to_string(kPatternFileMax >> 20)});
        break;
      }
      // A line may give no pattern, one or several; each is moved into o.excludes in file order.
      for (std::string& pattern : ExcludePatternLines(line)) o.excludes.push_back(std::move(pattern));
    }
    // A line over kPatternLineMax replaces any too-large message with one that names the line.
    if (in.TooLong())
      why = TrFormat(clitext::kPatternLineTooLong, {std::to_string(in.LineNumber()), std::to_string(kPatternLineMax)});
    // Once the open has succeeded, the failure reported is the reader's error.
    failure = in.Error();
    close(fd);
  }
  // Success needs both no system error and no size or line problem.
  if (failure == 0 && why.empty()) return true;
  if (failure == 0) {
    // The reason text is appended straight after the path.
    error = "--exclude-from: " + path + why;
  } else {
    // ENOENT and ENOTDIR are reported as not found without a system reason; any other errno gets
    // the cannot-open message plus its reason.
    bool missing = failure == ENOENT || failure == ENOTDIR;
    error = "--exclude-from: " + path +
            (missing ? Tr(clitext::kNotFound) : Tr(clitext::kCannotOpen) + SystemReason(failure));
  }
  return false;
}

// A whole number of seconds.
bool ParseSeconds(const std::string& text, int64_t& seconds) {
  // Only digits are allowed, so signs, spaces and an empty text are refused before strtoll runs.
  bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!digits) return false;
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  seconds = value;
  // On overflow strtoll sets ERANGE; seconds is already overwritten but false is returned.
  return errno == 0;
}

// Flags are simply set, and text values are stored unchecked except where a case tests them. A
// repeated option overwrites its field; only --exclude, --exclude-from and --keep append. On a
// refused value, error is set and false returned.
bool SetOption(int code, const std::string& value, CliOptions& o, std::string& error) {
  // Filled only to test a --keep value; the parsed steps are discarded and the raw text is kept.
  std::vector<KeepStep> rules;
  switch (code) {
    case 'o': o.output = value; break;
    case kName: o.name = value, o.hasName = true; break;
    case kFromA: o.fromA = value, o.hasFromA = true; break;
    case kFromB: o.fromB = value, o.hasFromB = true; break;
    case kFolder: o.folder = value, o.hasFolder = true; break;
    case kJson: o.json = true; break;
    case kAll: o.all = true; break;
    case 'f': o.force = true; break;
    case 'q': o.quiet = true; break;
    case 'h': o.help = true; break;
    case 'V': o.version = true; break;
    case kVerify: o.verify = true; break;
    case kNoVerify: o.noVerify = true; break;
    case kMoves: o.moves = true; break;
    case kIgnoreCase: o.ignoreCase = true; break;
    case kReuse: o.reuse = value, o.hasReuse = true; break;
    case 'x': o.oneFileSystem = true; break;
    case kExclude: o.excludes.push_back(value); break;
    // Returns at once, so the result is ReadExcludeFile's.
    case kExcludeFrom: return ReadExcludeFile(value, o, error);
    case '0': o.nullTerminated = true; break;
    case kIncludeEmpty: o.includeEmpty = true; break;
    case kBase: o.base = value, o.hasBase = true; break;
    case kHardLinks: o.hardLinks = true; break;
    case kBy:
      if (value != "name" && value != "content") {
        error = TrFormat(clitext::kBadKind, {value});
        return false;
      }
      // 1 is by name, 2 by content, matching CliOptions::kind.
      o.kind = value == "name" ? 1 : 2;
      break;
    case kDigest:
      if (value != "xxh128" && value != "sha256") {
        error = TrFormat(clitext::kBadDigest, {value});
        return false;
      }
      o.digest = value;
      break;
    case kIgnoreHourShifts: o.ignoreHourShifts = true; break;
    case kTimeWindow:
      if (!ParseSeconds(value, o.timeWindow)) {
        error = TrFormat(clitext::kBadTimeWindow, {value});
        return false;
      }
      break;
    // Another tool's record name is tried first. Either branch resets the other field, so the last
    // --format given wins.
    case kFormat: {
      RecordFormat record;
      if (RecordFormatOfName(value, record)) {
        o.recordFormat = value;
        o.format = 0;
        break;
      }
      if (value != "lft" && value != "lf") {
        error = TrFormat(clitext::kBadFormatName, {value});
        return false;
      }
      o.format = value == "lf" ? 1 : 2;
      o.recordFormat.clear();
      break;
    }
    case kMinSize:
    case kMaxSize:
      // One parser serves both bounds; the code picks the target field and the message.
      if (!ParseSize(value, code == kMinSize ? o.minSize : o.maxSize)) {
        error = TrFormat(code == kMinSize ? clitext::kBadSize : clitext::kBadMaxSize, {value});
        return false;
      }
      break;
    case kKeep:
      if (!ParseKeepRules(value, rules)) {
        error = TrFormat(clitext::kBadKeep, {value});
        return false;
      }
      o.keep.push_back(value);
      break;
    case kPlan:
      // "" is a bare --plan, because the value is optional and only taken when attached.
      if (value != "" && value != "text" && value != "json" && value != "sh") {
        error = TrFormat(clitext::kBadPlan, {value});
        return false;
      }
      o.plan = value.empty() ? "text" : value;
      break;
    case kTrash:
    case kLink:
    case kDedupe:
    case kRemove: {
      // The action is the long name without "--", so kDedupe gives "dedupe".
      std::string action = OptionName(code).substr(2);
      // Repeating the same action is accepted; a second, different action is refused.
      if (!o.action.empty() && o.action != action) {
        error = TrFormat(clitext::kTwoActions, {"--" + o.action, "--" + action});
        return false;
      }
      o.action = action;
      break;
    }
    case kConfirmRemove: o.confirmRemove = true; break;
    case kDryRun: o.dryRun = true; break;
  }
  return true;
}

// Levenshtein distance, for suggesting the command a typo meant.
size_t EditDistance(std::string_view a, std::string_view b) {
  // Keeps one row of the edit table. diagonal holds the previous row's value at j-1, saved before
  // row[j] is overwritten. "dup" against "dups" gives 1.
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

std::string UnknownCommandError(const std::string& command) {
  for (const auto& rule : Rules()) {
    // The first command in Rules order within two edits wins, so "shwo" against "show" (distance
    // 2) suggests show.
    if (EditDistance(command, rule.name) <= 2) return TrFormat(clitext::kDidYouMean, {command, rule.name});
  }
  return TrFormat(clitext::kUnknownCommand, {command});
}

// The action options of dups go together only so.
bool CheckDupsAction(const CliOptions& o, std::string& error) {
  // --remove needs --confirm-remove unless it only prints a plan or is a dry run.
  if (o.action == "remove" && !o.confirmRemove && o.plan.empty() && !o.dryRun) {
    error = Tr(clitext::kRemoveNeedsConfirm);
    return false;
  }
  if (o.dryRun && o.action.empty()) {
    error = Tr(clitext::kDryRunNeedsAction);
    return false;
  }
  // -0 output cannot be combined with a plan or an action.
  if (o.nullTerminated && (!o.plan.empty() || !o.action.empty())) {
    error = Tr(clitext::kNullWithAction);
    return false;
  }
  return true;
}

// Checks run in a fixed order and the first failure's message is the one reported.
bool CheckCommand(const CliOptions& o, const std::vector<int>& seen, std::string& error) {
  const CommandRule* rule = FindRule(o.command);
  if (!rule) {
    error = UnknownCommandError(o.command);
    return false;
  }
  for (int code : seen) {
    // FindSpec cannot return null here, since every code in seen came from getopt_long reading
    // tables built from kOptionSpecs.
    if (!FindSpec(code)->TakenBy(o.command)) {
      error = TrFormat(clitext::kOptionNotForCommand, {o.command, OptionName(code)});
      return false;
    }
  }
  // --help and --version skip the operand count and combination checks, but not the check of which
  // options the command takes.
  if (o.help || o.version) return true;
  if (o.operands.size() < rule->minOperands || o.operands.size() > rule->maxOperands) {
    error = TrFormat(clitext::kOperandCount, {o.command});
    return false;
  }
  if (o.nullTerminated && o.json) {
    error = Tr(clitext::kNullWithJson);
    return false;
  }
  if (o.command == "dups" && !CheckDupsAction(o, error)) return false;
  if (o.command == "make" && o.output.empty()) {
    error = Tr(clitext::kMakeNeedsOutput);
    return false;
  }
  // A show --format output cannot be combined with --json, -0 or --folder.
  if (o.command == "show" && (o.format != 0 || !o.recordFormat.empty()) && (o.json || o.nullTerminated || o.hasFolder)) {
    error = Tr(clitext::kFormatWithOther);
    return false;
  }
  // make writes a --format record only to standard output, that is, when -o is "-".
  if (o.command == "make" && (o.format != 0 || !o.recordFormat.empty()) && o.output != "-") {
    error = Tr(clitext::kFormatOnlyForStdout);
    return false;
  }
  return true;
}

// The first operand word is the command, whatever options come before it.
void AddOperand(const char* arg, CliOptions& o) {
  if (o.command.empty())
    o.command = arg;
  else
    o.operands.emplace_back(arg);
}

}  // namespace

bool CliOptionSpec::TakenBy(std::string_view command) const {
  std::string_view list = commands;
  if (list.empty()) return true;
  // Splits the space-separated list. Going to at == size lets the last word be tested: for "make
  // show", "make" is tested, then at = 5 and "show" runs to the end. Words compare whole, so "mak"
  // matches nothing.
  for (size_t at = 0; at <= list.size();) {
    size_t end = std::min(list.find(' ', at), list.size());
    if (list.substr(at, end - at) == command) return true;
    at = end + 1;
  }
  return false;
}

std::span<const CliOptionSpec> CliOptionSpecs() {
  return kOptionSpecs;
}

std::span<const char* const> CliCommandNames() {
  // Pointers into Rules' string literals, built once, in Rules' order.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> made;
    for (const auto& rule : Rules()) made.push_back(rule.name);
    return made;
  }();
  return names;
}

std::string SeeHelpHint(const std::string& command) {
  // "help" itself and unknown names get the general hint.
  bool named = FindRule(command) && command != "help";
  return named ? TrFormat(clitext::kSeeCommandHelp, {command}) : Tr(clitext::kSeeHelp);
}

bool ParseCliOptions(int argc, const char* const* argv, CliOptions& o, std::string& error) {
  // getopt_long permutes its argv; it gets a copy of the pointers.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  // getopt_long expects argv[argc] to be null.
  args.push_back(nullptr);
  std::vector<int> seen;
  // Keeps getopt from printing; OptionError words the refusal instead.
  opterr = 0;
  optind = 0;  // a full restart, also of glibc's state from an earlier parse
  for (;;) {
    // The word being read: a group of short options keeps optind on its word.
    int word = std::max(optind, 1);
    int code = getopt_long(argc, args.data(), ShortOptions(), LongOptions(), nullptr);
    if (code == -1) break;
    // With the leading '-', getopt returns each operand as code 1 with the word in optarg.
    if (code == 1) {
      AddOperand(optarg, o);
      continue;
    }
    if (code == '?' || code == ':') {
      // args[word] is the word read before the call, so a bad letter in a group such as -qZ
      // reports against "-qZ".
      error = OptionError(code, optopt, args[word]);
      return false;
    }
    // Options without a value leave optarg null, which becomes "".
    if (!SetOption(code, optarg ? optarg : "", o, error)) return false;
    // A code is recorded only once its value was accepted; CheckCommand tests these against the
    // command.
    seen.push_back(code);
  }
  // After "--" getopt_long returns -1, and the remaining words are operands: "dups -- -x" makes
  // "-x" an operand.
  for (int i = optind; i < argc; ++i) AddOperand(args[i], o);
  // --version alone needs no command; --help alone asks for the overview.
  if (o.version && o.command.empty()) return true;
  if (o.command.empty()) {
    if (o.help) return true;
    error = Tr(clitext::kNoCommand);
    return false;
  }
  if (!CheckCommand(o, seen, error)) return false;
  // Because CheckCommand ran with the command "help", only options that every command takes pass
  // with it.
  if (o.command == "help") {
    // "help COMMAND" is "COMMAND --help"; "help help" the overview.
    o.help = true;
    // "help dups" becomes dups with --help set; "help" alone or "help help" leaves the command
    // empty for the overview.
    o.command = o.operands.empty() || o.operands[0] == "help" ? "" : o.operands[0];
    o.operands.clear();
    if (!o.command.empty() && !FindRule(o.command)) {
      error = UnknownCommandError(o.command);
      return false;
    }
  }
  return true;
}
