// show: the records of a list (or of one folder of it) as the file table
// shows them.
#pragma once

#include "CliCommandArgs.h"

// Whole list: every record in list order. --folder: the files directly in
// that folder, in folder order. Exit status: 0, 3 when listed from a folder
// with unreadable files, 2 trouble, 128 + signal when stopped.
[[nodiscard]] int RunShow(const ShowArgs& args);
