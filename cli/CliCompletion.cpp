/*
 * Generates completion scripts for bash, zsh and fish from the option table (CliOptionSpecs) and
 * the command names. The option lists in the scripts therefore come from the table, not from
 * hand-written text. The zsh and fish descriptions are taken from the help pages: Summary finds an
 * option's line on a page and keeps its first clause, and CommandSummary takes a command's line
 * from the overview page. Each script generator joins fixed shell text with lists built by
 * ValueSpellings and LongOptionsOf, and text placed inside single quotes goes through Quoted.
 * CompletionScript chooses a generator by shell name.
 */
#include "CliCompletion.h"

#include <algorithm>
#include <vector>

#include "CliHelp.h"
#include "CliOptionTable.h"

namespace {

// Compares by name, so only the help command's own name matches.
bool IsHelpCommand(std::string_view command) {
  return command == CommandName(CliCommand::kHelp);
}

// The commands that take operands: all but help.
std::vector<std::string> OperandCommands() {
  std::vector<std::string> commands;
  for (const char* command : CliCommandNames())
    if (!IsHelpCommand(command)) commands.emplace_back(command);
  return commands;
}

// The separator goes only between words: {"a", "b"} with " | " gives "a | b", and an empty list
// gives "".
std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string joined;
  for (const auto& word : words) joined += (joined.empty() ? "" : std::string(separator)) + word;
  return joined;
}

// Every command name, help included, in the order of CliCommandNames, separated by spaces.
std::string CommandNames() {
  std::vector<std::string> names;
  for (const char* command : CliCommandNames()) names.emplace_back(command);
  return Joined(names, " ");
}

// The spellings of the options that take a value: --name and -x.
std::vector<std::string> ValueSpellings(CliValue value, bool all = false) {
  // With all set, value is ignored and every option that takes a value is listed. Options that
  // take no value never appear, and the short spelling comes before the long one.
  std::vector<std::string> spellings;
  for (const auto& spec : CliOptionSpecs()) {
    if (spec.value == CliValue::kNone || (!all && spec.value != value)) continue;
    if (spec.ShortName()) spellings.push_back(std::string("-") + spec.ShortName());
    spellings.push_back(std::string("--") + spec.name);
  }
  return spellings;
}

// The long options command takes; with every = false only its own ones.
std::vector<std::string> LongOptionsOf(std::string_view command, bool every) {
  std::vector<std::string> names;
  for (const auto& spec : CliOptionSpecs()) {
    // An empty commands text marks an option common to every command; every picks only those, and
    // !every picks only the command's own.
    bool common = *spec.commands == '\0';
    if (common == every && spec.TakenBy(command)) names.push_back(std::string("--") + spec.name);
  }
  return names;
}

