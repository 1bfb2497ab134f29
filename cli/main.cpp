// quorvane-cli: the command-line tool. Everything lives in quorvane_cli_lib.
#include <csignal>

#include "CliMain.h"
#include "CliProgress.h"

int main(int argc, char** argv) {
  // A file-size limit then fails the write (EFBIG) instead of killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  const int status = RunCli(argc, argv);
  cliprogress::EndByStopSignal(status);
  return status;
}
