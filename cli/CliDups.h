// dups: the duplicate search of the screen over one list (a list file or a
// folder listed on the fly), by name + size + CRC or by size + CRC.
#pragma once

#include "CliOptions.h"

// Prints the groups (number, members with their marks) and the count.
// Exit status: 0 done, 3 done but some files of the folder could not be read,
// 2 trouble, 128 + signal when stopped.
int RunDups(const CliOptions& options);
