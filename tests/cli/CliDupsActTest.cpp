// quorvane-cli dups with several roots, a plan and actions on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

// The first line of a --json stream: its header, which names a plan's or an
// action's kind beside the format.
std::optional<JsonValue> Header(const std::string& out) {
  // Only the first line is parsed; with no line feed at all, find gives npos and substr takes the
  // whole output.
  return JsonReader::Parse(out.substr(0, out.find('\n')));
}

// lstat describes the name itself, not the target of a symbolic link; st starts zeroed, so a path
// that cannot be read gives inode 0.
ino_t Inode(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_ino;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs with the locale named by kEnglish, so the assertions can match the English texts.
CliResult RunEnglish(const std::vector<std::string>& args) {
  return RunCli(args, InLocale(kEnglish));
}

TEST(CliDupsAct, PlanNamesWhatStaysUnderTheFirstRootAndChangesNothing) {
  TempTree tree;
  tree.CreateFile("b/copy.txt", "same content", 2000);
  tree.CreateFile("a/deep/orig.txt", "same content", 1000);
  // Four files of one size: their CRCs are read, each beneath its root.
  tree.CreateFile("a/other.bin", "abcdefghijkl");
  tree.CreateFile("b/other2.bin", "abcdefghijkl");
  // With a first, the kept copy is a/deep/orig.txt, though it lies deeper than b/copy.txt and is
  // older by its time.
  CliResult r = RunEnglish({"dups", tree.Path("a"), tree.Path("b"), "--plan"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "  keep  " + tree.Path("a/deep/orig.txt") + "\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "  duplicate  " + tree.Path("b/copy.txt") + "\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "--link and --remove cannot be undone")) << r.out;
  // The other order of roots keeps the other copy.
  r = RunEnglish({"dups", tree.Path("b"), tree.Path("a"), "--plan=json", "--link"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines.has_value()) << r.out;
  ASSERT_EQ(lines->size(), 3u);  // two groups and the summary, after the header
  const auto head = Header(r.out);
  ASSERT_TRUE(head.has_value()) << r.out;
  EXPECT_TRUE((*head)["plan"].boolean);
  EXPECT_EQ((*head)["action"].text, "link");
  EXPECT_FALSE((*head)["undoable"].boolean);
  // Groups 0 and 1 precede the summary; in each, the kept member comes first and belongs to root
  // 0, which is now b.
  for (size_t g = 0; g <= 1; ++g) {
    const JsonValue& members = (*lines)[g]["members"];
    ASSERT_EQ(members.items.size(), 2u);
    EXPECT_EQ(members.items[0]["role"].text, "keep");
    EXPECT_EQ(members.items[0]["root"].integer, 0);
    EXPECT_EQ(members.items[1]["role"].text, "act");
  }
  // Two groups of two each leave one file to link: 2 files.
  EXPECT_EQ((*lines)[2]["summary"]["files"].integer, 2);
  // A plan changes nothing: the content is intact and the two names are still separate files.
  EXPECT_EQ(ReadBytes(tree.Path("a/deep/orig.txt")), "same content");
  EXPECT_NE(Inode(tree.Path("a/deep/orig.txt")), Inode(tree.Path("b/copy.txt")));
}

// Names are arbitrary bytes: the script quotes each one for the shell.
TEST(CliDupsAct, ShellPlanRunsAsWrittenWhateverTheNames) {
  TempTree tree;
  const std::vector<std::string> names = {"a-kept",           "it's",           "new\nline",   "$(touch pwned)",
                                          "sp ace; rm -rf x", "\xff\xfe bytes", "back\\slash", "-dash"};
  for (const std::string& name : names) tree.CreateFile("d/" + name, "one content");
  tree.CreateFile("d/x", "keep me");  // what an unquoted rm -rf x would take
  CliResult r = RunEnglish({"dups", tree.Path("d"), "--plan=sh", "--link"});
  ASSERT_EQ(r.status, 0) << r.err;
  WriteBytes(tree.Path("plan.sh"), r.out);
  // The script runs from the tree's root and must end with status 0.
  ASSERT_EQ(std::system(("cd " + tree.Root() + " && sh plan.sh >/dev/null 2>&1").c_str()), 0);
  // pwned exists only if the $(touch pwned) name had run as a command substitution.
  EXPECT_FALSE(Exists(tree.Path("pwned")));
  EXPECT_EQ(ReadBytes(tree.Path("d/x")), "keep me");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(tree.Path("d/" + name)), "one content");
    // Each name is now a hard link to the one file d/a-kept names.
    EXPECT_EQ(Inode(tree.Path("d/" + name)), Inode(tree.Path("d/a-kept")));
  }
  // Eight names plus d/x: the script neither removed an entry nor left another behind in d.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Path("d")), {}),
            static_cast<long>(names.size()) + 1);
}

