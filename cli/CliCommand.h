// The commands of quorvane-cli, resolved from the command line's first
// operand once, while it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class CliCommand : uint8_t {
  kOverview,  // no command: the overview's help, or the version
  kMake,
  kCompare,
  kDups,
  kShow,
  kConvert,
  kHelp,  // "help COMMAND", which the parser turns into COMMAND --help
};

// The command's name on the command line; "" for kOverview.
std::string_view CommandName(CliCommand command);
// The command of a name, if any (help included).
std::optional<CliCommand> CommandOfName(std::string_view name);
// The names of the commands, in the order of the overview (help last).
std::span<const char* const> CliCommandNames();

// How many operands the command takes.
struct OperandCount {
  size_t least = 0;
  size_t most = 0;
};
OperandCount OperandsOf(CliCommand command);
