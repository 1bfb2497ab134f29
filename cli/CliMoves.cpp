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
  return "crc";
}

std::vector<std::string> Paths(const std::vector<const FileData*>& records) {
  std::vector<std::string> paths;
  for (const FileData* f : records) paths.push_back(RecordPath(*f));
  return paths;
}

std::string Joined(const std::vector<const FileData*>& records) {
  std::string text;
  for (const std::string& path : Paths(records)) text += (text.empty() ? "" : " | ") + path;
  return text;
}

}  // namespace

void PrintMoves(const MovedFilesResult& moves, bool json) {
  for (const MovedFile& m : moves.moves) {
    if (json) {
      JsonObject row;
      row.Str("status", "moved")
          .Str("path_a", RecordPath(*m.a))
          .Str("path_b", RecordPath(*m.b))
          .Str("basis", BasisWord(m.basis));
      OutLine(row.Text());
    } else {
      OutLine("→ → " + ForStdout(RecordPath(*m.a) + " -> " + RecordPath(*m.b)));
    }
  }
  for (const AmbiguousMove& set : moves.ambiguous) {
    if (json) {
      JsonObject row;
      row.Str("status", "ambiguous")
          .Raw("paths_a", JsonStringArray(Paths(set.a)))
          .Raw("paths_b", JsonStringArray(Paths(set.b)));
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
    const ListFile& list = pair.side == 0 ? a : b;
    ReportVerifyFailure(CodePage::InternalPathToUtf8(list.CurDir), pair.side == 0 ? *pair.upper : *pair.lower,
                        pair.failure);
  }
  bool byCrc = std::any_of(moves.moves.begin(), moves.moves.end(),
                           [](const MovedFile& m) { return m.basis == MoveBasis::kCrc; });
  if (byCrc) PrintNote(Tr(clitext::kMovesByCrc));
  return !moves.unreadable.empty();
}
