// quorvane-cli's command line: help, version and usage errors.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "TempTree.h"

namespace {

// For the overview ("") and each command, in English and in the default locale, --help must exit 0
// with nothing on stderr and give more than five lines. Each line must be at most 80 as Columns
// counts it. A command's text must also be what "help COMMAND" prints.
TEST(CliUsage, OverviewAndCommandHelpFitEightyColumnsInBothLanguages) {
  // The empty entry asks for the overview, so args stay {"--help"}; any other entry goes in front,
  // giving for example {"make", "--help"}.
  const std::vector<std::string> commands = {"", "make", "compare", "dups", "show", "convert"};
  for (const auto& locale : {kEnglish, CliProcess::Options().locale}) {
    for (const auto& command : commands) {
      // Each locale is a list of environment settings; its last one, plus the command, labels any
      // failure in this pass.
      SCOPED_TRACE(locale.back() + " " + command);
      std::vector<std::string> args = {"--help"};
      if (!command.empty()) args.insert(args.begin(), command);
      CliResult r = RunCli(args, InLocale(locale));
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      ASSERT_GT(Lines(r.out).size(), 5u);
      for (const auto& line : Lines(r.out)) EXPECT_LE(Columns(line), 80u) << line;
      // Any '%' left in the text is read as a format mark that was never filled in.
      EXPECT_EQ(r.out.find('%'), std::string::npos) << "a mark was left out";
      if (!command.empty()) {
        EXPECT_NE(r.out.find("quorvane-cli " + command), std::string::npos);
        // Byte-for-byte equality, so "help make" and "make --help" can never drift apart.
        EXPECT_EQ(RunCli({"help", command}, InLocale(locale)).out, r.out);
      }
    }
  }
}

TEST(CliUsage, HelpNamesTheOptionsOfEachCommand) {
  struct Case {
    const char* command;
    std::vector<std::string> texts;
  } cases[] = {
      {"",
       {"make FOLDER -o LIST", "compare A B", "dups LIST|FOLDER", "show LIST|FOLDER", "convert IN OUT", "--quiet",
        "man quorvane-cli", "2 trouble (compare: also unreadable files", "130 or 143"}},
      {"make",
       {"--output=LIST", "--name=NAME", "--force", "--reuse=OLD", "does not notice content", "--one-file-system",
        "--exclude=PATTERN", "exit 130 or 143"}},
      {"compare",
       {"--from-a=FOLDER", "--from-b=FOLDER", "--all", "--json", "--verify", "--reuse=LIST", "-x,", "--exclude",
        "○ identical, × missing", "also when files or folders could not be read"}},
      {"dups", {"--by=name|content", "--no-verify", "--include-empty", "--min-size=N", "時 duplicates exist"}},
      {"show", {"--folder=FOLDER", "--json"}},
      {"convert", {"--force", "exit 130 or 143"}},
  };
  // Each case is looked up in English with the short form -h, and each listed text must appear
  // somewhere in that help.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::string command = c.command;
    // An empty command means plain "-h", the overview; otherwise the command comes first, as in
    // {"dups", "-h"}.
    CliResult r = RunCli(command.empty() ? std::vector<std::string>{"-h"} : std::vector<std::string>{command, "-h"},
                         InLocale(kEnglish));
    for (const auto& text : c.texts) EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
  // With no locale given, RunCli's default options are used, so this overview must come out in
  // Japanese.
  CliResult japanese = RunCli({"--help"});
  EXPECT_NE(japanese.out.find("終了ステータス"), std::string::npos);
  CliResult version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with start position 0 only matches at the front, so this is a starts-with test.
  EXPECT_EQ(version.out.rfind("quorvane-cli ", 0), 0u);
  // -V alone, or after a command such as show, must print the version and not run the command.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-V"}, {"show", "-V"}}) {
    CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, version.out);
  }
  CliResult helpHelp = RunCli({"help", "help"});
  EXPECT_EQ(helpHelp.status, 0);
  // "help help" gives the overview, compared against the default-locale --help output from above.
  EXPECT_EQ(helpHelp.out, japanese.out);
}

