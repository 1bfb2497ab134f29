// quorvane-cli compare: folders and list files, whole and partial
// comparison, text and JSON output, exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

// Every file gets the same fixed time unless a test adds a second on purpose, so only the intended
// difference shows.
constexpr time_t kTime = 1000000000;

// Two folders with one file of each comparison outcome.
void MakeDifferingTrees(const TempTree& tree) {
  // Each pair gives one outcome. same.txt is identical. size.txt is 2 bytes against 3, giving 小
  // and 大. crc.txt has equal size and time but other bytes, giving Ｃ. old.txt is one second older
  // in a, giving 古 and 新. onlya.txt and sub/onlyb.txt exist on one side only.
  tree.CreateFile("a/same.txt", "same", kTime);
  tree.CreateFile("a/size.txt", "12", kTime);
  tree.CreateFile("a/crc.txt", "abc", kTime);
  tree.CreateFile("a/old.txt", "t", kTime);
  tree.CreateFile("a/onlya.txt", "a", kTime);
  tree.CreateFile("b/same.txt", "same", kTime);
  tree.CreateFile("b/size.txt", "123", kTime);
  tree.CreateFile("b/crc.txt", "abd", kTime);
  tree.CreateFile("b/old.txt", "t", kTime + 1);
  tree.CreateFile("b/sub/onlyb.txt", "b", kTime);
}

TEST(CliCompare, IdenticalFoldersMatchWithExitZero) {
  TempTree tree;
  for (const char* side : {"a", "b"}) {
    tree.CreateFile(std::string(side) + "/x.txt", "x", kTime);
    tree.CreateFile(std::string(side) + "/日本語/y.txt", "yy", kTime);
  }
  // Without --all only differing rows are printed, so identical trees give just the identical
  // count and each side's mark tallies.
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "一致数：2\n"
            "a: ○ 2 新 0 古 0 Ｃ 0 大 0 小 0 × 0\n"
            "b: ○ 2 新 0 古 0 Ｃ 0 大 0 小 0 × 0\n");
  EXPECT_EQ(r.err, "");

  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--all"});
  EXPECT_EQ(r.status, 0);
  // With --all the identical pairs are listed too, ○ on both sides, before the summary line.
  EXPECT_EQ(Lines(r.out)[0], "○ ○ x.txt");
  EXPECT_EQ(Lines(r.out)[1], "○ ○ 日本語/y.txt");
  EXPECT_EQ(Lines(r.out)[2], "一致数：2");
}

TEST(CliCompare, PrintsOneLineWithBothMarksPerDifferingPath) {
  TempTree tree;
  MakeDifferingTrees(tree);
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b")});
  // Status 1 means differences were found, as with diff.
  EXPECT_EQ(r.status, 1) << r.err;
  // Each row is a's mark, then b's, with "-" for a side lacking the file. A folder's files come
  // before its subfolders. a's tallies add up to its five files: ○1, 古1, Ｃ1, 小1, ×1.
  EXPECT_EQ(r.out,
            "Ｃ Ｃ crc.txt\n"
            "古 新 old.txt\n"
            "× - onlya.txt\n"
            "小 大 size.txt\n"
            "- × sub/onlyb.txt\n"
            "一致数：1\n"
            "a: ○ 1 新 0 古 1 Ｃ 1 大 0 小 1 × 1\n"
            "b: ○ 1 新 1 古 0 Ｃ 1 大 1 小 0 × 1\n");
  EXPECT_EQ(r.err, "");
  r = RunCli({"compare", tree.Path("a"), tree.Path("b")}, InLocale(kEnglish));
  EXPECT_EQ(Lines(r.out)[5], "Identical: 1");
}

