#include "OldListFile.h"

#include <cstring>
#include <string_view>

#include "FieldText.h"
#include "ListFileIo.h"
#include "ListFormats.h"
#include "LocalTimeCache.h"
#include "TextHelpers.h"

namespace {

constexpr size_t kMaxTextField = 255;
constexpr size_t kMaxSizeField = 19;

// Cuts the next field off rest at its '|' (never the second byte of a
// double-byte character). False when there is no further '|'.
bool TakeField(std::string_view& rest, std::string_view& field) {
  int bar = FindChar(rest, '|');
  if (bar < 0) return false;
  field = rest.substr(0, static_cast<size_t>(bar));
  rest.remove_prefix(static_cast<size_t>(bar) + 1);
  return true;
}

bool HasNul(std::string_view text) {
  return std::memchr(text.data(), '\0', text.size()) != nullptr;
}

// Appends the record of one line; false when the line breaks the format.
bool ParseLine(ListFile& list, std::string_view line, uint32_t& listValid, LocalTimeCache& times) {
  std::string_view rest = line, folder, name, ext, size, time;
  if (!TakeField(rest, folder) || !TakeField(rest, name) || !TakeField(rest, ext)) return false;
  if (folder.size() > kMaxTextField || name.size() > kMaxTextField || ext.size() > kMaxTextField) return false;
  if (HasNul(folder) || HasNul(name) || HasNul(ext)) return false;
  if (!TakeField(rest, size) || !TakeField(rest, time)) return false;
  std::string_view crc = rest;
  if (size.size() > kMaxSizeField) return false;
  if (!time.empty() && time.size() != 17 && time.size() != 19) return false;
  if (!crc.empty() && crc.size() != 4) return false;
  if (FindChar(crc, '|') >= 0) return false;  // a seventh field

  FileData* record = list.AppendRecord(folder, name, ext);
  if (!record) return false;  // more than 260 bytes of names
  if (size.empty()) {
    listValid &= ~field::kSize;
  } else {
    record->size = ParseSize(size);
    record->SetValid(field::kSize);
  }
  if (time.empty()) {
    listValid &= ~field::kTime;
  } else {
    std::tm tm{};
    ParseDate(time, tm);
    record->mtime = times.ToSeconds(tm);
    record->SetValid(field::kTime);
  }
  if (crc.empty()) {
    listValid &= ~field::kCrc;
  } else {
    record->crc = static_cast<uint16_t>(ParseUnsigned32(crc, 16));
    record->SetValid(IsCrcHex(crc) ? field::kCrc : field::kCrc | field::kCrcNotHex);
  }
  return true;
}

}  // namespace

Rc ReadOldListLines(ListFile& list, LineReader& in, const Progress& progress) {
  list.validFields = field::kAllData;
  // A short line with a time and a CRC: five bars, a one-byte name and
  // size, the 17-byte date, four hexadecimal digits and the line feed.
  ReserveForRecords(list, in, 29);
  LocalTimeCache times;
  std::string_view line;
  int64_t lines = 0;
  while (in.Next(line)) {
    if (Report(progress, ProgressPhase::kReadList, ++lines, 0) != 0) return Rc::kStopped;
    if (!ParseLine(list, line, list.validFields, times)) return Rc::kBadFormat;
  }
  if (in.TooLong()) return Rc::kBadFormat;  // a line no list file holds
  if (in.Failed()) return Rc::kCannotOpen;
  list.LFState = Origin::kListFile;
  list.identities.clear();  // a list file knows paths, not files
  list.linkSerials.clear();
  return Rc::kOk;
}

void AppendOldListLine(std::string& out, const FileData& record) {
  out.append(record.Folder());
  out.push_back('|');
  out.append(record.Name());
  out.push_back('|');
  out.append(record.Ext());
  out.push_back('|');
  if (record.validFields & field::kSize) AppendDecimal(out, record.size);
  out.push_back('|');
  if (record.validFields & field::kTime) AppendLocalTime(out, record.mtime, '/');
  out.push_back('|');
  if (record.validFields & field::kCrc) AppendCrc(out, record.crc);
  out.append("\r\n");
}

Rc ReadOldListFile(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure) {
  LineReader in;
  if (!OpenForRead(in, path, failure)) return Rc::kCannotOpen;
  return KeepReadError(ReadOldListLines(list, in, progress), failure);
}

Rc WriteOldListFile(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure,
                    const Progress& stop) {
  return WriteListLines(list, path, overwrite, format::kOldList, std::string(), AppendOldListLine, failure, stop);
}
