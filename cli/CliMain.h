// quorvane-cli: make, compare, search and show lists without a display,
// over the same engine and formats as the desktop program.
#pragma once

// Runs one command line and returns the exit status (see --help).
[[nodiscard]] int RunCli(int argc, const char* const* argv);
