// quorvane-cli-completion SHELL FILE: writes the completion script of
// quorvane-cli for SHELL (bash, zsh, fish) to FILE. Run by the build.
#include <cstdio>
#include <fstream>
#include <string>

#include "CliCompletion.h"

int main(int argc, char** argv) {
  std::string script = argc == 3 ? CompletionScript(argv[1]) : "";
  if (script.empty()) {
    std::fprintf(stderr, "usage: quorvane-cli-completion bash|zsh|fish FILE\n");
    return 2;
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << script;
  file.close();
  if (!file) {
    std::fprintf(stderr, "quorvane-cli-completion: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