TEST(CliCompare, NamesDifferingOnlyInCaseMeetTheirOwnPartnersAsForDiff) {
  TempTree tree;
  for (const char* side : {"A", "B"}) {
    const std::string s = side;
    tree.CreateFile(s + "/x.h", "1", kTime);
    tree.CreateFile(s + "/X.h", "22", kTime);
    tree.CreateFile(s + "/Dir/f", "333", kTime);
    tree.CreateFile(s + "/dir/f", "4444", kTime);
    tree.CreateFile(s + "/dir/sub/g", "5", kTime);
  }
  // diff -rq is the reference. On a case-sensitive file system it reports nothing here, so compare
  // must pair x.h with x.h, X.h with X.h, and Dir with Dir.
  const std::string diff = "diff -rq '" + tree.Path("A") + "' '" + tree.Path("B") + "'";
  FILE* pipe = popen(diff.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[512];
  std::string diffOut;
  while (fgets(line, sizeof line, pipe)) diffOut += line;
  // pclose returning 0 means diff ran and found no difference.
  ASSERT_EQ(pclose(pipe), 0) << diffOut;
  EXPECT_EQ(diffOut, "");

  CliResult r = RunCli({"compare", tree.Path("A"), tree.Path("B")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out,
            "一致数：5\n"
            "a: ○ 5 新 0 古 0 Ｃ 0 大 0 小 0 × 0\n"
            "b: ○ 5 新 0 古 0 Ｃ 0 大 0 小 0 × 0\n");
}

// A file renamed only in case (and a folder too) still meets its partner,
// as lists from disks that ignore case need, but on Linux the trees differ,
// as diff -rq says: the pair is a difference of name unless case is ignored.
TEST(CliCompare, ARenameOnlyInCaseIsADifferenceOfName) {
  TempTree tree;
  tree.CreateFile("A/Foo.txt", "foo", kTime);
  tree.CreateFile("B/foo.txt", "foo", kTime);
  tree.CreateFile("A/Docs/r.txt", "r", kTime);
  tree.CreateFile("B/docs/r.txt", "r", kTime + 1);
  for (const char* side : {"A", "B"}) tree.CreateFile(std::string(side) + "/same.txt", "s", kTime);
  const std::string diff = "diff -rq '" + tree.Path("A") + "' '" + tree.Path("B") + "' >/dev/null";
  // diff exits nonzero because Foo.txt and foo.txt are different names here.
  EXPECT_NE(std::system(diff.c_str()), 0);

  CliResult r = RunCli({"compare", tree.Path("A"), tree.Path("B")});
  EXPECT_EQ(r.status, 1) << r.err;
  // The case-only renames still pair up and are printed as "a -> b", so Foo.txt appears though its
  // content matches. The identical count of 1 is same.txt, while a's ○ tally of 2 includes
  // Foo.txt. The last line counts the paths that differ only in case.
  EXPECT_EQ(r.out,
            "○ ○ Foo.txt -> foo.txt\n"
            "古 新 Docs/r.txt -> docs/r.txt\n"
            "一致数：1\n"
            "a: ○ 2 新 0 古 1 Ｃ 0 大 0 小 0 × 0\n"
            "b: ○ 2 新 1 古 0 Ｃ 0 大 0 小 0 × 0\n"
            "英字の大文字と小文字だけが違うパス: 2\n");

  // -0 prints both spellings of each renamed pair, each ended by NUL. 8 + 8 + 11 + 11 bytes make
  // the 38 the literal needs, since it holds embedded NULs.
  r = RunCli({"compare", tree.Path("A"), tree.Path("B"), "-0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string("Foo.txt\0foo.txt\0Docs/r.txt\0docs/r.txt\0", 38));

  r = RunCli({"compare", tree.Path("A"), tree.Path("B"), "--json"});
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> rows = Lines(r.out);  // the header, two rows, the summary
  ASSERT_EQ(rows.size(), 4u) << r.out;
  // A renamed pair keeps status "same" and adds path_b and name_differs.
  EXPECT_NE(rows[1].find(R"("path": "Foo.txt", "mark": "○", "status": "same", "path_b": "foo.txt", "name_differs": true)"),
            std::string::npos)
      << rows[1];
  EXPECT_NE(rows[3].find(R"("identical": 1,)"), std::string::npos) << rows[3];
  EXPECT_NE(rows[3].find(R"("name_differs": 2)"), std::string::npos) << rows[3];

  // --ignore-case makes the renamed pairs plain matches, and --time-window=1 absorbs r.txt's
  // one-second gap. All three files then match, giving status 0.
  r = RunCli({"compare", tree.Path("A"), tree.Path("B"), "--ignore-case", "--time-window=1"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Lines(r.out)[0], "一致数：3");
}

TEST(CliCompare, VerifyComparesTheBytesOfPairsThatLookIdentical) {
  TempTree tree;
  // The two contents differ, but their CRCs cannot tell them apart.
  auto [first, second] = CrcTwins();
  tree.CreateFile("a/twin.bin", first, kTime);
  tree.CreateFile("b/twin.bin", second, kTime);
  tree.CreateFile("a/same.bin", first, kTime);
  tree.CreateFile("b/same.bin", first, kTime);
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b")});
  EXPECT_EQ(r.status, 0) << r.out;  // the CRC cannot tell them apart
  // --verify compares the bytes of pairs that look identical. This exposes twin.bin, while
  // same.bin still matches.
  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--verify"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(Lines(r.out)[0], "Ｃ Ｃ twin.bin");
  EXPECT_EQ(Lines(r.out)[1], "一致数：1");
}

TEST(CliCompare, ReuseTakesTheCrcsOfAFolderSideFromAList) {
  TempTree tree;
  tree.CreateFile("a/x.txt", "x", kTime);
  tree.CreateFile("b/x.txt", "x", kTime);
  // The list made from a holds a's CRCs, which --reuse lets compare take instead of reading
  // a/x.txt again.
  ASSERT_EQ(RunCli({"make", tree.Path("a"), "-o", tree.Path("a.lft")}).status, 0);
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--reuse", tree.Path("a.lft")}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("1 CRC taken from"), std::string::npos) << r.err;
}

TEST(CliCompare, AnEmptyFolderIsComparedNotRefused) {
  TempTree tree;
  tree.CreateFile("full/x.txt", "x", kTime);
  tree.CreateFile("full/sub/y.txt", "y", kTime);
  // An empty folder is a valid side: every file on the other side becomes × against "-".
  tree.CreateDir("empty");
  CliResult r = RunCli({"compare", tree.Path("full"), tree.Path("empty")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "× - x.txt\n"
            "× - sub/y.txt\n"
            "一致数：0\n"
            "a: ○ 0 新 0 古 0 Ｃ 0 大 0 小 0 × 2\n"
            "b: ○ 0 新 0 古 0 Ｃ 0 大 0 小 0 × 0\n");
  EXPECT_EQ(r.err, "");
  // With the sides swapped, the rows come from b and "a" is null. That gives two rows plus the
  // summary.
  r = RunCli({"compare", tree.Path("empty"), tree.Path("full"), "--json"});
  EXPECT_EQ(r.status, 1) << r.err;
  auto lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines) << r.out;
  ASSERT_EQ(lines->size(), 3u);
  EXPECT_EQ((*lines)[0]["side"].text, "b");
  EXPECT_EQ((*lines)[0]["status"].text, "missing");
  EXPECT_EQ((*lines)[0]["a"].kind, JsonValue::kNull);
  EXPECT_TRUE((*lines)[2]["summary"]["missing_fields"].items.empty());
  // Two empty folders compare as identical.
  EXPECT_EQ(RunCli({"compare", tree.Path("empty"), tree.Path("empty")}).status, 0);
}

// From a folder with a second spelling (Dir beside dir), the files of the
// other spelling take no part against an empty folder either: the counts
// are the rows.
TEST(CliCompare, AgainstAnEmptyFolderOnlyTheChosenFolderIsMissing) {
  TempTree tree;
  for (const char* path : {"full/Dir/p.txt", "full/dir/q.txt", "full/Dir/sub/r.txt", "full/dir/sub/s.txt"})
    tree.CreateFile(path, "x", kTime);
  tree.CreateDir("empty");
  // --from-a=dir chooses only the lowercase dir, so Dir/p.txt and Dir/sub/r.txt are in neither the
  // rows nor the counts. The × 2 equals the two rows.
  CliResult r = RunCli({"compare", tree.Path("full"), tree.Path("empty"), "--from-a=dir"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "× - dir/q.txt\n"
            "× - dir/sub/s.txt\n"
            "一致数：0\n"
            "a: ○ 0 新 0 古 0 Ｃ 0 大 0 小 0 × 2\n"
            "b: ○ 0 新 0 古 0 Ｃ 0 大 0 小 0 × 0\n");
}

TEST(CliCompare, AListFileComparesLikeItsFolder) {
  TempTree tree;
  MakeDifferingTrees(tree);
  // Both list formats are made from folder a and must print exactly what comparing the folder
  // itself prints.
  for (const char* list : {"a.lft", "a.lf"}) {
    SCOPED_TRACE(list);
    ASSERT_EQ(RunCli({"make", tree.Path("a"), "-o", tree.Path(list)}).status, 0);
    CliResult fromList = RunCli({"compare", tree.Path(list), tree.Path("b")});
    CliResult fromFolder = RunCli({"compare", tree.Path("a"), tree.Path("b")});
    EXPECT_EQ(fromList.status, 1);
    EXPECT_EQ(fromList.out, fromFolder.out);
  }
}

TEST(CliCompare, PartialComparisonMatchesTheChosenFolders) {
  TempTree tree;
  tree.CreateFile("a/top.txt", "top", kTime);
  tree.CreateFile("a/photos/p.jpg", "p", kTime);
  tree.CreateFile("a/photos/q.jpg", "q", kTime);
  tree.CreateFile("b/other.txt", "other", kTime);
  tree.CreateFile("b/backup/photos/p.jpg", "p", kTime);
  tree.CreateFile("b/backup/photos/q.jpg", "Q", kTime);
  // photos in a is paired with backup/photos in b, and a trailing slash is accepted. top.txt and
  // other.txt lie outside and are ignored. q.jpg differs only in its bytes ("q" against "Q"),
  // hence Ｃ.
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--from-a", "photos", "--from-b", "backup/photos/"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "Ｃ Ｃ photos/q.jpg\n"
            "一致数：1\n"
            "a: ○ 1 新 0 古 0 Ｃ 1 大 0 小 0 × 0\n"
            "b: ○ 1 新 0 古 0 Ｃ 1 大 0 小 0 × 0\n");

  // Rewriting b's q.jpg to match makes the pair identical. The "=" spelling of the options is
  // accepted the same way.
  tree.CreateFile("b/backup/photos/q.jpg", "q", kTime);
  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--from-a=photos", "--from-b=backup/photos"});
  EXPECT_EQ(r.status, 0) << r.out;

  // A chosen folder that is not in the list is an error with status 2.
  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--from-a", "videos"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("videos というフォルダは、次のリストにありません: " + tree.Path("a")), std::string::npos)
      << r.err;
}

TEST(CliCompare, JsonHasOneObjectPerPathWithBothSidesAndASummary) {
  TempTree tree;
  MakeDifferingTrees(tree);
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--json"});
  EXPECT_EQ(r.status, 1);
  auto lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines) << r.out;
  // Five differing rows and then one summary line.
  ASSERT_EQ(lines->size(), 6u);
  const std::vector<std::string> rowKeys = {"side", "path", "mark", "status", "a", "b"};
  // A pair marked by its times also says how far apart they are.
  const std::vector<std::string> timedRowKeys = {"side", "path", "mark", "status", "time_diff", "a", "b"};
  const std::vector<std::string> sideKeys = {"path", "mark", "status", "size", "mtime", "crc"};
  struct Row {
    const char* side;
    const char* path;
    const char* mark;
    const char* status;
    const char* statusB;  // nullptr: b has no such file
  } rows[] = {{"both", "crc.txt", "Ｃ", "content", "content"},
              {"both", "old.txt", "古", "older", "newer"},
              {"a", "onlya.txt", "×", "missing", nullptr},
              {"both", "size.txt", "小", "smaller", "larger"},
              {"b", "sub/onlyb.txt", "×", "missing", nullptr}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].path);
    const JsonValue& row = (*lines)[i];
    // Only the 古/新 pair carries time_diff, placed between status and the side objects.
    EXPECT_EQ(row.Keys(), std::string(rows[i].mark) == "古" ? timedRowKeys : rowKeys);
    EXPECT_EQ(row["side"].text, rows[i].side);
    EXPECT_EQ(row["path"].text, rows[i].path);
    EXPECT_EQ(row["mark"].text, rows[i].mark);
    EXPECT_EQ(row["status"].text, rows[i].status);
    bool both = std::string(rows[i].side) == "both";
    // A one-sided row fills the present side's object and leaves the other null.
    const JsonValue& shown = std::string(rows[i].side) == "b" ? row["b"] : row["a"];
    EXPECT_EQ(shown.Keys(), sideKeys);
    EXPECT_EQ(shown["mark"].text, rows[i].mark);
    if (both) {
      EXPECT_EQ(row["b"]["status"].text, rows[i].statusB);
    } else {
      EXPECT_EQ(row[std::string(rows[i].side) == "a" ? "b" : "a"].kind, JsonValue::kNull);
    }
  }
  // Each side's own size, time and CRC.
  const JsonValue& size = (*lines)[3];
  EXPECT_EQ(size["a"]["size"].integer, 2);
  EXPECT_EQ(size["b"]["size"].integer, 3);
  const JsonValue& old = (*lines)[1];
  EXPECT_EQ(old["a"]["mtime"].integer, kTime);
  EXPECT_EQ(old["b"]["mtime"].integer, kTime + 1);
  EXPECT_EQ(old["time_diff"].integer, 1);  // b's time minus a's
  EXPECT_EQ(old["a"]["crc"].text, old["b"]["crc"].text);
  // old.txt has the same bytes on both sides, so the CRC text is equal, four characters long.
  EXPECT_EQ(old["a"]["crc"].text.size(), 4u);
  EXPECT_NE((*lines)[0]["a"]["crc"].text, (*lines)[0]["b"]["crc"].text);

  const JsonValue& summary = (*lines)[5]["summary"];
  EXPECT_EQ((*lines)[5].Keys(), std::vector<std::string>{"summary"});
  EXPECT_EQ(summary.Keys(), (std::vector<std::string>{"identical", "a", "b", "missing_fields"}));
  EXPECT_EQ(summary["identical"].integer, 1);
  // Each count once, under its status word: a side's counts add up to its
  // files (jq '.summary.a | add').
  for (const char* side : {"a", "b"}) {
    EXPECT_EQ(summary[side].Keys(),
              (std::vector<std::string>{"same", "newer", "older", "content", "larger", "smaller", "missing"}));
    int64_t files = 0;
    // Summing each side's status counts gives its five files. b's missing count of 1 is
    // sub/onlyb.txt.
    for (const auto& [status, count] : summary[side].members) files += count.integer;
    EXPECT_EQ(files, 5) << side;
  }
  EXPECT_EQ(summary["a"]["older"].integer, 1);
  EXPECT_EQ(summary["b"]["newer"].integer, 1);
  EXPECT_EQ(summary["b"]["missing"].integer, 1);
  EXPECT_EQ(summary["b"]["same"].integer, 1);
  EXPECT_EQ(summary["missing_fields"].kind, JsonValue::kArray);
  EXPECT_TRUE(summary["missing_fields"].items.empty());

  // --all adds same.txt, which sorts between onlya.txt and size.txt, so it lands at index 3.
  r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--json", "--all"});
  lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 7u);  // the identical pair too
  EXPECT_EQ((*lines)[3]["path"].text, "same.txt");
  EXPECT_EQ((*lines)[3]["status"].text, "same");
}

TEST(CliCompare, WarnsWhenAListLacksCrcs) {
  TempTree tree;
  tree.CreateFile("a/same.txt", "same", kTime);
  // An old list file without CRCs: 2001/09/09 10:46:40 is kTime in JST.
  WriteBytes(tree.Path("nocrc.lf"), "|same|.txt|4|2001/09/09 10:46:40|\r\n");
  CliResult r = RunCli({"compare", tree.Path("nocrc.lf"), tree.Path("a"), "--json"});
  EXPECT_EQ(r.status, 1);  // the missing CRC counts as a different one
  EXPECT_NE(r.err.find(kCrcWarning), std::string::npos) << r.err;
  auto lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines);
  const JsonValue& missing = lines->back()["summary"]["missing_fields"];
  ASSERT_EQ(missing.items.size(), 1u);
  EXPECT_EQ(missing.items[0].text, "crc");
  // Only the CRC is unknown, so the row is marked Ｃ.
  EXPECT_EQ((*lines)[0]["mark"].text, "Ｃ");
}

