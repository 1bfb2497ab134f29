// The help texts of quorvane-cli: a short overview, and one page per
// command. The long explanations (marks, JSON, exit statuses) are in the
// manual page quorvane-cli(1).
#pragma once

#include <string>

#include "CliCommand.h"

// The help of command (kOverview and kHelp: the overview), translated.
std::string CliHelpText(CliCommand command);
