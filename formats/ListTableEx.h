// format::kListTableEx, the list table with comparison results: the columns of format::kListTable
// plus Cmp (the record's mark as its Shift-JIS double-byte character) and
// Num (its duplicate group number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "FileData.h"

// The state whose mark are these two bytes; Mark::kNone for any other bytes.
Mark StateOfMark(std::string_view bytes);
// Appends the three bytes of the Cmp column: the mark and a blank, or three
// blanks for Mark::kNone and any state without a mark.
void AppendMarkColumn(std::string& out, Mark state);
// Appends a format-3 record line, CR LF included.
void AppendListTableExLine(std::string& out, const FileData& record);
