#include "CliShow.h"

#include <cstdio>
#include <string>

#include "CliExit.h"
#include "CliInput.h"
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
  std::string line = (r.validFields & field::kTime) ? FormatLocalTime(r.mtime, '/') : std::string(19, ' ');
  line += ' ';
  line += (r.validFields & field::kSize) ? FormatSize(r.size) : std::string(13, ' ');
  line += ' ';
  line += (r.validFields & field::kCrc) ? CrcText(r.crc) : std::string(4, ' ');
  line += ' ';
  line += MarkText(r.state);
  char group[16] = "     ";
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
int ShowInFormat(const CliInput& input, const CliOptions& o, bool unreadable) {
  std::string message;
  if (o.format != 0) {
    if (!SaveOutputFile(*input.list, StdoutOutput(o.format), message)) {
      PrintError(message);
      return cliexit::kError;
    }
    return unreadable ? cliexit::kUnreadable : cliexit::kOk;
  }
  std::vector<const FileData*> skipped;
  if (!WriteRecordToStdout(*input.list, o.recordFormat, input.arg, skipped, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  for (const FileData* record : skipped) PrintError(ForStderr(RecordPath(*record)) + Tr(clitext::kNoDigestLeftOut));
  return unreadable || !skipped.empty() ? cliexit::kUnreadable : cliexit::kOk;
}

}  // namespace

int RunShow(const CliOptions& o) {
  std::vector<CliInput> inputs;
  int status = ResolveAndLoad(o.operands, inputs, o.quiet, false, ScanOptionsOf(o));
  if (status >= 0) return status;
  CliInput& input = inputs[0];
  bool unreadable = ReportScanIssues(input);
  ListFile& list = *input.list;
  if (o.format != 0 || !o.recordFormat.empty()) return ShowInFormat(input, o, unreadable);
  View view = View::kAsRead;
  int first = 0, last = list.NowN - 1;
  if (o.hasFolder) {
    if (list.BuildTreeIndex() != Rc::kOk) {
      PrintError(input.arg + Tr(clitext::kUnknownReadError));
      return cliexit::kError;
    }
    std::string folder = InternalRelativeFolder(o.folder);
    int subFirst = -1, subLast = -2;
    list.GetSubTreeRange(folder, subFirst, subLast);
    if (subFirst < 0) {
      PrintError(o.folder + Tr(clitext::kFolderNotInList) + input.arg);
      return cliexit::kError;
    }
    view = View::kFolders;
    list.GetSameDirTreeRange(folder, first, last);  // -1 .. -2 when the folder holds only folders
  }
  if (o.json) OutLine(JsonHeader("show"));
  for (int i = first; i >= 0 && i <= last; ++i) {
    const FileData& record = *list.views[view][i];
    if (o.nullTerminated)
      OutNullTerminated(RecordPath(record));
    else if (o.json)
      PrintJson(record);
    else
      PrintRow(record, o.hasFolder);
  }
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}
