// The command line of quorvane-cli: a command, its operands and options,
// read with getopt_long: grouped short options (-qf), attached values
// (-ox.lft, --output=x.lft), unambiguous abbreviations of long options, and
// "--" to end them. Options may stand anywhere; "help COMMAND" is
// "COMMAND --help".
#pragma once

#include <string>

#include "CliLowArgs.h"

// Fills args from argv. Returns false with error set (a sentence for
// people) when the command line is not usable; checks the operand count,
// which options the command takes and which go together. --help and
// --version skip the operand checks.
[[nodiscard]] bool ParseCommandLine(int argc, const char* const* argv, LowArgs& args, std::string& error);
// The line that follows a refused command line: where to read more, the
// help of the command when it is one, else the overview.
std::string SeeHelpHint(CliCommand command);
