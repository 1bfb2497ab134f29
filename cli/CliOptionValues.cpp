/*
 * Turns each option getopt_long reports, with its value text, into fields of LowArgs, and checks
 * the value on the way. SetOption is called once per option, in command-line order. Plain options
 * overwrite their field, so the last one counts, while --exclude, --exclude-from and --keep
 * append. A bad value leaves a translated message in error and returns false. --exclude-from reads
 * its file at once, so its patterns land among the --exclude ones in command-line order.
 */
#include "CliOptionValues.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "CliOutput.h"
#include "CliText.h"
#include "ExcludeRules.h"
#include "LineReader.h"

namespace {

// A byte count: digits with an optional K, M or G (powers of 1024).
bool ParseSize(const std::string& text, int64_t& size) {
  // The first character must be a digit, so a sign or leading space that strtoull would accept is
  // refused; errno catches a digit run past the range.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0) return false;
  std::string_view unit = end;
  // Only K has a lower-case form; any other suffix, including one of two letters, gives -1 and is
  // refused. Example: "3M" gives 3 << 20 = 3145728.
  int shift = unit.empty() ? 0 : unit == "K" || unit == "k" ? 10 : unit == "M" ? 20 : unit == "G" ? 30 : -1;
  // The limit is checked before shifting so that the result fits int64_t; with G the largest value
  // is INT64_MAX >> 30 = 8589934591.
  if (shift < 0 || value > (static_cast<unsigned long long>(INT64_MAX) >> shift)) return false;
  size = static_cast<int64_t>(value << shift);
  return true;
}

// A whole number of seconds.
bool ParseSeconds(const std::string& text, int64_t& seconds) {
  // Every character must be a digit, so a sign, space or unit is refused before strtoll, which
  // leaves only overflow for errno to report.
  bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!digits) return false;
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  seconds = value;
  return errno == 0;
}

// Bounds of an exclude file: a pattern longer than any path, or more
// patterns than a walk could sensibly test, is no pattern file (an endless
// stream such as /dev/zero ends here, not in memory).
constexpr size_t kPatternLineMax = 4096;
// 16 << 20 bytes is 16 MiB, which the message gives as 16.
constexpr int64_t kPatternFileMax = 16 << 20;

// Appends the patterns of an exclude file (one a line, '#' comments). The
// file may be a pipe (`--exclude-from=<(...)`) or standard input.
bool ReadExcludeFile(const std::string& path, std::vector<std::string>& excludes, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  int failure = fd < 0 ? errno : 0;
  std::string why;
  if (fd >= 0) {
    LineReader in(kPatternLineMax, LineReader::Bytes::kRaw);
    in.ReadFrom(fd);
    int64_t bytes = 0;
    // Each line counts its bytes plus one for its end. Reading stops at the first line that takes
    // the total over the limit, and the patterns read before it stay appended.
    for (std::string_view line; in.Next(line);) {
      bytes += static_cast<int64_t>(line.size()) + 1;
      if (bytes > kPatternFileMax) {
        why = TrFormat(clitext::kPatternFileTooLarge, {std::to_string(kPatternFileMax >> 20)});
        break;
      }
      for (std::string& pattern : ExcludePatternLines(line)) excludes.push_back(std::move(pattern));
    }
    // A line over kPatternLineMax is named by its number, and this text replaces a size message
    // set above.
    if (in.TooLong())
      why = TrFormat(clitext::kPatternLineTooLong, {std::to_string(in.LineNumber()), std::to_string(kPatternLineMax)});
    failure = in.Error();
    close(fd);
  }
  if (failure == 0 && why.empty()) return true;
  if (failure == 0) {
    error = "--exclude-from: " + path + why;
  } else {
    // A missing file, or a path through something that is not a folder, reads as not found. Any
    // other error reads as cannot open, with the system's reason.
    bool missing = failure == ENOENT || failure == ENOTDIR;
    error = "--exclude-from: " + path +
            (missing ? Tr(clitext::kNotFound) : Tr(clitext::kCannotOpen) + SystemReason(failure));
  }
  return false;
}

bool SetBy(const std::string& value, LowArgs& a, std::string& error) {
  if (value != "name" && value != "content") {
    error = TrFormat(clitext::kBadKind, {value});
    return false;
  }
  a.by = value == "name" ? DupsBy::kName : DupsBy::kContent;
  return true;
}

bool SetDigest(const std::string& value, LowArgs& a, std::string& error) {
  // --digest takes the kinds of a list's digest file only.
  if ((value != "xxh128" && value != "sha256") || !DigestKindOfName(value, a.digest)) {
    error = TrFormat(clitext::kBadDigest, {value});
    return false;
  }
  return true;
}

