// The one description of quorvane-cli's commands and options. The parser's
// getopt_long table, the check of which command takes which option, and the
// bash, zsh and fish completions are all made from it.
#pragma once

#include <span>
#include <string_view>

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
  int code;          // the short letter, or a code above 255 for a long-only option
  CliValue value;
  const char* words;        // kWord: the values, separated by spaces
  const char* commands;     // the commands that take it, separated by spaces; "" every command
  bool repeatable = false;  // each use adds (--exclude), rather than the last one counting
  bool optionalValue = false;  // a value only when attached (--plan=json)
  // The short letter, 0 for none.
  constexpr char ShortName() const { return code < 256 ? static_cast<char>(code) : '\0'; }
  bool TakenBy(std::string_view command) const;
};

// Every option, in the order completions offer them.
std::span<const CliOptionSpec> CliOptionSpecs();

// The commands, in the order of the overview (help last).
std::span<const char* const> CliCommandNames();
