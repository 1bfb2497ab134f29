// quorvane-cli: the command-line tool. Everything lives in quorvane_cli_lib.
#include "CliMain.h"

int main(int argc, char** argv) {
  return RunCli(argc, argv);
}
