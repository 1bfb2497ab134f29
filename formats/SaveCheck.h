// What each list-file format can hold, checked before anything is written:
// a writer never produces a file its reader rejects or reads differently.
//
// Old list file (format::kOldList): no CR, LF, Ctrl-Z or NUL byte in a text, no '|'
// that is not the second byte of a double-byte character, and no text that
// ends in a lone lead byte (it would swallow the following '|').
// List tables (format::kListTable and format::kListTableEx): the same line bytes; the path is not empty
// and the reader's split of folder + name + extension gives back the
// record's three texts ('/' counted as '\' in the folder), so that a folder
// ending in a lone lead byte, a name holding '/' or a name that starts like
// a drive letter ("C:x") is refused.
#pragma once

#include "FileData.h"
#include "FileFailure.h"
#include "ListFile.h"

// Whether the format can hold the record's texts.
bool RecordFits(const FileData& record, int format);

// Checks View::kAsRead positions 0 .. NowN - 1. Returns kOk, or kCannotWrite with failure
// (when given) naming the first record that does not fit (kCannotCarry).
Rc CheckRecordsFit(const ListFile& list, int format, FileFailure* failure);
