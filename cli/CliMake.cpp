#include "CliMake.h"

#include "CliExit.h"
#include "CliInput.h"
#include "CliInputReport.h"
#include "CliOutput.h"
#include "CliOutputFile.h"
#include "CliReuse.h"
#include "CliText.h"
#include "RecordWriters.h"
#include "TextHelpers.h"

namespace {

// The input of make: a folder, with what the command line asks of its list.
EarlyExit ResolveFolder(const MakeArgs& args, CliInput& input) {
  std::string message;
  if (!ResolveInput(args.folder, input, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  input.scan = args.scan;
  input.digest = args.digest;
  if (!input.isFolder) {
    PrintError(input.arg + Tr(clitext::kNotAFolder));
    return cliexit::kError;
  }
  if (args.name) {
    input.name = *args.name;
    if (input.name.empty() || input.name.size() > ListFile::kMaxText) {
      PrintError(Tr(clitext::kBadListName));
      return cliexit::kError;
    }
  }
  // The files are read for the digest a record format writes (mtree: SHA-256).
  if (const RecordFormat record = args.format.record; record != RecordFormat::kNone)
    input.digest = record == RecordFormat::kMtree ? DigestKind::kSha256 : DigestKindForFormat(record);
  return EarlyExit::kGoOn;
}

// Where make writes, checked before any file is read. A list on standard
// output is its lines alone: nothing that lives in a file beside the list
// (a digest file) can go with it.
EarlyExit PrepareOutput(const MakeArgs& args, CliOutputFile& out) {
  std::string message;
  if (args.toStdout) {
    out = StdoutOutput(args.format);
    if (args.digest == DigestKind::kNone) return EarlyExit::kGoOn;
    message = Tr(clitext::kDigestNotInStream);
  } else if (PrepareOutputFile(args.output, args.force, out, message)) {
    return EarlyExit::kGoOn;
  }
  PrintError(message);
  return cliexit::kError;
}

// Loads the input, then writes it; the shared tail of make and convert.
int LoadAndSave(CliInput& input, const CliOutputFile& out, bool quiet) {
  {
    ProgressBar bar(!quiet && ProgressBar::StderrIsTerminal());
    LoadInput(input, bar, 0);
  }
  if (input.reuse) {
    // A failure of the list of --reuse stops the walk; it is what to tell.
    (void)input.reuse->Wait();
    if (EarlyExit end = input.reuse->ReportFailure()) return *end;
  }
  if (input.result == Rc::kStopped || cliprogress::StopRequested()) {
    PrintError(input.arg + Tr(clitext::kStopped) + Tr(clitext::kNotWrittenStopped));
    return StoppedExitStatus();
  }
  if (!InputLoaded(input)) {
    PrintError(LoadFailureMessage(input));
    return cliexit::kError;
  }
  std::string message;
  if (!SaveOutputFile(*input.list, out, message)) {
    PrintError(message);
    return cliprogress::StopRequested() ? StoppedExitStatus() : cliexit::kError;
  }
  const bool unreadable = ReportScanIssues(input);
  if (!quiet && ProgressBar::StderrIsTerminal()) {
    PrintNote(TrPluralFormat(clitext::kSaved, static_cast<unsigned long>(input.list->NowN),
                             {out.arg, FormatGrouped64(input.list->NowN), HumanBytes(input.list->TotalSize())}));
  }
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}

}  // namespace

int RunMake(const MakeArgs& args) {
  CliInput input;
  if (EarlyExit end = ResolveFolder(args, input)) return *end;
  CliOutputFile out;
  if (EarlyExit end = PrepareOutput(args, out)) return *end;
  ReuseList reuse;
  if (EarlyExit end = reuse.Start(args.reuse)) return *end;
  input.reuse = reuse.Started() ? &reuse : nullptr;
  const int status = LoadAndSave(input, out, args.quiet);
  if (status == cliexit::kOk || status == cliexit::kUnreadable) ReportReuse(input, args.reuse, args.quiet);
  return status;
}

int RunConvert(const ConvertArgs& args) {
  CliInput input;
  std::string message;
  if (!ResolveInput(args.input, input, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  CliOutputFile out;
  if (!PrepareOutputFile(args.output, args.force, out, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  return LoadAndSave(input, out, args.quiet);
}
