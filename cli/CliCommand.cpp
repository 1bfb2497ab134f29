/*
 * Each command's name and operand range live in one row of kCommands. Every lookup scans that
 * table, by enum or by exact name, and a command missing from it gets an empty name or default
 * operand count.
 */
#include "CliCommand.h"

#include <array>
#include <iterator>

namespace {

struct CommandRow {
  CliCommand command;
  const char* name;
  OperandCount operands;
};

// In the order of the overview (help last).
constexpr CommandRow kCommands[] = {
    {CliCommand::kMake, "make", {1, 1}},        {CliCommand::kCompare, "compare", {2, 2}},
    {CliCommand::kDups, "dups", {1, SIZE_MAX}}, {CliCommand::kShow, "show", {1, 1}},
    {CliCommand::kConvert, "convert", {2, 2}},  {CliCommand::kHelp, "help", {0, 1}},
};

const CommandRow* RowOf(CliCommand command) {
  for (const CommandRow& row : kCommands)
    if (row.command == command) return &row;
  return nullptr;
}

}  // namespace

std::string_view CommandName(CliCommand command) {
  const CommandRow* row = RowOf(command);
  return row ? row->name : "";
}

// The match is exact and case-sensitive, so "Make" finds no command.
std::optional<CliCommand> CommandOfName(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (name == row.name) return row.command;
  return std::nullopt;
}

std::span<const char* const> CliCommandNames() {
  // Built once on the first call, in table order, so help stays last in the list.
  static const auto names = [] {
    std::array<const char*, std::size(kCommands)> made{};
    for (size_t i = 0; i < made.size(); ++i) made[i] = kCommands[i].name;
    return made;
  }();
  return names;
}

OperandCount OperandsOf(CliCommand command) {
  const CommandRow* row = RowOf(command);
  return row ? row->operands : OperandCount{};
}
