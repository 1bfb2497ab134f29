// Shell completions of quorvane-cli, written from its option table
// (CliOptionTable.h) and the option summaries of its English help pages, so
// that what a shell offers is what the program takes.
#pragma once

#include <string>
#include <string_view>

// The completion script for shell (bash, zsh or fish); "" for another name.
std::string CompletionScript(std::string_view shell);
