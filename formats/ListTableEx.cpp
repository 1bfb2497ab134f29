#include "ListTableEx.h"

#include "FieldText.h"
#include "ListFileIo.h"
#include "ListFormats.h"
#include "ListTable.h"

namespace {

struct Mark {
  int8_t state;
  char bytes[3];
};

// The marks in Shift-JIS, as the Cmp column holds them.
constexpr Mark kMarks[] = {
    {mark::kMissing, "\x81\x7E"},   // ×
    {mark::kSmaller, "\x8F\xAC"},   // 小
    {mark::kLarger, "\x91\xE5"},    // 大
    {mark::kCrcDiff, "\x82\x62"},   // Ｃ
    {mark::kOlder, "\x8C\xC3"},     // 古
    {mark::kNewer, "\x90\x56"},     // 新
    {mark::kTimeDiff, "\x8E\x9E"},  // 時
    {mark::kSame, "\x81\x9B"},      // ○
};

}  // namespace

int8_t StateOfMark(std::string_view bytes) {
  for (const Mark& m : kMarks) {
    if (bytes == std::string_view(m.bytes, 2)) return m.state;
  }
  return mark::kNone;
}

void AppendMarkColumn(std::string& out, int8_t state) {
  for (const Mark& m : kMarks) {
    if (m.state == state) {
      out.append(m.bytes, 2).push_back(' ');
      return;
    }
  }
  out.append(3, ' ');  // state 0, and any state without a mark keeps the columns in place
}

void AppendListTableExLine(std::string& out, const FileData& record) {
  AppendTableColumns(out, record);
  out.push_back(' ');
  AppendMarkColumn(out, record.state);
  if (record.doubledIndex != 0) {
    AppendDecimal(out, record.doubledIndex, 5);
    out.push_back(' ');
  } else {
    out.append("----- ");
  }
  out.append(record.Folder()).append(record.Name()).append(record.Ext()).append("\r\n");
}

int ReadListTableEx(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure) {
  LineReader in;
  if (!OpenForRead(in, path, failure)) return rc::kCannotOpen;
  return KeepReadError(ReadListTableLines(list, in, progress, true), failure);
}

int WriteListTableEx(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure,
                     const Progress& stop) {
  return WriteListLines(list, path, overwrite, format::kListTableEx, ListTableHeader(true), AppendListTableExLine,
                        failure, stop);
}
