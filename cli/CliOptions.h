// The command line of quorvane-cli: a command, its operands and options,
// read with getopt_long: grouped short options (-qf), attached values
// (-ox.lft, --output=x.lft), unambiguous abbreviations of long options, and
// "--" to end them. Options may stand anywhere; "help COMMAND" is
// "COMMAND --help".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CliOptions {
  std::string command;                // make, compare, dups, show, convert ("" for the overview)
  std::vector<std::string> operands;  // paths, as given
  std::string output;                 // make -o
  std::string name;                   // make --name
  bool hasName = false;
  std::string fromA, fromB;  // compare --from-a / --from-b
  bool hasFromA = false, hasFromB = false;
  int kind = 2;        // dups --by: 1 name (+ size + CRC), 2 content (size + CRC)
  std::string folder;  // show --folder
  bool hasFolder = false;
  bool json = false;
  bool nullTerminated = false;  // -0/--null: paths only, each ended by a zero byte
  bool all = false;
  bool force = false;
  bool quiet = false;
  bool help = false;
  bool version = false;
  // Live folders: what to read and how far to trust it.
  bool verify = false;    // compare --verify: byte-compare pairs that look identical
  bool noVerify = false;  // dups --no-verify: keep the CRC-only answer
  bool moves = false;     // compare --moves: report files moved or renamed between the sides
  bool ignoreCase = false;  // compare --ignore-case: paths that differ only in letter case are the same name
  std::string reuse;      // make/compare --reuse LIST: CRCs of unchanged files
  bool hasReuse = false;
  std::string digest;                 // make --digest: xxh128 or sha256 ("" for none)
  bool oneFileSystem = false;         // -x/--one-file-system
  // --exclude PATTERN (ExcludeRules.h), repeatable, and the lines of each
  // --exclude-from FILE, in the order given.
  std::vector<std::string> excludes;
  bool includeEmpty = false;          // dups --include-empty
  int64_t minSize = 0;                // dups --min-size N
  std::string base;                   // dups --base FOLDER: where a list file's paths are read
  bool hasBase = false;
  bool hardLinks = false;             // dups --hard-links: hard links are members each
  // Times that count as equal (compare, and make --reuse).
  int64_t timeWindow = 0;         // --time-window SECONDS
  bool ignoreHourShifts = false;  // --ignore-hour-shifts
  int format = 0;                 // make/show --format: 1 lf, 2 lft; 0 not given (lft on standard output)
  // make/show --format: another tool's record (sha256sum, xxh128sum, mtree,
  // hashdeep, csv; RecordWriters.h), "" for none.
  std::string recordFormat;
};

// Fills options from argv. Returns false with error set (a sentence for
// people) when the command line is not usable; checks the operand count and
// which options the command takes. --help and --version skip the operand
// checks.
bool ParseCliOptions(int argc, const char* const* argv, CliOptions& options, std::string& error);
// The line that follows a refused command line: where to read more, the
// help of the command when command names one, else the overview.
std::string SeeHelpHint(const std::string& command);