// Each case starts from three files d/a, d/b and d/c with the same content and the same time.
TEST(CliDupsAct, ActionsReportEachFileTheSummaryAndTheirExitStatus) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int status;
    const char* output;  // a part of standard output or error
    int linksAfter;      // names of the kept file afterwards
  } cases[] = {
      {"link", {"--link"}, 0, "Done: 2 files", 3},
      {"dry run", {"--link", "--dry-run"}, 0, "Dry run, nothing changed: 2 files would be done", 1},
      {"remove needs its confirmation", {"--remove"}, 2, "--confirm-remove", 1},
      {"CRC only: plan only", {"--link", "--no-verify"}, 5, "not compared in this run", 1},
      {"rules that leave several", {"--link", "--keep=oldest"}, 5, "leave 3 files to keep", 1},
      {"a pattern picks the kept file", {"--link", "--keep=path:*/b"}, 0, "linked: ", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    for (const char* name : {"a", "b", "c"}) tree.CreateFile(std::string("d/") + name, "dup", 1000);
    std::vector<std::string> args = {"dups", tree.Path("d")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliResult r = RunEnglish(args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_TRUE(Has(r.out + r.err, c.output)) << r.out << r.err;
    struct stat st {};
    lstat(tree.Path("d/a").c_str(), &st);
    // d/a has three names once all three are one file, and one when nothing was changed.
    EXPECT_EQ(st.st_nlink, static_cast<nlink_t>(c.linksAfter));
  }
  // Another name of the kept file is skipped: some done, some skipped.
  TempTree tree;
  tree.CreateFile("d/a", "dup", 1000);
  tree.CreateFile("d/b", "dup", 1000);
  // d/h is a second name of d/a; with --hard-links it is listed, and as the same file as the kept
  // d/a it is skipped.
  link(tree.Path("d/a").c_str(), tree.Path("d/h").c_str());
  tree.CreateFile("e/x", "other", 1000);
  tree.CreateFile("e/y", "other", 1000);
  CliResult r = RunEnglish({"dups", tree.Path("d"), tree.Path("e"), "--remove", "--confirm-remove", "--hard-links"});
  // Status 4 goes with a run in which some files were done and some skipped.
  EXPECT_EQ(r.status, 4) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "removed: " + tree.Path("d/b"))) << r.out;
  EXPECT_TRUE(Has(r.out, "skipped: " + tree.Path("d/h") + ": already one file")) << r.out;
  // In each group one file stays and the other goes: d/a and e/x remain, e/y is removed.
  EXPECT_TRUE(Exists(tree.Path("d/a")) && Exists(tree.Path("e/x")) && !Exists(tree.Path("e/y")));
}

// A list file's groups rest on CRCs until --base lets their bytes be read.
TEST(CliDupsAct, ListFilesAreActedOnOnlyWithTheirFilesReadNow) {
  TempTree tree;
  tree.CreateFile("d/a", "listed twice", 1000);
  tree.CreateFile("d/b", "listed twice", 1000);
  ASSERT_EQ(RunEnglish({"make", tree.Path("d"), "-o", tree.Path("d.lft"), "--quiet"}).status, 0);
  // From the list alone the group rests on CRCs: status 5, as with --no-verify.
  CliResult r = RunEnglish({"dups", tree.Path("d.lft"), "--link"});
  EXPECT_EQ(r.status, 5) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "not compared in this run")) << r.out;
  // --base lets the listed names be read in d, so their bytes are compared and the link is made.
  r = RunEnglish({"dups", tree.Path("d.lft"), "--base", tree.Path("d"), "--link"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Inode(tree.Path("d/a")), Inode(tree.Path("d/b")));
}

TEST(CliDupsAct, TrashGoesToTheTrashOfTheFilesVolume) {
  TempTree tree;
  tree.CreateFile("d/a-keep", "trash me", 1000);
  tree.CreateFile("d/copy", "trash me", 1000);
  tree.CreateDir("home/.local/share");
  // GIO finds the user's trash through these.
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", tree.Path("home").c_str(), 1);
  setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
  // With --json, the first line after the header reports the one file acted on.
  CliResult r = RunEnglish({"dups", tree.Path("d"), "--trash", "--json"});
  setenv("HOME", oldHome.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  auto lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines.has_value()) << r.out;
  const auto head = Header(r.out);
  ASSERT_TRUE(head.has_value()) << r.out;
  // Trash can be undone, unlike link in the plan test.
  EXPECT_TRUE((*head)["undoable"].boolean);
  EXPECT_TRUE((*lines)[0]["done"].boolean);
  EXPECT_EQ((*lines)[0]["path"].text, tree.Path("d/copy"));
  EXPECT_FALSE(Exists(tree.Path("d/copy")));
  // The file keeps its base name in the trash, and its .trashinfo records where it came from.
  EXPECT_EQ(ReadBytes(tree.Path("home/.local/share/Trash/files/copy")), "trash me");
  EXPECT_TRUE(Has(ReadBytes(tree.Path("home/.local/share/Trash/info/copy.trashinfo")), "Path=")) << r.out;
}

