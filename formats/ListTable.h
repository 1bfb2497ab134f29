// Formats 2 and 3, the list table: four header lines ("Listing of files
// CRC: " with an optional base text, an ignored line, the column titles and
// the rule, whose lengths give the layout), then one fixed-column line per
// record: time, size, CRC, (format::kListTableEx: Cmp mark, Num group), path.
//
// Layouts by the lengths of header lines 3 and 4: 0 = 40/71 (written by
// format::kListTable), 1 = 40+9/80 (read only), 2 = 50/81 (format::kListTableEx). A size of more
// than 10 digits or a group number of more than 5 widens its column: when
// the byte after the column is a digit, the value runs to the next blank and
// every later column of that line moves by as much.
#pragma once

#include <string>
#include <string_view>

#include "FileData.h"
#include "LineReader.h"
#include "ListFile.h"
#include "Progress.h"

inline constexpr std::string_view kTableTitle = "Listing of files CRC: ";
inline constexpr std::string_view kTableColumns = "Date       Time          Bytes  CRC Name";
inline constexpr std::string_view kTableRule =
    "---------- -------- ---------- ---- -----------------------------------";
inline constexpr std::string_view kTableExColumns = "Date       Time          Bytes  CRC Cmp   Num Name";
inline constexpr std::string_view kTableExRule =
    "---------- -------- ---------- ---- --- ----- -----------------------------------";

// Reads a whole list table from in. withResults: format::kListTableEx (layouts 0, 1, 2,
// marks and group numbers restored), else format::kListTable (layouts 0, 1). Returns
// kOk (LFState := 1), kStopped, kBadFormat or kCannotOpen (reading failed).
Rc ReadListTableLines(ListFile& list, LineReader& in, const Progress& progress, bool withResults);

// The four header lines, CR LF each.
std::string ListTableHeader(bool withResults);
// Appends the time, size and CRC columns and their blanks (36 bytes when
// nothing is widened).
void AppendTableColumns(std::string& out, const FileData& record);
// Appends a format-2 record line, CR LF included.
void AppendListTableLine(std::string& out, const FileData& record);

// Splits a path column as the folder scan splits a relative path: a leading
// drive letter and its colon dropped, folder up to and including the last
// '\' or '/', extension from the last dot of the last component.
void SplitTablePath(std::string_view path, std::string_view& folder, std::string_view& name, std::string_view& ext);
