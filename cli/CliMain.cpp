#include "CliMain.h"

#include <cstdio>
#include <new>
#include <string>

#include "CliCompare.h"
#include "CliDups.h"
#include "CliExit.h"
#include "CliHelp.h"
#include "CliInput.h"
#include "CliLocale.h"
#include "CliMake.h"
#include "CliOptions.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliShow.h"
#include "CliText.h"
#include "ListException.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

namespace {

int Dispatch(const CliOptions& o) {
  if (o.command == "make") return RunMake(o);
  if (o.command == "compare") return RunCompare(o);
  if (o.command == "dups") return RunDups(o);
  if (o.command == "show") return RunShow(o);
  return RunConvert(o);
}

// The error report of the desktop program, on standard error.
void ReportException(const XListFile& x) {
  std::string report = std::string(Tr(clitext::kBugReport)) + "Class Name : " + x.className +
                       "\nFunction Name : " + x.functionName + "\nIndex : " + std::to_string(x.index) +
                       "\nMessage : " + x.message;
  PrintError(report);
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  SetUpMessageLanguage();
  CliOptions options;
  std::string error;
  if (!ParseCliOptions(argc, argv, options, error)) {
    PrintError(error);
    PrintNote(SeeHelpHint(options.command));
    return cliexit::kError;
  }
  if (options.help) {
    OutLine(CliHelpText(options.command));
    return FlushOutput() ? cliexit::kOk : cliexit::kError;
  }
  if (options.version) {
    OutLine(std::string("quorvane-cli ") + QUORVANE_VERSION);
    return FlushOutput() ? cliexit::kOk : cliexit::kError;
  }
  cliprogress::InstallStopHandlers();
  int status;
  try {
    status = Dispatch(options);
  } catch (const XListFile& x) {
    ReportException(x);
    status = cliexit::kError;
  } catch (const std::bad_alloc&) {
    PrintError(Tr(clitext::kNoMemory));
    status = cliexit::kError;
  } catch (...) {
    PrintError(Tr(clitext::kException));
    status = cliexit::kError;
  }
  if (!FlushOutput()) {
    // A write a stop request cut short: the program ends by the signal.
    if (cliprogress::StopRequested()) return StoppedExitStatus();
    PrintError(Tr(clitext::kOutputFailed));
    return cliexit::kError;
  }
  return status;
}
