// Fuzzes every writer against every reader: the first byte of the input
// chooses the format the rest is read as; the list read is written in each
// format that can hold it (SaveCheck.h) and read back, which must succeed
// with the same records as far as the format carries them, and write the
// same bytes again.
#include <cstdio>
#include <cstdlib>

#include "FuzzReader.h"
#include "ListFormats.h"
#include "ListTable.h"
#include "ListTableEx.h"
#include "OldListFile.h"
#include "SaveCheck.h"

namespace {

Rc ReadAs(int format, ListFile& list, LineReader& in, const Progress& progress) {
  if (format == format::kOldList) return ReadOldListLines(list, in, progress);
  return ReadListTableLines(list, in, progress, format == format::kListTableEx);
}

std::string WriteAs(int format, const ListFile& list) {
  std::string out = format == format::kOldList ? std::string() : ListTableHeader(format == format::kListTableEx);
  for (int i = 0; i < list.NowN; ++i) {
    const FileData& record = *list.views[View::kAsRead][i];
    if (format == format::kOldList) AppendOldListLine(out, record);
    if (format == format::kListTable) AppendListTableLine(out, record);
    if (format == format::kListTableEx) AppendListTableExLine(out, record);
  }
  return out;
}

[[noreturn]] void Mismatch(int from, int to, int position, const char* what) {
  std::fprintf(stderr, "format %d -> %d, record %d: %s differs\n", from, to, position, what);
  std::abort();
}

std::string Slashed(std::string_view folder) {
  std::string text(folder);
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

// What format to carries of record a, compared with its reading b.
void CheckRecord(int from, int to, int i, const FileData& a, const FileData& b) {
  const bool table = to != format::kOldList;
  if ((table ? Slashed(a.Folder()) : std::string(a.Folder())) != b.Folder()) Mismatch(from, to, i, "folder");
  if (a.Name() != b.Name() || a.Ext() != b.Ext()) Mismatch(from, to, i, "name");
  const uint32_t aValid = a.validFields, bValid = b.validFields;
  if ((aValid & field::kSize) != (bValid & field::kSize)) Mismatch(from, to, i, "size presence");
  if ((aValid & field::kSize) && a.size != b.size) Mismatch(from, to, i, "size");
  if ((aValid & field::kCrc) != (bValid & field::kCrc)) Mismatch(from, to, i, "CRC presence");
  if ((aValid & field::kCrc) && a.crc != b.crc) Mismatch(from, to, i, "CRC");
  // A time without a four-digit local year is written as missing.
  if ((bValid & field::kTime) && !(aValid & field::kTime)) Mismatch(from, to, i, "time presence");
  if (to == format::kListTableEx && (a.state != b.state || a.doubledIndex != b.doubledIndex)) {
    Mismatch(from, to, i, "mark or group");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int from = 1 + data[0] % 3;
  ListFile list(0);
  LineReader in;
  in.Attach(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  int calls = 0;
  if (ReadAs(from, list, in, [&](const ProgressEvent&) { return ++calls == 5000 ? 1 : 0; }) != Rc::kOk) return 0;
  for (int to : {format::kOldList, format::kListTable, format::kListTableEx}) {
    if (CheckRecordsFit(list, to, nullptr) != Rc::kOk) continue;
    const std::string written = WriteAs(to, list);
    ListFile back(1);
    LineReader again;
    again.Attach(written);
    if (ReadAs(to, back, again, NoProgress) != Rc::kOk || back.NowN != list.NowN) {
      std::fprintf(stderr, "format %d -> %d: the written file does not read back\n", from, to);
      std::abort();
    }
    for (int i = 0; i < list.NowN; ++i)
      CheckRecord(from, to, i, *list.views[View::kAsRead][i], *back.views[View::kAsRead][i]);
    if (WriteAs(to, back) != written) {
      std::fprintf(stderr, "format %d -> %d: writing the reading again gives other bytes\n", from, to);
      std::abort();
    }
  }
  return 0;
}
