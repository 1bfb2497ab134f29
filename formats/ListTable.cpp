#include "ListTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "CodePage.h"
#include "FieldText.h"
#include "ListFileIo.h"
#include "ListFormats.h"
#include "ListTableEx.h"
#include "LocalTimeCache.h"
#include "TextHelpers.h"

static_assert(kTableTitle.size() == 22 && kTableColumns.size() == 40 && kTableRule.size() == 71);
static_assert(kTableExColumns.size() == 50 && kTableExRule.size() == 81);

namespace {

// Header line 3 and 4 lengths of layouts 0, 1 and 2.
constexpr size_t kColumnsLength[] = {40, 49, 50};
constexpr size_t kRuleLength[] = {71, 80, 81};
constexpr size_t kTimeWidth = 19;
constexpr size_t kSizeWidth = 10;
constexpr size_t kNumWidth = 5;

struct TableShape {
  int layout = 0;
  size_t baseLength = 0;
};

// Where the path column starts when no column is widened.
size_t PathColumn(int layout) {
  return layout == 2 ? 46 : 36 + 9 * static_cast<size_t>(layout);
}

Rc NextHeaderLine(LineReader& in, std::string_view& line) {
  if (in.Next(line)) return Rc::kOk;
  return in.Failed() ? Rc::kCannotOpen : Rc::kBadFormat;
}

Rc ReadHeader(LineReader& in, bool withResults, TableShape& shape) {
  std::string_view line;
  Rc result = NextHeaderLine(in, line);
  if (result != Rc::kOk) return result;
  if (line.size() <= kTableTitle.size() - 1 || line.substr(0, kTableTitle.size()) != kTableTitle) {
    return Rc::kBadFormat;
  }
  shape.baseLength = line.size() - kTableTitle.size();
  if ((result = NextHeaderLine(in, line)) != Rc::kOk) return result;  // line 2: anything
  if ((result = NextHeaderLine(in, line)) != Rc::kOk) return result;
  int layouts = withResults ? 3 : 2;
  shape.layout = -1;
  for (int k = 0; k < layouts; ++k) {
    if (line.size() == kColumnsLength[k]) shape.layout = k;
  }
  if (shape.layout < 0) return Rc::kBadFormat;
  if ((result = NextHeaderLine(in, line)) != Rc::kOk) return result;
  if (line.size() != kRuleLength[shape.layout] || line[0] != '-') return Rc::kBadFormat;
  return Rc::kOk;
}

// The end of a column that nominally ends at end: when a digit follows, the
// value was too wide for its column and runs on to the next blank.
size_t WidenedEnd(std::string_view line, size_t end) {
  if (end < line.size() && line[end] >= '0' && line[end] <= '9') {
    while (end < line.size() && line[end] != ' ') ++end;
  }
  return end;
}

void ReadTime(std::string_view column, FileData& record, uint32_t& listValid, LocalTimeCache& times) {
  if (IsBlank(column)) {
    listValid &= ~field::kTime;
    return;
  }
  std::tm tm{};
  ParseDate(column, tm);
  record.mtime = times.ToSeconds(tm);
  record.SetValid(field::kTime);
}

void ReadSize(std::string_view column, FileData& record, uint32_t& listValid) {
  if (IsBlank(column)) {
    listValid &= ~field::kSize;
    return;
  }
  record.size = ParseSize(column);
  record.SetValid(field::kSize);
}

void ReadCrc(std::string_view column, FileData& record, uint32_t& listValid) {
  if (column[0] == '-') {
    listValid &= ~field::kCrc;
    return;
  }
  record.crc = static_cast<uint16_t>(ParseUnsigned32(column, 16));
  record.SetValid(IsCrcHex(column) ? field::kCrc : field::kCrc | field::kCrcNotHex);
}

// Appends the record of one line; false when the line breaks the format.
bool ParseRecord(ListFile& list, std::string_view line, const TableShape& shape, uint32_t& listValid,
                 LocalTimeCache& times) {
  const int k = shape.layout;
  const size_t sizeAt = k == 1 ? 29 : 20;
  size_t pathAt = PathColumn(k);
  // At least one byte of path must remain after the base text.
  if (line.size() < pathAt + shape.baseLength + 1) return false;
  const size_t sizeEnd = WidenedEnd(line, sizeAt + kSizeWidth);
  const size_t shift = sizeEnd - (sizeAt + kSizeWidth);
  const size_t crcAt = sizeAt + kSizeWidth + 1 + shift;
  pathAt += shift;
  size_t numAt = 0, numEnd = 0;
  if (k == 2) {
    numAt = 40 + shift;
    numEnd = WidenedEnd(line, numAt + kNumWidth);
    pathAt += numEnd - (numAt + kNumWidth);
  }
  if (line.size() < pathAt + shape.baseLength + 1) return false;
  std::string_view path = line.substr(pathAt + shape.baseLength);
  if (std::memchr(path.data(), '\0', path.size())) return false;
  std::string_view folder, name, ext;
  SplitTablePath(path, folder, name, ext);
  if (folder.empty() && name.empty() && ext.empty()) return false;  // a drive letter alone names no file
  // A hand-made table may separate folders with '/'; the list keeps '\' so
  // that it matches scanned folders. '/' is never the second byte of a
  // double-byte character.
  std::string backslashed;
  if (folder.find('/') != std::string_view::npos) {
    backslashed = folder;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    folder = backslashed;
  }

  FileData* record = list.AppendRecord(folder, name, ext);
  if (!record) return false;  // more than 260 bytes of names
  ReadTime(line.substr(0, kTimeWidth), *record, listValid, times);
  ReadSize(line.substr(sizeAt, sizeEnd - sizeAt), *record, listValid);
  ReadCrc(line.substr(crcAt, 4), *record, listValid);
  if (k == 2) {
    record->state = StateOfMark(line.substr(crcAt + 6, 2));
    if (line[numAt] != '-') {
      // Group numbers count from 1; a number beyond them (a damaged file)
      // names no group, so that it is never written back as a negative
      // number that reads as "-----".
      const uint32_t group = ParseUnsigned32(line.substr(numAt, numEnd - numAt), 10);
      if (group <= static_cast<uint32_t>(INT32_MAX)) record->doubledIndex = static_cast<int32_t>(group);
    }
  }
  return true;
}

}  // namespace