bool SetFormat(const std::string& value, LowArgs& a, std::string& error) {
  // A record format name is tried first and clears the list file format. Otherwise only lft (the
  // list table) and lf (the old list) are taken, with no record format.
  if (RecordFormat record; RecordFormatOfName(value, record)) {
    a.format = StdoutFormat{ListFileFormat::kNone, record};
    return true;
  }
  if (value != "lft" && value != "lf") {
    error = TrFormat(clitext::kBadFormatName, {value});
    return false;
  }
  a.format = StdoutFormat{value == "lf" ? ListFileFormat::kOldList : ListFileFormat::kListTable, RecordFormat::kNone};
  return true;
}

bool SetPlan(const std::string& value, LowArgs& a, std::string& error) {
  // An empty value is --plan given without an attached form, which means the text plan.
  if (value.empty() || value == "text")
    a.plan = PlanForm::kText;
  else if (value == "json")
    a.plan = PlanForm::kJson;
  else if (value == "sh")
    a.plan = PlanForm::kSh;
  else {
    error = TrFormat(clitext::kBadPlan, {value});
    return false;
  }
  return true;
}

// One action at a time; naming it again is no second one.
bool SetAction(DuplicateAction action, LowArgs& a, std::string& error) {
  // A different action is refused, and the message names both options, for example "--trash" and
  // "--link". The same action named again leaves it set.
  if (a.action && *a.action != action) {
    error = TrFormat(clitext::kTwoActions,
                     {std::string("--") + ActionName(*a.action), std::string("--") + ActionName(action)});
    return false;
  }
  a.action = action;
  return true;
}

bool SetKeep(const std::string& value, LowArgs& a, std::string& error) {
  std::vector<KeepStep> rules;
  // The rules are parsed into a local vector first, so a bad --keep adds none of its rules; good
  // rules append after those of earlier --keep options.
  if (!ParseKeepRules(value, rules)) {
    error = TrFormat(clitext::kBadKeep, {value});
    return false;
  }
  a.keep.insert(a.keep.end(), rules.begin(), rules.end());
  return true;
}

bool SetSize(const std::string& value, int64_t& size, const char* badSize, std::string& error) {
  if (ParseSize(value, size)) return true;
  error = TrFormat(badSize, {value});
  return false;
}

}  // namespace

bool SetOption(OptionCode code, const std::string& value, LowArgs& a, std::string& error) {
  switch (code) {
    case OptionCode::kOutput: a.output = value; break;
    case OptionCode::kName: a.name = value; break;
    case OptionCode::kFromA: a.fromA = value; break;
    case OptionCode::kFromB: a.fromB = value; break;
    case OptionCode::kFolder: a.folder = value; break;
    case OptionCode::kJson: a.json = true; break;
    case OptionCode::kAll: a.all = true; break;
    case OptionCode::kForce: a.force = true; break;
    case OptionCode::kQuiet: a.quiet = true; break;
    case OptionCode::kHelp: a.help = true; break;
    case OptionCode::kVersion: a.version = true; break;
    case OptionCode::kVerify: a.verify = true; break;
    case OptionCode::kNoVerify: a.noVerify = true; break;
    case OptionCode::kMoves: a.moves = true; break;
    case OptionCode::kIgnoreCase: a.ignoreCase = true; break;
    case OptionCode::kReuse: a.reuse = value; break;
    case OptionCode::kOneFileSystem: a.oneFileSystem = true; break;
    case OptionCode::kExclude: a.excludes.push_back(value); break;
    case OptionCode::kExcludeFrom: return ReadExcludeFile(value, a.excludes, error);
    case OptionCode::kNull: a.nullTerminated = true; break;
    case OptionCode::kIncludeEmpty: a.includeEmpty = true; break;
    case OptionCode::kBase: a.base = value; break;
    case OptionCode::kHardLinks: a.hardLinks = true; break;
    case OptionCode::kBy: return SetBy(value, a, error);
    case OptionCode::kDigest: return SetDigest(value, a, error);
    case OptionCode::kIgnoreHourShifts: a.ignoreHourShifts = true; break;
    case OptionCode::kTimeWindow:
      // --time-window takes its value only when the whole text is digits that fit; otherwise the
      // error names the value.
      if (ParseSeconds(value, a.timeWindow)) break;
      error = TrFormat(clitext::kBadTimeWindow, {value});
      return false;
    case OptionCode::kFormat: return SetFormat(value, a, error);
    case OptionCode::kMinSize: return SetSize(value, a.minSize, clitext::kBadSize, error);
    case OptionCode::kMaxSize: return SetSize(value, a.maxSize, clitext::kBadMaxSize, error);
    case OptionCode::kKeep: return SetKeep(value, a, error);
    case OptionCode::kPlan: return SetPlan(value, a, error);
    case OptionCode::kTrash: return SetAction(DuplicateAction::kTrash, a, error);
    case OptionCode::kLink: return SetAction(DuplicateAction::kLink, a, error);
    case OptionCode::kDedupe: return SetAction(DuplicateAction::kDedupe, a, error);
    case OptionCode::kRemove: return SetAction(DuplicateAction::kRemove, a, error);
    case OptionCode::kConfirmRemove: a.confirmRemove = true; break;
    case OptionCode::kDryRun: a.dryRun = true; break;
  }
  return true;
}
