// The help texts of quorvane-cli: a short overview, and one page per
// command. The long explanations (marks, JSON, exit statuses) are in the
// manual page quorvane-cli(1).
#pragma once

#include <string>

// The help of command ("" for the overview), translated; "" for a name that
// is no command.
std::string CliHelpText(const std::string& command);
