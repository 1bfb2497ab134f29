/*
 * Reads and writes the list table with comparison results. Each line has the list-table columns,
 * then a Cmp mark looked up in kMarks both ways and a Num group. Reading and writing go through
 * the shared list-table reader and line writer.
 */
#include "ListTableEx.h"

#include "FieldText.h"
#include "ListFileIo.h"
#include "ListFormats.h"
#include "ListTable.h"

namespace {

struct MarkBytes {
  Mark state;
  // Holds the two mark bytes plus the literal's terminating zero; only the first two are compared
  // or written.
  char bytes[3];
};

// The marks in Shift-JIS, as the Cmp column holds them.
constexpr MarkBytes kMarks[] = {
    {Mark::kMissing, "\x81\x7E"},   // ×
    {Mark::kSmaller, "\x8F\xAC"},   // 小
    {Mark::kLarger, "\x91\xE5"},    // 大
    {Mark::kCrcDiff, "\x82\x62"},   // Ｃ
    {Mark::kOlder, "\x8C\xC3"},     // 古
    {Mark::kNewer, "\x90\x56"},     // 新
    {Mark::kTimeDiff, "\x8E\x9E"},  // 時
    {Mark::kSame, "\x81\x9B"},      // ○
};

}  // namespace

Mark StateOfMark(std::string_view bytes) {
  for (const MarkBytes& m : kMarks) {
    if (bytes == std::string_view(m.bytes, 2)) return m.state;
  }
  return Mark::kNone;
}

void AppendMarkColumn(std::string& out, Mark state) {
  for (const MarkBytes& m : kMarks) {
    if (m.state == state) {
      out.append(m.bytes, 2).push_back(' ');
      return;
    }
  }
  out.append(3, ' ');  // Mark::kNone, and any state without a mark keeps the columns in place
}

void AppendListTableExLine(std::string& out, const FileData& record) {
  AppendTableColumns(out, record);
  // With this blank the mark lands in the last two bytes of the three-byte Cmp column, six bytes
  // after the CRC's start, where the reader takes it.
  out.push_back(' ');
  AppendMarkColumn(out, record.state);
  // Zero means no group and is written as dashes, which the reader leaves as no group.
  if (record.doubledIndex != 0) {
    AppendDecimal(out, record.doubledIndex, 5);
    out.push_back(' ');
  } else {
    out.append("----- ");
  }
  out.append(record.Folder()).append(record.Name()).append(record.Ext()).append("\r\n");
}

Rc ReadListTableEx(ListFile& list, const std::string& path, const Progress& progress, FileFailure* failure) {
  LineReader in;
  if (!OpenForRead(in, path, failure)) return Rc::kCannotOpen;
  return KeepReadError(ReadListTableLines(list, in, progress, true), failure);
}

Rc WriteListTableEx(const ListFile& list, const std::string& path, int overwrite, FileFailure* failure,
                    const Progress& stop) {
  return WriteListLines(list, path, overwrite, format::kListTableEx, ListTableHeader(true), AppendListTableExLine,
                        failure, stop);
}
