#include "CliOptions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

struct CommandRule {
  const char* name;
  size_t minOperands, maxOperands;
  const char* options;  // the options it takes, each followed by a space
};

const CommandRule kRules[] = {
    {"make", 1, 1, "-o --name --force --quiet "}, {"compare", 2, 2, "--from-a --from-b --all --json --quiet "},
    {"dups", 1, 1, "--by --json --quiet "},       {"show", 1, 1, "--folder --json --quiet "},
    {"convert", 2, 2, "--force --quiet "},
};

const CommandRule* FindRule(std::string_view name) {
  for (const auto& rule : kRules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

// Long spellings of the short options.
std::string Canonical(std::string_view option) {
  if (option == "--output") return "-o";
  if (option == "-f") return "--force";
  if (option == "-q") return "--quiet";
  if (option == "-h") return "--help";
  return std::string(option);
}

bool TakesValue(std::string_view option) {
  return option == "-o" || option == "--name" || option == "--from-a" || option == "--from-b" || option == "--by" ||
         option == "--folder";
}

bool SetValue(const std::string& option, const std::string& value, CliOptions& o, std::string& error) {
  if (option == "-o")
    o.output = value;
  else if (option == "--name")
    o.name = value, o.hasName = true;
  else if (option == "--from-a")
    o.fromA = value, o.hasFromA = true;
  else if (option == "--from-b")
    o.fromB = value, o.hasFromB = true;
  else if (option == "--folder")
    o.folder = value, o.hasFolder = true;
  else if (option == "--by") {
    if (value == "name")
      o.kind = 1;
    else if (value == "content")
      o.kind = 2;
    else {
      error = "--by には name か content を指定して下さい: " + value;
      return false;
    }
  }
  return true;
}

void SetFlag(const std::string& option, CliOptions& o) {
  if (option == "--json")
    o.json = true;
  else if (option == "--all")
    o.all = true;
  else if (option == "--force")
    o.force = true;
  else if (option == "--quiet")
    o.quiet = true;
  else if (option == "--help")
    o.help = true;
  else if (option == "--version")
    o.version = true;
}

bool KnownOption(const std::string& option) {
  static const char* kAll[] = {"-o",     "--name", "--from-a", "--from-b", "--by",   "--folder",
                               "--json", "--all",  "--force",  "--quiet",  "--help", "--version"};
  return std::any_of(std::begin(kAll), std::end(kAll), [&](const char* k) { return option == k; });
}

bool CheckCommand(const CliOptions& o, const std::vector<std::string>& seen, std::string& error) {
  const CommandRule* rule = FindRule(o.command);
  if (!rule) {
    error = "不明なコマンドです: " + o.command;
    return false;
  }
  for (const auto& option : seen) {
    if (option == "--help" || option == "--version") continue;
    if (!std::strstr(rule->options, (option + " ").c_str())) {
      error = o.command + " には " + option + " を使えません。";
      return false;
    }
  }
  if (o.operands.size() < rule->minOperands || o.operands.size() > rule->maxOperands) {
    error = o.command + " の引数の数が正しくありません。";
    return false;
  }
  if (o.command == "make" && o.output.empty()) {
    error = "make には -o で出力するリストファイルを指定して下さい。";
    return false;
  }
  return true;
}

}  // namespace

bool ParseCliOptions(int argc, const char* const* argv, CliOptions& o, std::string& error) {
  std::vector<std::string> seen;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (o.command.empty())
        o.command = arg;
      else
        o.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string value;
    bool inlineValue = false;
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    std::string option = Canonical(arg);
    if (!KnownOption(option)) {
      error = "不明なオプションです: " + arg;
      return false;
    }
    if (TakesValue(option)) {
      if (!inlineValue) {
        if (i + 1 >= argc) {
          error = arg + " の値がありません。";
          return false;
        }
        value = argv[++i];
      }
      if (!SetValue(option, value, o, error)) return false;
    } else if (inlineValue) {
      error = arg + " は値を取りません。";
      return false;
    } else {
      SetFlag(option, o);
    }
    seen.push_back(option);
  }
  if (o.help || o.version) return true;
  if (o.command.empty()) {
    error = "コマンドがありません。";
    return false;
  }
  return CheckCommand(o, seen, error);
}
