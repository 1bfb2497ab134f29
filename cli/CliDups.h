// dups: the duplicate search of the screen over one list (a list file or a
// folder listed on the fly), or over several folders as one, by name +
// size + CRC or by size + CRC; then, if asked, a plan or an action.
#pragma once

#include "CliCommandArgs.h"

// Prints the groups (number, members with their marks) and the count.
// Exit status: 0 done, 3 done but some files of the folder could not be read,
// 2 trouble, 128 + signal when stopped; with an action as RunDuplicateAction.
[[nodiscard]] int RunDups(const DupsArgs& args);
