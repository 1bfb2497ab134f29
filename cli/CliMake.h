// make: list a folder (scan and CRC pass) and save the list.
// convert: read a list (or list a folder) and save it in the format of the
// output name's extension.
#pragma once

#include "CliOptions.h"

// Exit status: 0 saved, 3 saved but some files could not be read (listed on
// standard error), 2 nothing written, 128 + signal when stopped.
int RunMake(const CliOptions& options);
// Exit status: 0 written, 3 as make, 2 nothing written, 128 + signal.
int RunConvert(const CliOptions& options);
