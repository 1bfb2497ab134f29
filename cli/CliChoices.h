// The word choices of quorvane-cli's options (--by, --plan, --format, the
// actions on duplicates) and the output forms, each resolved to its enum
// once, as the command line is read.
#pragma once

#include <cstdint>

#include "DuplicateActions.h"
#include "RecordWriters.h"

// How compare, dups and show print: lines for people, one JSON object a
// line (--json), or the paths alone, each ended by a zero byte (-0).
enum class OutputForm : uint8_t { kText, kJson, kNullPaths };

// dups --by: what makes files duplicates.
enum class DupsBy : uint8_t {
  kName,     // name, extension, size and CRC
  kContent,  // size and CRC
};
// The engine's number of the search (FindVerifiedDuplicates: 1 name, 2 content).
int SearchKindOf(DupsBy by);

// dups --plan[=text|json|sh]: the form of the plan; kNone when no plan is asked.
enum class PlanForm : uint8_t { kNone, kText, kJson, kSh };

// The word of an action on duplicates ("trash", "link", "dedupe",
// "remove"): its option's name, and its name in JSON output.
const char* ActionName(DuplicateAction action);

// The list-file formats of make -o - and show --format.
enum class ListFileFormat : uint8_t {
  kNone,
  kOldList,    // lf
  kListTable,  // lft
};
// The format's number for formats/ListFormats.h (format::kOldList, kListTable).
int FormatNumber(ListFileFormat format);

// make/show --format: a list-file format or another tool's record; neither
// when the option is not given.
struct StdoutFormat {
  ListFileFormat list = ListFileFormat::kNone;
  RecordFormat record = RecordFormat::kNone;

  bool Given() const { return list != ListFileFormat::kNone || record != RecordFormat::kNone; }
};