// text without its spaces at either end.
std::string_view Stripped(std::string_view text) {
  // Only space characters are removed, not tabs; a text of spaces alone gives "".
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

// text without spaces at either end and punctuation at its end.
std::string Trimmed(std::string_view text) {
  std::string_view stripped = Stripped(text);
  // For example "  the list file.  " is stripped to "the list file." and then cut after its last
  // 'e', giving "the list file".
  size_t end = stripped.find_last_not_of(" ;:,.");
  return end == std::string_view::npos ? "" : std::string(stripped.substr(0, end + 1));
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A trailing newline adds no empty last line: "a\n\nb" gives "a", "", "b" and "a\n" gives "a"
  // alone.
  for (size_t at = 0; at < text.size();) {
    size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// text up to the first "; ", ". " or ": " outside parentheses and after its
// first word.
std::string_view FirstClause(std::string_view text) {
  int depth = 0;
  // The search starts at the first space, so punctuation in the first word never ends the clause.
  // A stop needs depth 0 and a following space: "Compare A (e.g. two). Then" gives "Compare A
  // (e.g. two)". Punctuation at the very end is not cut here; Trimmed removes it.
  for (size_t i = text.find(' '); i != std::string_view::npos && i + 1 < text.size(); ++i) {
    depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
    if (depth == 0 && text[i + 1] == ' ' && (text[i] == ';' || text[i] == '.' || text[i] == ':'))
      return text.substr(0, i);
  }
  return text;
}

// The first clause of what command's help page says about --name (the
// overview's for the options of every command), over as many lines as it takes.
std::string Summary(const CliOptionSpec& spec, std::string_view command) {
  // Common options are looked up on the overview page, and so is an option of a command whose name
  // is unknown.
  std::string page =
      CliHelpText(*spec.commands ? CommandOfName(command).value_or(CliCommand::kOverview) : CliCommand::kOverview);
  std::string wanted = std::string("--") + spec.name;
  auto lines = Lines(page);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t at = line.find_first_not_of(' ');
    // Option lines are indented by at least two spaces and start with '-'.
    if (at == std::string_view::npos || at < 2 || line[at] != '-') continue;
    // Skips a short spelling such as "-o, ": in "  -o, --output=LIST" at moves from 2 to 6, where
    // "--output" begins.
    if (line.size() > at + 4 && line[at + 1] != '-' && line[at + 2] == ',') at += 4;
    if (line.substr(at, wanted.size()) != wanted) continue;
    size_t end = at + wanted.size();
    // The name must end at '=' or a space, so an option whose name is a prefix of a longer one
    // does not match the longer one's line.
    if (end < line.size() && line[end] != '=' && line[end] != ' ') continue;
    // The description starts at the first space after the name, which skips a value written as
    // "=LIST".
    size_t gap = line.find(' ', end);
    std::string text(gap == std::string_view::npos ? "" : Stripped(line.substr(gap)));
    // Continuation lines are indented to the description column.
    while (i + 1 < lines.size() && lines[i + 1].find_first_not_of(' ') >= 10 &&
           lines[i + 1].find_first_not_of(' ') != std::string_view::npos) {
      // A blank line gives npos, which passes the >= 10 test; the npos test stops there, so a
      // blank line ends the description.
      text += (text.empty() ? "" : " ") + std::string(Stripped(lines[++i]));
    }
    return Trimmed(FirstClause(text));
  }
  // "" when the page has no line for the option.
  return "";
}

// What the overview says a command does.
std::string CommandSummary(std::string_view command) {
  const std::string page = CliHelpText(CliCommand::kOverview);  // the lines below point into it
  for (std::string_view line : Lines(page)) {
    // A command's line starts with exactly two spaces and its name, and the next character must be
    // a space, so one name never matches a longer name that begins with it.
    if (line.substr(0, 2) != "  " || line.substr(2, command.size()) != command) continue;
    if (line.size() > 2 + command.size() && line[2 + command.size()] != ' ') continue;
    // The summary begins at the first run of two spaces after the indent.
    size_t gap = line.find("  ", 2);
    if (gap != std::string_view::npos) return Trimmed(line.substr(gap));
  }
  return "";
}

// Text between single quotes in bash, zsh and fish scripts: ' written as '\''.
std::string Quoted(std::string_view text) {
  // For example it's becomes 'it'\''s': the quote closes, an escaped quote follows, and the quote
  // reopens.
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string BashScript() {
  // The loop in the script skips each option that takes a value together with the word after it,
  // so an option's value is never taken for the command word; the first other non-option word is
  // the command.
  std::string s =
      "# bash completion for quorvane-cli                          -*- shell-script -*-\n"
      "# SPDX-License-Identifier: MIT\n"
      "# Made by quorvane-cli's build from the program's option table.\n"
      "\n"
      "_quorvane_cli_lists_and_folders()\n"
      "{\n"
      "    local IFS=$'\\n'\n"
      "    compopt -o filenames 2>/dev/null\n"
      "    COMPREPLY=($(compgen -d -- \"$cur\")\n"
      "        $(compgen -f -X '!*.[lL][fF][tT]' -- \"$cur\")\n"
      "        $(compgen -f -X '!*.[lL][fF]' -- \"$cur\"))\n"
      "}\n"
      "\n"
      "_quorvane_cli()\n"
      "{\n"
      "    local cur prev words cword\n"
      "    if declare -F _init_completion >/dev/null; then\n"
      "        _init_completion -s || return\n"
      "    else\n"
      "        cur=${COMP_WORDS[COMP_CWORD]}\n"
      "        prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "        words=(\"${COMP_WORDS[@]}\")\n"
      "        cword=$COMP_CWORD\n"
      "    fi\n"
      "\n"
      "    local commands=\"" +
      CommandNames() +
      "\"\n"
      "    local command=\"\" i\n"
      "    for ((i = 1; i < cword; i++)); do\n"
      "        case ${words[i]} in\n"
      "            " +
      Joined(ValueSpellings(CliValue::kNone, true), " | ") +
      ")\n"
      "                ((i++)) ;;\n"
      "            -*) ;;\n"
      "            *) command=${words[i]}; break ;;\n"
      "        esac\n"
      "    done\n"
      "\n"
      "    case $prev in\n";
  // Adds a case branch for the options whose value is of this kind, and nothing when there are
  // none, so no branch with an empty pattern is written.
  auto valueCase = [&s](CliValue value, const std::string& body) {
    auto spellings = ValueSpellings(value);
    if (!spellings.empty()) s += "        " + Joined(spellings, " | ") + ")\n" + body + "            return ;;\n";
  };
  valueCase(CliValue::kList, "            _quorvane_cli_lists_and_folders\n");
  valueCase(CliValue::kFolder,
            "            local IFS=$'\\n'\n"
            "            compopt -o filenames 2>/dev/null\n"
            "            COMPREPLY=($(compgen -d -- \"$cur\"))\n");
  valueCase(CliValue::kFile,
            "            local IFS=$'\\n'\n"
            "            compopt -o filenames 2>/dev/null\n"
            "            COMPREPLY=($(compgen -f -- \"$cur\"))\n");
  // Each option with a fixed set of words gets its own branch that completes from spec.words.
  for (const auto& spec : CliOptionSpecs()) {
    if (spec.value != CliValue::kWord) continue;
    std::string spelling = std::string("--") + spec.name;
    if (spec.ShortName()) spelling = std::string("-") + spec.ShortName() + " | " + spelling;
    s += "        " + spelling + ")\n            COMPREPLY=($(compgen -W \"" + spec.words +
         "\" -- \"$cur\"))\n            return ;;\n";
  }
  // Free-text values get a branch with no body, so no completions are offered for them.
  valueCase(CliValue::kText, "");
  s += "    esac\n"
       "\n"
       "    local common=\"" +
       Joined(LongOptionsOf("", true), " ") +
       "\"\n"
       "    local options\n"
       "    case $command in\n";
  for (const auto& command : OperandCommands())
    s += "        " + command + ") options=\"" + Joined(LongOptionsOf(command, false), " ") + "\" ;;\n";
  // help completes command names; before any command, a word starting with '-' completes the
  // common options and any other word completes command names.
  s += "        help)\n"
       "            COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
       "            return ;;\n"
       "        \"\")\n"
       "            if [[ $cur == -* ]]; then\n"
       "                COMPREPLY=($(compgen -W \"$common\" -- \"$cur\"))\n"
       "            else\n"
       "                COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
       "            fi\n"
       "            return ;;\n"
       "    esac\n"
       "\n"
       "    if [[ $cur == -* ]]; then\n"
       "        COMPREPLY=($(compgen -W \"$options $common\" -- \"$cur\"))\n"
       "        return\n"
       "    fi\n"
       "    _quorvane_cli_lists_and_folders\n"
       "} &&\n"
       "    complete -F _quorvane_cli quorvane-cli\n"
       "\n"
       "# ex: filetype=sh\n";
  return s;
}

// Text inside the brackets of an _arguments description.
std::string ZshDescription(std::string_view text) {
  // The description sits inside [...] in an _arguments spec, so brackets and backslashes are
  // escaped.
  std::string escaped;
  for (char c : text) {
    if (c == '[' || c == ']' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// One _arguments entry for the option, as command's page words it.
std::string ZshOptionSpec(const CliOptionSpec& spec, std::string_view command) {
  std::string longName = std::string("--") + spec.name;
  bool takesValue = spec.value != CliValue::kNone;
  std::string description = "[" + ZshDescription(Summary(spec, command)) + "]";
  std::string action;
  switch (spec.value) {
    case CliValue::kNone: break;
    case CliValue::kList: action = ":list or folder:_quorvane-cli_lists"; break;
    case CliValue::kFolder: action = ":folder:_files -/"; break;
    case CliValue::kFile: action = ":file:_files"; break;
    case CliValue::kWord: action = std::string(":") + spec.name + ":(" + spec.words + ")"; break;
    case CliValue::kText: action = std::string(":") + spec.name + ": "; break;
  }
  std::string repeat = spec.repeatable ? "*" : "";
  // Without a short name the spec is a single quoted word; a repeatable option gets a leading '*'
  // so it can be given again.
  if (!spec.ShortName()) return Quoted(repeat + longName + (takesValue ? "=" : "") + description + action);
  std::string shortName = std::string("-") + spec.ShortName();
  // The exclusion list stops -x and --name from being offered again once either is given;
  // repeatable options use '*' instead.
  std::string exclusion = spec.repeatable ? "*" : "(" + shortName + " " + longName + ")";
  // The brace group expands to two specs, one per spelling, sharing the exclusion list,
  // description and action.
  return Quoted(exclusion) + "{" + shortName + (takesValue ? "+" : "") + "," + longName + (takesValue ? "=" : "") +
         "}" + Quoted(description + action);
}

std::string ZshScript() {
  std::string s =
      "#compdef quorvane-cli\n"
      "# zsh completion for quorvane-cli\n"
      "# SPDX-License-Identifier: MIT\n"
      "# Made by quorvane-cli's build from the program's option table.\n"
      "\n"
      "_quorvane-cli_lists() {\n"
      "  _files -g '*.(#i)(lft|lf)(-.)'\n"
      "}\n"
      "\n"
      "_quorvane-cli() {\n"
      "  local curcontext=$curcontext state state_descr line ret=1\n"
      "  typeset -A opt_args\n"
      "  local -a common commands\n"
      "  common=(\n";
  // The common options carry the overview's descriptions, since they are given an empty command.
  for (const auto& spec : CliOptionSpecs())
    if (!*spec.commands) s += "    " + ZshOptionSpec(spec, "") + "\n";
  s += "  )\n"
       "  commands=(\n";
  // Each command, help included, with the summary the overview gives it.
  for (const char* command : CliCommandNames())
    s += "    " + Quoted(std::string(command) + ":" + CommandSummary(command)) + "\n";
  s += "  )\n"
       "  _arguments -C -S : $common '1:command:->command' '*::argument:->argument' && ret=0\n"
       "  case $state in\n"
       "    (command)\n"
       "      _describe -t commands command commands && ret=0 ;;\n"
       "    (argument)\n"
       "      curcontext=${curcontext%:*:*}:quorvane-cli-$words[1]:\n"
       "      case $words[1] in\n"
       "        (help)\n"
       "          _arguments -S : $common '1:command:(" +
       CommandNames() + ")' && ret=0 ;;\n";
  // Each operand command completes the common options, its own options with its own page's
  // descriptions, and any number of list or folder operands.
  for (const auto& command : OperandCommands()) {
    s += "        (" + command + ")\n          _arguments -S : $common";
    for (const auto& spec : CliOptionSpecs())
      if (*spec.commands && spec.TakenBy(command)) s += " \\\n            " + ZshOptionSpec(spec, command);
    s += " \\\n            '*:list or folder:_quorvane-cli_lists' && ret=0 ;;\n";
  }
  s += "      esac ;;\n"
       "  esac\n"
       "  return ret\n"
       "}\n"
       "\n"
       "_quorvane-cli \"$@\"\n";
  return s;
}

std::string FishOption(const CliOptionSpec& spec, std::string_view command) {
  std::string line = "complete -c quorvane-cli";
  // The condition limits the option to command lines whose command word is one of spec.commands; a
  // common option has no condition.
  if (*spec.commands) line += " -n " + Quoted("__quorvane_cli_using " + std::string(spec.commands));
  if (spec.ShortName()) line += std::string(" -s ") + spec.ShortName();
  line += std::string(" -l ") + spec.name + " -d " + Quoted(Summary(spec, command));
  switch (spec.value) {
    case CliValue::kNone: break;
    case CliValue::kList: line += " -x -a '(__quorvane_cli_paths lists)'"; break;
    case CliValue::kFolder: line += " -x -a '(__quorvane_cli_paths folders)'"; break;
    case CliValue::kFile: line += " -r -F"; break;
    case CliValue::kWord: line += " -x -a " + Quoted(spec.words); break;
    case CliValue::kText: line += " -x"; break;
  }
  return line + "\n";
}

std::string FishScript() {
  std::string s =
      "# fish completion for quorvane-cli\n"
      "# SPDX-License-Identifier: MIT\n"
      "# Made by quorvane-cli's build from the program's option table.\n"
      "\n"
      "# The command word: the first word that is neither an option nor an\n"
      "# option's value.\n"
      "function __quorvane_cli_command\n"
      "    set -l words (commandline -opc)\n"
      "    set -e words[1]\n"
      "    while set -q words[1]\n"
      "        switch $words[1]\n"
      "            case " +
      Joined(ValueSpellings(CliValue::kNone, true), " ") +
      "\n"
      "                set -e words[1]\n"
      "            case '-*'\n"
      "            case '*'\n"
      "                echo $words[1]\n"
      "                return 0\n"
      "        end\n"
      "        set -e words[1]\n"
      "    end\n"
      "    return 1\n"
      "end\n"
      "\n"
      "function __quorvane_cli_using\n"
      "    set -l command (__quorvane_cli_command)\n"
      "    and contains -- $command $argv\n"
      "end\n"
      "\n"
      "# Folders, and with 'lists' also list files (.lft, .lf), below the word.\n"
      "function __quorvane_cli_paths\n"
      "    for path in (commandline -ct)*\n"
      "        if test -d $path\n"
      "            echo $path/\n"
      "        else if test $argv[1] = lists; and string match -qri -- '\\.lft?$' $path\n"
      "            echo $path\n"
      "        end\n"
      "    end\n"
      "end\n"
      "\n"
      "complete -c quorvane-cli -f\n";
  // Command names are offered only while no command word has been typed.
  for (const char* command : CliCommandNames())
    s += "complete -c quorvane-cli -n 'not __quorvane_cli_command' -a " + std::string(command) + " -d " +
         Quoted(CommandSummary(command)) + "\n";
  s += "complete -c quorvane-cli -n '__quorvane_cli_using help' -a " + Quoted(CommandNames()) + "\n";
  s += "complete -c quorvane-cli -n " + Quoted("__quorvane_cli_using " + Joined(OperandCommands(), " ")) +
       " -a '(__quorvane_cli_paths lists)'\n";
  // An option several commands take gets the summary of the first of them.
  for (const auto& spec : CliOptionSpecs()) {
    std::string_view commands = spec.commands;
    // For an option of a single command, find gives npos and the whole commands text is used; a
    // common option gives "" and is described by the overview.
    s += FishOption(spec, commands.substr(0, commands.find(' ')));
  }
  return s;
}

}  // namespace

std::string CompletionScript(std::string_view shell) {
  if (shell == "bash") return BashScript();
  if (shell == "zsh") return ZshScript();
  if (shell == "fish") return FishScript();
  // Any other shell name gives an empty script.
  return "";
}
