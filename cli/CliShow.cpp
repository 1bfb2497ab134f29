/*
 * RunShow loads the one list or folder named and reports its scan issues. It then either hands the
 * whole list to a list-file or record writer on standard output, or prints a range of records as
 * NUL-terminated paths, JSON lines under a header, or aligned text rows. The range is the whole
 * list in reading order. With --folder, it is instead the files directly in that folder, taken
 * from the folder view once the tree index is built. Unreadable files, and records left out for
 * lack of a digest, turn success into the unreadable exit status.
 */
#include "CliShow.h"

#include <cstdio>
#include <string>

#include "CliExit.h"
#include "CliInput.h"
#include "CliInputReport.h"
#include "CliOutput.h"
#include "CliOutputFile.h"
#include "CliRecords.h"
#include "CliText.h"
#include "CodePage.h"
#include "JsonFormat.h"
#include "JsonLine.h"
#include "TextHelpers.h"

namespace {

std::string CrcText(uint16_t crc) {
  char text[8];
  // %04X gives four uppercase hex digits with leading zeros, so 0x3A prints as 003A and the column
  // stays four characters wide.
  std::snprintf(text, sizeof text, "%04X", crc);
  return text;
}

void PrintJson(const FileData& r) {
  JsonObject object;
  object.Name("folder", CodePage::InternalPathToNative(r.Folder()))
      .Name("name", CodePage::InternalToNative(r.Name()))
      .Name("ext", CodePage::InternalToNative(r.Ext()));
  AddRecordFields(object, r);
  object.Str("mark", MarkForOutput(r.state)).Int("group", r.doubledIndex);
  OutLine(object.Text());
}

// Time, size, CRC, mark and group number in aligned columns, the path last;
// an absent value leaves its column blank. Folder mode shows the file name
// alone, as the file table drops its folder column there.
void PrintRow(const FileData& r, bool folderMode) {
  // Each absent value is replaced by spaces, so the columns after it keep their place.
  std::string line = (r.validFields & field::kTime) ? FormatLocalTime(r.mtime, '/') : std::string(19, ' ');
  line += ' ';
  line += (r.validFields & field::kSize) ? FormatSize(r.size) : std::string(13, ' ');
  line += ' ';
  line += (r.validFields & field::kCrc) ? CrcText(r.crc) : std::string(4, ' ');
  line += ' ';
  line += MarkText(r.state);
  char group[16] = "     ";
  // A group of 0 leaves five blanks; %5d right-aligns the others, so 12 prints as three spaces
  // followed by 12.
  if (r.doubledIndex != 0) std::snprintf(group, sizeof group, "%5d", r.doubledIndex);
  line += ' ';
  line += group;
  line += ' ';
  line +=
      ForStdout(folderMode ? CodePage::InternalToNative(std::string(r.Name()) + std::string(r.Ext())) : RecordPath(r));
  OutLine(line);
}

// The list in a list-file format or another tool's record format, on
// standard output.
int ShowInFormat(const CliInput& input, const StdoutFormat& format, bool unreadable) {
  std::string message;
  if (format.list != ListFileFormat::kNone) {
    if (!SaveOutputFile(*input.list, StdoutOutput(format), message)) {
      PrintError(message);
      return cliexit::kError;
    }
    return unreadable ? cliexit::kUnreadable : cliexit::kOk;
  }
  std::vector<const FileData*> skipped;
  if (!WriteRecordToStdout(*input.list, format.record, input.arg, skipped, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  // Each skipped record is named on standard error, yet the rest was written; any skip makes the
  // exit status unreadable.
  for (const FileData* record : skipped) PrintError(ForStderr(RecordPath(*record)) + Tr(clitext::kNoDigestLeftOut));
  return unreadable || !skipped.empty() ? cliexit::kUnreadable : cliexit::kOk;
}

// The records shown: a range of a view of the list.
struct ShownRange {
  View view = View::kAsRead;
  int first = 0, last = -1;
};

// The files directly in the chosen folder, in folder order (none when the
// folder holds only folders).
EarlyExit FindFolder(const CliInput& input, const ChosenFolder& folder, ShownRange& range) {
  ListFile& list = *input.list;
  if (list.BuildTreeIndex() != Rc::kOk) {
    PrintError(input.arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  // subFirst stays -1 when the folder is not in the list. A folder that holds only folders still
  // has a subtree, so it is accepted and shows no files.
  int subFirst = -1, subLast = -2;
  list.GetSubTreeRange(folder.internal, subFirst, subLast);
  if (subFirst < 0) {
    PrintError(folder.given + Tr(clitext::kFolderNotInList) + input.arg);
    return cliexit::kError;
  }
  range.view = View::kFolders;
  list.GetSameDirTreeRange(folder.internal, range.first, range.last);
  return EarlyExit::kGoOn;
}

void PrintRecords(const ListFile& list, const ShownRange& range, OutputForm form, bool folderMode) {
  if (form == OutputForm::kJson) OutLine(JsonHeader("show"));
  // The i >= 0 test stops a negative first; an empty range such as 0 to -1 prints nothing, or only
  // the header in JSON.
  for (int i = range.first; i >= 0 && i <= range.last; ++i) {
    const FileData& record = *list.views[range.view][i];
    switch (form) {
      case OutputForm::kNullPaths: OutNullTerminated(RecordPath(record)); break;
      case OutputForm::kJson: PrintJson(record); break;
      case OutputForm::kText: PrintRow(record, folderMode); break;
    }
  }
}

}  // namespace

int RunShow(const ShowArgs& args) {
  std::vector<CliInput> inputs;
  LoadOptions load;
  load.scan = args.scan;
  load.quiet = args.quiet;
  if (EarlyExit end = ResolveAndLoad({args.list}, load, inputs)) return *end;
  const CliInput& input = inputs[0];
  const bool unreadable = ReportScanIssues(input);
  if (args.format.Given()) return ShowInFormat(input, args.format, unreadable);
  ShownRange range{View::kAsRead, 0, input.list->NowN - 1};
  if (args.folder) {
    if (EarlyExit end = FindFolder(input, *args.folder, range)) return *end;
  }
  PrintRecords(*input.list, range, args.form, args.folder.has_value());
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}
