// The values of quorvane-cli's options: each option's value checked and
// stored in the command line as read, a word choice as its enum.
#pragma once

#include <string>

#include "CliLowArgs.h"
#include "CliOptionTable.h"

// Stores option code with its value (as given; "" for none) in args.
// Returns false with error set (a sentence for people) when the value is
// not one the option takes.
[[nodiscard]] bool SetOption(OptionCode code, const std::string& value, LowArgs& args, std::string& error);
