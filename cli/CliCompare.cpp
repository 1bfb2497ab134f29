#include "CliCompare.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CliCompareRows.h"
#include "CliExit.h"
#include "CliInput.h"
#include "CliInputReport.h"
#include "CliMoves.h"
#include "CliOutput.h"
#include "CliRecords.h"
#include "CliReuse.h"
#include "CliText.h"
#include "CliTimeHint.h"
#include "CliVerifyReport.h"
#include "CodePage.h"
#include "DigestCompare.h"
#include "JsonFormat.h"
#include "LiveCompare.h"

namespace {

// The two sides: each input with its folder that is compared ("" the whole list).
struct Sides {
  CliInput& a;
  const std::string& folderA;
  CliInput& b;
  const std::string& folderB;
};

// What the comparison found.
struct Comparison {
  int identical = 0;
  LiveCompareResult live;
  MovedFilesResult moves;
};

// Loads both sides (a folder is scanned only: the comparison reads the
// files that can decide a mark; a folder without files is a side too) and
// readies them for the comparison from the chosen folders.
EarlyExit LoadSides(const CompareArgs& args, ReuseList& reuse, std::vector<CliInput>& inputs) {
  LoadOptions load;
  load.scan = args.scan;
  load.crcPass = false;
  load.emptyFolders = true;
  load.reuse = reuse.Started() ? &reuse : nullptr;
  load.quiet = args.quiet;
  if (EarlyExit end = ResolveAndLoad({args.sideA, args.sideB}, load, inputs)) return end;
  const CliInput& a = inputs[0];
  const CliInput& b = inputs[1];
  if (IndexForComparison({a.list.get(), b.list.get()}) != Rc::kOk) {
    PrintError((a.list->NowN > 0 ? a : b).arg + Tr(clitext::kUnknownReadError));
    return cliexit::kError;
  }
  for (const auto& [input, folder] : {std::pair(&a, &args.fromA), std::pair(&b, &args.fromB)}) {
    if (ComparableFolder(*input->list, folder->internal)) continue;
    PrintError(folder->given + Tr(clitext::kFolderNotInList) + input->arg);
    return cliexit::kError;
  }
  return EarlyExit::kGoOn;
}

// Compares the sides, reading the files of folders that can decide a
// mark, then looks for moved files (--moves); one progress display for both.
EarlyExit Compare(const CompareArgs& args, const Sides& sides, Comparison& found) {
  ListFile& a = *sides.a.list;
  ListFile& b = *sides.b.list;
  const uint32_t fieldMask = PrepareRecordSides(sides.a, sides.folderA, sides.b, sides.folderB, args.quiet);
  ProgressBar bar(!args.quiet && ProgressBar::StderrIsTerminal());
  const int64_t movesBytes = args.moves ? MovedFilesReadingBound(a, sides.folderA, b, sides.folderB) : 0;
  const Counted compared = CompareLive(a, sides.folderA, b, sides.folderB, args.verify, bar.ReadCallback(movesBytes),
                                       found.live, args.tolerance, fieldMask);
  if (compared == Rc::kStopped) return StoppedExitStatus();
  found.identical = compared.count() - DecideByDigests(a, sides.folderA, b, sides.folderB);
  if (args.moves && FindMovedFiles(a, sides.folderA, b, sides.folderB, bar.ReadCallback(), found.moves) == Rc::kStopped)
    return StoppedExitStatus();
  return EarlyExit::kGoOn;
}

// What the reading met, told on standard error.
struct Reading {
  bool unread = false;    // a file of a side could not be read
  Unverified unverified;  // pairs whose bytes could not be compared
};

// The comparison read files too: its failures are among the issues. Names
// each pair whose bytes could not be compared by its file that failed.
Reading ReportReading(const CompareArgs& args, const Sides& sides, const LiveCompareResult& live) {
  Reading reading;
  const bool unreadA = ReportScanIssues(sides.a);
  const bool unreadB = ReportScanIssues(sides.b);
  reading.unread = unreadA || unreadB;
  ReportReuse(sides.a, args.reuse, args.quiet);
  ReportReuse(sides.b, args.reuse, args.quiet);
  for (const UnverifiedPair& pair : live.unverified) {
    const ListFile& list = pair.side == 0 ? *sides.a.list : *sides.b.list;
    ReportVerifyFailure(CodePage::InternalPathToUtf8(list.CurDir), pair.side == 0 ? *pair.upper : *pair.lower,
                        pair.failure);
    reading.unverified.emplace(std::make_pair(pair.upper, pair.lower), pair.failure);
  }
  return reading;
}

// The notes after the summary: what the comparison could not look at, and
// hints. Returns whether some moved pair could not be compared.
bool PrintNotes(const CompareArgs& args, const Sides& sides, const MovedFilesResult& moves) {
  const ListFile& a = *sides.a.list;
  const ListFile& b = *sides.b.list;
  if (a.digests.Any() && b.digests.Any() && a.digests.kind != b.digests.kind)
    PrintNote(TrFormat(clitext::kDigestKindsDiffer, {DigestName(a.digests.kind), DigestName(b.digests.kind)}));
  const std::string warning = FieldWarning(clitext::kCompareWarning, SharedFields(a, b));
  if (!warning.empty()) PrintNote(warning);
  if (args.verify && !(sides.a.isFolder && sides.b.isFolder)) PrintNote(Tr(clitext::kVerifyFoldersOnly));
  ReportTimeHint(sides.a, sides.folderA, sides.b, sides.folderB, args.tolerance);
  return args.moves && ReportMoveNotes(moves, a, b);
}

}  // namespace

int RunCompare(const CompareArgs& args) {
  ReuseList reuse;
  if (EarlyExit end = reuse.Start(args.reuse)) return *end;
  std::vector<CliInput> inputs;
  if (EarlyExit end = LoadSides(args, reuse, inputs)) return *end;
  const Sides sides{inputs[0], args.fromA.internal, inputs[1], args.fromB.internal};
  Comparison found;
  if (EarlyExit end = Compare(args, sides, found)) return *end;
  const Reading reading = ReportReading(args, sides, found.live);

  if (args.form == OutputForm::kJson) OutLine(JsonHeader("compare"));
  const RowTotals rows = PrintRows(args, *sides.a.list, *sides.b.list, reading.unverified);
  // Paths alone (--null) are the differing rows, the moved files among them.
  if (args.moves && args.form != OutputForm::kNullPaths) PrintMoves(found.moves, args.form == OutputForm::kJson);
  PrintSummary(args, *sides.a.list, *sides.b.list,
               {found.identical - rows.identicalRenamed, rows.renamedPairs, reading.unverified.size(),
                args.moves ? &found.moves : nullptr});
  const bool unreadMoves = PrintNotes(args, sides, found.moves);
  // Files left without a CRC, or pairs whose bytes could not be compared,
  // make the comparison incomplete, which is trouble as diff reports it.
  // Moved files are still differences.
  if (reading.unread || !reading.unverified.empty() || unreadMoves) return cliexit::kError;
  return rows.differs ? cliexit::kDifferent : cliexit::kOk;
}
