// Number formatting, date parsing and double-byte-aware text and path
// helpers. Every text is in the internal code page: a byte that is the
// second byte of a double-byte character is never taken for '\', '|' or '.'.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Right-aligned in 13 columns (15 from 10^9 up; every digit grouped by
// thousands for 10^12 and more).
std::string FormatSize(int64_t value);
// Grouped by thousands, no padding.
std::string FormatGrouped64(int64_t value);
// Fills tm from a 17-byte (YY?MM?DD?hh?mm?ss) or 19-byte (YYYY?...) text;
// any other length leaves tm untouched. Returns true when tm was filled.
bool ParseDate(std::string_view text, std::tm& tm);
// Position of the first single-byte c, or -1.
int FindChar(std::string_view text, char c);
// Number of single-byte c.
int CountChar(std::string_view text, char c);
// Innermost folder name of the folder part of path ("" when no '\' or ':').
std::string LastFolderName(std::string_view path);
// path up to and including its last single-byte '\'; "" when none or when
// path is longer than 260 bytes.
std::string DirPart(std::string_view path);
// Position just after the last single-byte '\' of path (0 when there is
// none): where its file name starts, at any length.
size_t FileNameStart(std::string_view path);
// Splits at the last '.' of the whole text; returns the name part.
std::string SplitExt(std::string_view text, std::string& name, std::string& ext);

// Local time <-> text as list files and the file table write it.
// "%Y/%m/%d %X" (19 characters) and "%Y-%m-%d %X".
std::string FormatLocalTime(int64_t seconds, char dateSeparator);
// Local broken-down time (tm_isdst -1) to seconds since 1970 UTC.
int64_t LocalToSeconds(std::tm tm);
