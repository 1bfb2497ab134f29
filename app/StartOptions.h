// The options that the desktop program answers on standard output without
// opening its window, so that they work without a display as well:
// "--help" or "-h" (a short Japanese usage) and "--version" or "-V".
#pragma once

#include <string>

// The text to print when the first parameter is one of them; false for
// every other command line (a list file, "/mdebug" or nothing).
bool AnswerStartOption(int argc, const char* const* argv, std::string& text);
