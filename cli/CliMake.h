// make: list a folder (scan and CRC pass) and save the list.
// convert: read a list (or list a folder) and save it in the format of the
// output name's extension.
#pragma once

#include "CliCommandArgs.h"

// Exit status: 0 saved, 3 saved but some files could not be read (listed on
// standard error), 2 nothing written, 128 + signal when stopped.
[[nodiscard]] int RunMake(const MakeArgs& args);
// Exit status: 0 written, 3 as make, 2 nothing written, 128 + signal.
[[nodiscard]] int RunConvert(const ConvertArgs& args);
