#include "CliMake.h"

#include "CliExit.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "CliOutputFile.h"
#include "CliText.h"
#include "CodePage.h"
#include "ListFormats.h"
#include "RecordWriters.h"
#include "TextHelpers.h"

namespace {

// A list on standard output is its lines alone: nothing that lives in a
// file beside the list can go with it. False with message set when the
// command line asks for such a file (a digest file is refused here with
// clitext::kDigestNotInStream).
bool StreamCanCarry(const CliOptions& o, std::string& message) {
  if (o.digest.empty()) return true;
  message = Tr(clitext::kDigestNotInStream);
  return false;
}

// Loads the input, then writes it; the shared tail of make and convert.
int LoadAndSave(CliInput& input, const CliOutputFile& out, bool quiet) {
  {
    ProgressBar bar(!quiet && ProgressBar::StderrIsTerminal());
    LoadInput(input, bar, 0);
  }
  if (input.reuse) {
    // A failure of the list of --reuse stops the walk; it is what to tell.
    input.reuse->Wait();
    if (int status = input.reuse->ReportFailure(); status >= 0) return status;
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
  bool unreadable = ReportScanIssues(input);
  if (!quiet && ProgressBar::StderrIsTerminal()) {
    PrintNote(TrPluralFormat(clitext::kSaved, static_cast<unsigned long>(input.list->NowN),
                             {out.arg, FormatGrouped64(input.list->NowN), HumanBytes(input.list->TotalSize())}));
  }
  return unreadable ? cliexit::kUnreadable : cliexit::kOk;
}

}  // namespace

int RunMake(const CliOptions& o) {
  CliInput input;
  std::string message;
  if (!ResolveInput(o.operands[0], input, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  input.scan = ScanOptionsOf(o);
  if (!o.digest.empty()) DigestKindOfName(o.digest, input.digest);
  if (!input.isFolder) {
    PrintError(input.arg + Tr(clitext::kNotAFolder));
    return cliexit::kError;
  }
  if (o.hasName) {
    input.name = CodePage::NativeToInternal(o.name);
    if (input.name.empty() || input.name.size() > ListFile::kMaxText) {
      PrintError(Tr(clitext::kBadListName));
      return cliexit::kError;
    }
  }
  CliOutputFile out;
  if (o.output == "-") out = StdoutOutput(o.format != 0 ? o.format : format::kListTable);
  if (!o.recordFormat.empty()) {
    // The files are read for the digest the format writes (mtree: SHA-256).
    RecordFormat record = RecordFormat::kNone;
    RecordFormatOfName(o.recordFormat, record);
    input.digest = record == RecordFormat::kMtree ? DigestKind::kSha256 : DigestKindForFormat(record);
    out.recordFormat = o.recordFormat;
  }
  if (out.toStdout ? !StreamCanCarry(o, message) : !PrepareOutputFile(o.output, o.force, out, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  ReuseList reuse;
  if (int status = reuse.Start(o); status >= 0) return status;
  input.reuse = o.hasReuse ? &reuse : nullptr;
  int status = LoadAndSave(input, out, o.quiet);
  if (status == cliexit::kOk || status == cliexit::kUnreadable) ReportReuse(input, o);
  return status;
}

int RunConvert(const CliOptions& o) {
  CliInput input;
  std::string message;
  if (!ResolveInput(o.operands[0], input, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  CliOutputFile out;
  if (!PrepareOutputFile(o.operands[1], o.force, out, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  return LoadAndSave(input, out, o.quiet);
}
