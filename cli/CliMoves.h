// compare --moves: the files moved or renamed between the two sides, told
// after the rows of the comparison, whose marks stay as they are.
#pragma once

#include <string>

#include "JsonLine.h"
#include "MovedFiles.h"

// Prints a line per move ("→ → A-PATH -> B-PATH") and per ambiguous set
// ("? ? A1 | A2 -> B1 | B2"), or with json an object each:
// {"status":"moved","path_a","path_b","basis":"digest|bytes|crc"} and
// {"status":"ambiguous","a":[{"path"},...],"b":[{"path"},...]}.
void PrintMoves(const MovedFilesResult& moves, bool json);

// Adds "moved" and "ambiguous" counts to the JSON summary.
void AddMovesSummary(JsonObject& summary, const MovedFilesResult& moves);

// The summary line of the counts.
std::string MovesSummaryText(const MovedFilesResult& moves);

// Names on standard error the pairs whose bytes could not be compared, and
// says once when some move rests on the CRC alone. Returns whether some
// pair could not be compared.
[[nodiscard]] bool ReportMoveNotes(const MovedFilesResult& moves, const ListFile& a, const ListFile& b);
