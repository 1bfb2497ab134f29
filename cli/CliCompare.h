// compare: the comparison protocol of the screen over two lists (list files
// or folders listed on the fly), whole or from a folder of each.
#pragma once

#include "CliCommandArgs.h"

// Prints one line per file that is not identical (all with --all), then the
// counts. Exit status: 0 everything matched, 1 some file differs or is
// missing, 2 trouble (also when some file of a folder could not be read),
// 128 + signal when stopped.
[[nodiscard]] int RunCompare(const CompareArgs& args);