TEST(CliUsage, BadCommandLinesExitWithTwoAndAHint) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    const char* help;  // whose help the hint names: the command's, or the overview's ("")
  } cases[] = {
      {"nothing", {}, "コマンドがありません。", ""},
      {"unknown command", {"merge", "a", "b"}, "不明なコマンドです: merge", ""},
      {"unknown option", {"show", "x.lft", "--colour"}, "不明なオプションです: --colour", "show"},
      {"option of another command", {"show", "x.lft", "--all"}, "show には --all を使えません。", "show"},
      {"make without output", {"make", "folder"}, "-o で出力するリストファイルを指定して下さい", "make"},
      {"missing operand", {"compare", "a.lft"}, "compare の引数の数が正しくありません。", "compare"},
      {"extra operand", {"dups", "a.lft", "b.lft"}, "dups の引数の数が正しくありません。", "dups"},
      {"bad kind", {"dups", "a.lft", "--by", "size"}, "--by には name か content を指定して下さい: size", "dups"},
      {"value missing", {"make", "folder", "-o"}, "-o の値がありません。", "make"},
      {"long value missing", {"make", "folder", "-o", "x.lft", "--name"}, "--name の値がありません。", "make"},
      {"unknown short option in a group", {"show", "--json", "-qz", "x.lft"}, "不明なオプションです: -z", "show"},
      {"ambiguous abbreviation", {"compare", "a", "b", "--from=x"}, "--from はあいまいです", "compare"},
      {"value on a flag", {"show", "x.lft", "--json=yes"}, "--json は値を取りません。", "show"},
      {"bad size", {"dups", "a.lft", "--min-size", "12X"}, "--min-size にはバイト数を指定して下さい: 12X", "dups"},
      {"help for an unknown command", {"help", "merge"}, "不明なコマンドです: merge", ""},
  };
  // Every bad command line must exit 2, write nothing to stdout and put both the message and the
  // hint on stderr.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // For example, help "show" gives "quorvane-cli show --help", and "" gives "quorvane-cli
    // --help".
    std::string hint = *c.help ? std::string("quorvane-cli ") + c.help + " --help" : "quorvane-cli --help";
    EXPECT_NE(r.err.find("使い方は " + hint + " を見て下さい。"), std::string::npos) << r.err;
  }
  // The same hint, checked once in English.
  CliResult english = RunCli({"compare", "a.lft"}, InLocale(kEnglish));
  EXPECT_NE(english.err.find("Try 'quorvane-cli compare --help' for more information."), std::string::npos)
      << english.err;
}

TEST(CliUsage, MessagesFollowTheLocaleButOutputForScriptsDoesNot) {
  struct Case {
    const char* name;
    std::vector<std::string> locale;
    const char* typo;
    const char* hint;
  } cases[] = {
      {"English", kEnglish, "unknown command: comapre (did you mean compare?)",
       "Try 'quorvane-cli --help' for more information."},
      {"LANGUAGE=ja", CliProcess::Options().locale, "不明なコマンドです: comapre（compare のことですか？）",
       "使い方は quorvane-cli --help を見て下さい。"},
      {"LANG=ja_JP.UTF-8", kJapaneseLang, "不明なコマンドです: comapre（compare のことですか？）",
       "使い方は quorvane-cli --help を見て下さい。"},
      {"LC_MESSAGES=ja_JP.UTF-8",
       {"LANG=C.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"},
       "不明なコマンドです: comapre",
       "使い方は"},
      {"LC_ALL=C wins over LANG", {"LANG=ja_JP.UTF-8", "LC_ALL=C"}, "unknown command: comapre", "Try"},
  };
  // The misspelled command "comapre" shows which environment variable picks the message language.
  // stderr must start with "quorvane-cli: " and the message; the hint may appear anywhere.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliResult r = RunCli({"comapre", "a", "b"}, InLocale(c.locale));
    EXPECT_EQ(r.status, 2);
    // find(...) == 0 requires the prefix at the very start of stderr. The LC_MESSAGES and LC_ALL
    // cases list only the start of the message, so any suggestion after it is not checked.
    EXPECT_EQ(r.err.find(std::string("quorvane-cli: ") + c.typo), 0u) << r.err;
    EXPECT_NE(r.err.find(c.hint), std::string::npos) << r.err;
  }
  TempTree tree;
  // Two files with the same content and the same third argument give both runs the same tree to
  // scan.
  tree.CreateFile("data/x.txt", "123456789", 1000000000);
  tree.CreateFile("data/y.txt", "123456789", 1000000000);
  CliResult english = RunCli({"dups", tree.Path("data"), "--json"}, InLocale(kEnglish));
  CliResult japanese = RunCli({"dups", tree.Path("data"), "--json"}, InLocale(kJapaneseLang));
  // Only the message language may differ between locales; the --json stream and the exit status
  // must match exactly.
  EXPECT_EQ(english.status, japanese.status);
  EXPECT_EQ(english.out, japanese.out);
  EXPECT_NE(english.out.find("\"summary\""), std::string::npos);
}

TEST(CliUsage, OptionsFollowGetoptHabits) {
  TempTree tree;
  tree.CreateFile("data/x.txt", "123456789");
  CliProcess::Options inTree;
  inTree.cwd = tree.Root();
  // Grouped short options with the value attached to the last one.
  CliResult r = RunCli({"make", "-qfo-dash.lft", "data"}, inTree);
  ASSERT_EQ(r.status, 0) << r.err;
  // Long options abbreviated, with attached values; "--" ends the options.
  r = RunCli({"make", "data", "--out=copy.lft", "--na", "copy", "--qui"}, inTree);
  ASSERT_EQ(r.status, 0) << r.err;
  // After "--", "-dash.lft" is read as an operand even though it starts with a dash; --js
  // abbreviates --json.
  r = RunCli({"show", "--js", "--", "-dash.lft"}, inTree);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"name\": \"x\""), std::string::npos) << r.out;
  // The list written by the second make, through abbreviated options, must open too.
  EXPECT_EQ(RunCli({"show", "copy.lft"}, inTree).status, 0);
}

}  // namespace