TEST(CliDupsAct, SpeaksJapaneseAndHonoursMaxSize) {
  TempTree tree;
  tree.CreateFile("d/s1", "small");
  tree.CreateFile("d/s2", "small");
  tree.CreateFile("d/b1", std::string(100, 'b'));
  tree.CreateFile("d/b2", std::string(100, 'b'));
  // No locale is given, and the texts expected are the Japanese ones; 5-byte s1 and s2 are within
  // --max-size=50, while the 100-byte pair is not, so 1 file would be done.
  CliResult r = RunCli({"dups", tree.Path("d"), "--max-size=50", "--link", "--dry-run"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "試行（何も変えていません）: 1 ファイルを処理し")) << r.out;
  // --remove without --confirm-remove is refused with status 2, as in English.
  r = RunCli({"dups", tree.Path("d"), "--remove"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, "--confirm-remove を付けて下さい")) << r.err;
}

// Each count of a plan or an action takes the plural form of its own
// number, in English and Japanese; the Japanese texts stay as they were.
TEST(CliDupsAct, CountsTakeThePluralFormOfTheirNumber) {
  // one holds a group of two 3-byte files: 1 file to act on, 3 B; two holds groups of three and
  // two: 2 + 1 = 3 files, 3 × 2 + 2 = 8 B.
  TempTree tree;
  tree.CreateFile("one/a", "abc", 1000);
  tree.CreateFile("one/b", "abc", 1000);
  for (const char* name : {"a", "b", "c"}) tree.CreateFile(std::string("two/") + name, "abc", 1000);
  tree.CreateFile("two/x", "xy", 1000);
  tree.CreateFile("two/y", "xy", 1000);
  const std::string one = tree.Path("one"), two = tree.Path("two");
  struct Case {
    std::vector<std::string> args;
    const char* english;
    const char* japanese;
  } cases[] = {
      {{"dups", one, "--plan", "--link"},
       "Plan: 1 group; 1 file to act on (3 B); 0 groups not acted on. Nothing was changed.",
       "計画: 1 グループ、処理するファイル 1 個（3 B）、処理しないグループ 0 個。何も変えていません。"},
      {{"dups", two, "--plan", "--link"},
       "Plan: 2 groups; 3 files to act on (8 B); 0 groups not acted on. Nothing was changed.",
       "計画: 2 グループ、処理するファイル 3 個（8 B）、処理しないグループ 0 個。何も変えていません。"},
      {{"dups", two, "--plan", "--link", "--keep=oldest"},
       "Plan: 2 groups; 0 files to act on (0 B); 2 groups not acted on. Nothing was changed.",
       "計画: 2 グループ、処理するファイル 0 個（0 B）、処理しないグループ 2 個。何も変えていません。"},
      {{"dups", two, "--plan", "--link", "--keep=oldest"},
       "(not acted on: the keep rules leave 3 files to keep)",
       "残す規則に合うファイルが 3 個あります"},
      {{"dups", one, "--link", "--dry-run"},
       "Dry run, nothing changed: 1 file would be done, 3 B freed; skipped: 0.",
       "試行（何も変えていません）: 1 ファイルを処理し、3 B 空きます。飛ばすファイル: 0。"},
      {{"dups", two, "--link", "--dry-run"},
       "Dry run, nothing changed: 3 files would be done, 8 B freed; skipped: 0.",
       "試行（何も変えていません）: 3 ファイルを処理し、8 B 空きます。飛ばすファイル: 0。"},
  };
  for (const Case& c : cases) {
    // The trace names the root, the first option and the last option of the case.
    SCOPED_TRACE(c.args[1] + " " + c.args[2] + " " + c.args.back());
    CliResult r = RunEnglish(c.args);
    EXPECT_TRUE(Has(r.out, c.english)) << r.out;
    // The same arguments again in Japanese; plans and dry runs leave the trees as they were.
    r = RunCli(c.args, InLocale(kJapaneseLang));
    EXPECT_TRUE(Has(r.out, c.japanese)) << r.out;
  }
  // Real runs come last, after every plan and dry run has read the unchanged trees; each tree is
  // acted on once.
  CliResult r = RunEnglish({"dups", one, "--link"});
  EXPECT_TRUE(Has(r.out, "Done: 1 file, 3 B freed; skipped: 0.")) << r.out;
  r = RunCli({"dups", two, "--link"}, InLocale(kJapaneseLang));
  EXPECT_TRUE(Has(r.out, "完了: 3 ファイル、8 B 空きました。飛ばしたファイル: 0。")) << r.out;
}

}  // namespace
