// quorvane-cli's command line: help, version and usage errors.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "TempTree.h"

namespace {

TEST(CliUsage, HelpDescribesEveryCommandOptionAndExitStatus) {
  CliResult r = RunCli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* text : {"make FOLDER -o", "compare A B", "--from-a", "--from-b", "--all", "dups LIST|FOLDER",
                           "--by name|content", "show LIST", "--folder", "convert IN OUT", "--json", "--force",
                           "--quiet", "終了ステータス", "\"missing_fields\"", "\"duplicated\"", "\"mtime\"", "130"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(RunCli({"compare", "-h"}).out, r.out);
  r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("quorvane-cli ", 0), 0u);
}

TEST(CliUsage, BadCommandLinesExitWithTwoAndAHint) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"nothing", {}, "コマンドがありません。"},
      {"unknown command", {"merge", "a", "b"}, "不明なコマンドです: merge"},
      {"unknown option", {"show", "x.lft", "--colour"}, "不明なオプションです: --colour"},
      {"option of another command", {"show", "x.lft", "--all"}, "show には --all を使えません。"},
      {"make without output", {"make", "folder"}, "-o で出力するリストファイルを指定して下さい"},
      {"missing operand", {"compare", "a.lft"}, "compare の引数の数が正しくありません。"},
      {"extra operand", {"dups", "a.lft", "b.lft"}, "dups の引数の数が正しくありません。"},
      {"bad kind", {"dups", "a.lft", "--by", "size"}, "--by には name か content を指定して下さい: size"},
      {"value missing", {"make", "folder", "-o"}, "-o の値がありません。"},
      {"long value missing", {"make", "folder", "-o", "x.lft", "--name"}, "--name の値がありません。"},
      {"unknown short option in a group", {"show", "--json", "-qz", "x.lft"}, "不明なオプションです: -z"},
      {"ambiguous abbreviation", {"compare", "a", "b", "--from=x"}, "--from はあいまいです"},
      {"value on a flag", {"show", "x.lft", "--json=yes"}, "--json は値を取りません。"},
      {"bad size", {"dups", "a.lft", "--min-size", "12X"}, "--min-size にはバイト数を指定して下さい: 12X"},
      {"help for an unknown command", {"help", "merge"}, "不明なコマンドです: merge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quorvane-cli --help"), std::string::npos);
  }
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
  r = RunCli({"show", "--js", "--", "-dash.lft"}, inTree);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"name\": \"x\""), std::string::npos) << r.out;
  EXPECT_EQ(RunCli({"show", "copy.lft"}, inTree).status, 0);
}

}  // namespace