TEST(CliCompare, AListThatCannotBeOpenedIsNamedWithTheReason) {
  TempTree tree;
  tree.CreateFile("a/x.txt", "x");
  if (!MakeUnreadableFile(tree, "locked.lft")) GTEST_SKIP() << "no unreadable file can be made here";
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("locked.lft")}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 2);
  // Under English the error names the list file and gives the system reason in brackets.
  EXPECT_NE(r.err.find(tree.Path("locked.lft") + " cannot be opened. (Permission denied)"), std::string::npos) << r.err;
}

TEST(CliCompare, ReadErrorsNameTheFile) {
  TempTree tree;
  tree.CreateFile("a/x.txt", "x");
  tree.CreateFile("bad.lft", "this is no list\r\n");
  tree.CreateFile("empty.lf", "");
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  } cases[] = {
      {"missing", tree.Path("missing.lft"), tree.Path("missing.lft") + " は存在しません。"},
      {"wrong format", tree.Path("bad.lft"), tree.Path("bad.lft") + " のファイル形式が正しくありません。"},
      {"no records", tree.Path("empty.lf"), tree.Path("empty.lf") + " にはファイルの記録がありません。"},
  };
  // Each unreadable list side stops the compare with status 2, prints nothing to stdout, and names
  // the file on stderr.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's list is given as side b against a readable folder.
    CliResult r = RunCli({"compare", tree.Path("a"), c.path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace

namespace {

TEST(CliCompare, AnUnreadableFileIsTroubleLikeForDiff) {
  TempTree tree;
  tree.CreateFile("a/x.txt", "x", kTime);
  tree.CreateFile("b/x.txt", "x", kTime);
  if (!MakeUnreadableFile(tree, "a/locked.bin")) GTEST_SKIP() << "no unreadable file can be made here";
  struct stat st;
  ASSERT_EQ(stat(tree.Path("a/locked.bin").c_str(), &st), 0);
  // A counterpart of the same size: only then is the file's content needed.
  tree.CreateFile("b/locked.bin", std::string(st.st_size, 'x'), kTime);
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("locked.bin を読み込めませんでした"), std::string::npos) << r.err;
  // The read failure makes the status 2, yet the pair is still printed as Ｃ and the missing-CRC
  // warning appears.
  EXPECT_NE(r.out.find("Ｃ Ｃ locked.bin\n"), std::string::npos) << r.out;  // the comparison is still shown
  EXPECT_NE(r.err.find(kCrcWarning), std::string::npos) << r.err;

  // Without a counterpart the file is never read, and the difference is all.
  ASSERT_EQ(unlink(tree.Path("b/locked.bin").c_str()), 0);
  r = RunCli({"compare", tree.Path("a"), tree.Path("b")});
  // Only the one-sided difference remains: status 1 and nothing on stderr.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
}

}  // namespace
