/*
 * Prints the moved files a comparison found, either as text lines or as one JSON object a line,
 * along with the notes and counts that go with them. PrintMoves writes every confirmed move before
 * any ambiguous set. AddMovesSummary and MovesSummaryText give the same two counts for the JSON
 * and the text summary, and ReportMoveNotes turns the pairs whose bytes could not be compared into
 * errors on standard error.
 */
#include "CliMoves.h"

#include <algorithm>
#include <vector>

#include "CliOutput.h"
#include "CliText.h"
#include "CliVerifyReport.h"
#include "CodePage.h"

namespace {

const char* BasisWord(MoveBasis basis) {
  switch (basis) {
    case MoveBasis::kDigest: return "digest";
    case MoveBasis::kBytes: return "bytes";
    case MoveBasis::kCrc: return "crc";
  }
  // Reached only for a value outside the enumerators, which then prints as "crc".
  return "crc";
}

// [{"path": ...}, ...]: objects keep names that are not UTF-8 whole.
std::string PathsJson(const std::vector<const FileData*>& records) {
  std::string json = "[";
  for (const FileData* f : records)
    json += (json.size() > 1 ? "," : "") + JsonObject().Name("path", RecordPath(*f)).Text();
  return json + "]";
}

std::string Joined(const std::vector<const FileData*>& records) {
  std::string text;
  // The paths of one side are joined as "a | b"; an empty side gives an empty text.
  for (const FileData* f : records) text += (text.empty() ? "" : " | ") + RecordPath(*f);
  return text;
}

}  // namespace

void PrintMoves(const MovedFilesResult& moves, bool json) {
  for (const MovedFile& m : moves.moves) {
    if (json) {
      JsonObject row;
      row.Str("status", "moved")
          .Name("path_a", RecordPath(*m.a))
          .Name("path_b", RecordPath(*m.b))
          .Str("basis", BasisWord(m.basis));
      OutLine(row.Text());
    } else {
      OutLine("→ → " + ForStdout(RecordPath(*m.a) + " -> " + RecordPath(*m.b)));
    }
  }
  for (const AmbiguousMove& set : moves.ambiguous) {
    if (json) {
      JsonObject row;
      row.Str("status", "ambiguous").Raw("a", PathsJson(set.a)).Raw("b", PathsJson(set.b));
      OutLine(row.Text());
    } else {
      OutLine("? ? " + ForStdout(Joined(set.a) + " -> " + Joined(set.b)));
    }
  }
}

void AddMovesSummary(JsonObject& summary, const MovedFilesResult& moves) {
  summary.Int("moved", static_cast<int64_t>(moves.moves.size()))
      .Int("ambiguous", static_cast<int64_t>(moves.ambiguous.size()));
}

std::string MovesSummaryText(const MovedFilesResult& moves) {
  return TrFormat(clitext::kMovesSummary, {std::to_string(moves.moves.size()), std::to_string(moves.ambiguous.size())});
}

bool ReportMoveNotes(const MovedFilesResult& moves, const ListFile& a, const ListFile& b) {
  for (const UnverifiedPair& pair : moves.unreadable) {
    // Side 0 is list A with the pair's upper record, and any other side is list B with its lower
    // record; the folder passed is that list's current folder.
    const ListFile& list = pair.side == 0 ? a : b;
    ReportVerifyFailure(CodePage::InternalPathToUtf8(list.CurDir), pair.side == 0 ? *pair.upper : *pair.lower,
                        pair.failure);
  }
  bool byCrc = std::any_of(moves.moves.begin(), moves.moves.end(),
                           [](const MovedFile& m) { return m.basis == MoveBasis::kCrc; });
  if (byCrc) PrintNote(Tr(clitext::kMovesByCrc));
  return !moves.unreadable.empty();
}
