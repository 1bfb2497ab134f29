#include "CliMain.h"

#include <cstdio>
#include <new>
#include <string>

#include "CliCommandArgs.h"
#include "CliCompare.h"
#include "CliDups.h"
#include "CliExit.h"
#include "CliHelp.h"
#include "CliLocale.h"
#include "CliMake.h"
#include "CliOutput.h"
#include "CliParse.h"
#include "CliProgress.h"
#include "CliShow.h"
#include "CliText.h"
#include "ErrorReport.h"
#include "ListException.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

namespace {

// Runs the command with its own options.
int RunCommand(const LowArgs& args) {
  switch (args.command) {
    case CliCommand::kMake: return RunMake(MakeArgsOf(args));
    case CliCommand::kCompare: return RunCompare(CompareArgsOf(args));
    case CliCommand::kDups: return RunDups(DupsArgsOf(args));
    case CliCommand::kShow: return RunShow(ShowArgsOf(args));
    case CliCommand::kConvert: return RunConvert(ConvertArgsOf(args));
    case CliCommand::kOverview:
    case CliCommand::kHelp: break;  // the parser left these to --help and --version
  }
  return cliexit::kError;
}

// Runs the command; whatever it raises is told on standard error.
int RunGuarded(const LowArgs& args) {
  try {
    return RunCommand(args);
  } catch (const XListFile& x) {
    // The error report of the desktop program.
    PrintError(ComposeErrorReport(x, Tr(clitext::kBugReport)));
  } catch (const std::bad_alloc&) {
    PrintError(Tr(clitext::kNoMemory));
  } catch (...) {
    PrintError(Tr(clitext::kException));
  }
  return cliexit::kError;
}

// Prints a line of --help or --version.
int PrintInfo(const std::string& line) {
  OutLine(line);
  return FlushOutput() ? cliexit::kOk : cliexit::kError;
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  SetUpMessageLanguage();
  LowArgs args;
  std::string error;
  if (!ParseCommandLine(argc, argv, args, error)) {
    PrintError(error);
    PrintNote(SeeHelpHint(args.command));
    return cliexit::kError;
  }
  if (args.help) return PrintInfo(CliHelpText(args.command));
  if (args.version) return PrintInfo(std::string("quorvane-cli ") + QUORVANE_VERSION);
  cliprogress::InstallStopHandlers();
  const int status = RunGuarded(args);
  if (!FlushOutput()) {
    // A write a stop request cut short: the program ends by the signal.
    if (cliprogress::StopRequested()) return StoppedExitStatus();
    PrintError(Tr(clitext::kOutputFailed));
    return cliexit::kError;
  }
  return status;
}
