/*
 * Decides, before anything is written, whether a list-file format can carry the folder, name and
 * extension of each record so that reading back gives the same texts. CheckRecordsFit walks
 * View::kAsRead and stops at the first record RecordFits refuses, naming it in failure. The old
 * list file is checked text by text; every other format value is checked by splitting the joined
 * path the way the table reader does and comparing the parts.
 */
#include "SaveCheck.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "ListFormats.h"
#include "ListTable.h"
#include "ResultCodes.h"
#include "TextHelpers.h"

namespace {

// Bytes that end or cut a line for every reader.
bool HasLineBreaker(std::string_view text) {
  // The explicit length of 4 keeps the NUL in the set; a view built from the bare literal would
  // end before it.
  return text.find_first_of(std::string_view("\r\n\x1A\0", 4)) != std::string_view::npos;
}

// Steps over the trail byte after each lead byte, so a lead byte counts as lone only when it is
// the last byte: lead, trail, lead gives true, lead, trail gives false.
bool EndsInLoneLeadByte(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (CodePage::IsLeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 == text.size()) return true;
      i += 2;
    } else {
      ++i;
    }
  }
  return false;
}

bool OldListFieldFits(std::string_view text) {
  return !HasLineBreaker(text) && FindChar(text, '|') < 0 && !EndsInLoneLeadByte(text);
}

// Joins the three texts, splits the result as the reader would and compares; both folders have '/'
// turned into '\' first, so that difference alone does not refuse a record.
bool TablePathFits(const FileData& record) {
  std::string path;
  path.append(record.Folder()).append(record.Name()).append(record.Ext());
  if (path.empty() || HasLineBreaker(path)) return false;
  std::string folder(record.Folder());
  std::replace(folder.begin(), folder.end(), '/', '\\');
  std::string_view readFolder, readName, readExt;
  SplitTablePath(path, readFolder, readName, readExt);
  std::string readFolderText(readFolder);
  std::replace(readFolderText.begin(), readFolderText.end(), '/', '\\');
  return readFolderText == folder && readName == record.Name() && readExt == record.Ext();
}

}  // namespace

// Any format other than format::kOldList is checked as a list table.
bool RecordFits(const FileData& record, int format) {
  if (format == format::kOldList) {
    return OldListFieldFits(record.Folder()) && OldListFieldFits(record.Name()) && OldListFieldFits(record.Ext());
  }
  return TablePathFits(record);
}

Rc CheckRecordsFit(const ListFile& list, int format, FileFailure* failure) {
  for (int i = 0; i < list.NowN; ++i) {
    const FileData& record = *list.views[View::kAsRead][i];
    if (RecordFits(record, format)) continue;
    if (failure) {
      // failure names the record by its folder, name and extension joined.
      failure->record.assign(record.Folder()).append(record.Name()).append(record.Ext());
      failure->format = format;
    }
    return Fail(failure, Rc::kCannotWrite, FailureKind::kCannotCarry);
  }
  return Rc::kOk;
}