Rc ReadListTableLines(ListFile& list, LineReader& in, const Progress& progress, bool withResults) {
  list.validFields = field::kAllData;
  TableShape shape;
  Rc result = ReadHeader(in, withResults, shape);
  if (result != Rc::kOk) return result;
  // The shortest record line: the columns, the base text, one byte of path
  // and the line feed.
  ReserveForRecords(list, in, PathColumn(shape.layout) + shape.baseLength + 2);
  LocalTimeCache times;
  std::string_view line;
  int64_t lines = 0;
  while (in.Next(line)) {
    if (Report(progress, ProgressPhase::kReadList, ++lines, 0) != 0) return Rc::kStopped;
    if (!ParseRecord(list, line, shape, list.validFields, times)) return Rc::kBadFormat;
  }
  if (in.TooLong()) return Rc::kBadFormat;  // a line no list file holds
  if (in.Failed()) return Rc::kCannotOpen;
  list.LFState = Origin::kListFile;
  list.identities.clear();  // a list file knows paths, not files
  list.linkSerials.clear();
  return Rc::kOk;
}

void SplitTablePath(std::string_view path, std::string_view& folder, std::string_view& name, std::string_view& ext) {
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    path.remove_prefix(2);
  }
  size_t nameAt = 0, dot = std::string_view::npos;
  for (size_t i = 0; i < path.size();) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (CodePage::IsLeadByte(c) && i + 1 < path.size()) {
      i += 2;
      continue;
    }
    if (c == '\\' || c == '/') {
      nameAt = i + 1;
      dot = std::string_view::npos;
    } else if (c == '.') {
      dot = i;
    }
    ++i;
  }
  folder = path.substr(0, nameAt);
  if (dot == std::string_view::npos) dot = path.size();
  name = path.substr(nameAt, dot - nameAt);
  ext = path.substr(dot);
}

std::string ListTableHeader(bool withResults) {
  std::string header;
  header.append(kTableTitle).append("\r\n\r\n");
  header.append(withResults ? kTableExColumns : kTableColumns).append("\r\n");
  header.append(withResults ? kTableExRule : kTableRule).append("\r\n");
  return header;
}

void AppendTableColumns(std::string& out, const FileData& record) {
  if ((record.validFields & field::kTime) && AppendLocalTime(out, record.mtime, '-')) {
    out.push_back(' ');
  } else {
    out.append(20, ' ');
  }
  if (record.validFields & field::kSize) {
    AppendDecimal(out, record.size, kSizeWidth);
    out.push_back(' ');
  } else {
    out.append(11, ' ');
  }
  if (record.validFields & field::kCrc) {
    AppendCrc(out, record.crc);
    out.push_back(' ');
  } else {
    out.append("---- ");
  }
}

void AppendListTableLine(std::string& out, const FileData& record) {
  AppendTableColumns(out, record);
  out.append(record.Folder()).append(record.Name()).append(record.Ext()).append("\r\n");
}

Rc ReadListTable(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure) {
  LineReader in;
  if (!OpenForRead(in, path, failure)) return Rc::kCannotOpen;
  return KeepReadError(ReadListTableLines(list, in, progress, false), failure);
}

Rc WriteListTable(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure,
                  const Progress& stop) {
  return WriteListLines(list, path, overwrite, format::kListTable, ListTableHeader(false), AppendListTableLine, failure,
                        stop);
}
