/*
 * Maps the command line's choices to what the engine and printing take: a search number, an
 * action's word and a list-file format's number.
 */
#include "CliChoices.h"

#include "ListFormats.h"

int SearchKindOf(DupsBy by) {
  return by == DupsBy::kName ? 1 : 2;
}

const char* ActionName(DuplicateAction action) {
  switch (action) {
    case DuplicateAction::kTrash: return "trash";
    case DuplicateAction::kLink: return "link";
    case DuplicateAction::kDedupe: return "dedupe";
    case DuplicateAction::kRemove: return "remove";
  }
  // Reached only by a value outside the four named actions, which also gets "remove".
  return "remove";
}

int FormatNumber(ListFileFormat format) {
  return format == ListFileFormat::kOldList ? format::kOldList : format::kListTable;
}
