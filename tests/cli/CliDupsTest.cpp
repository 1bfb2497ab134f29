// quorvane-cli dups: duplicate search by name or by content, text and JSON.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "ListBuilder.h"
#include "TempTree.h"

namespace {

// One fixed modification time for every fixture, so that a member's mark depends only on offsets
// such as kTime + 5.
constexpr time_t kTime = 1000000000;

// Four files of one content: three named photo.jpg (two of the same time),
// one named other.jpg; and one file of its own.
void MakeDuplicates(const TempTree& tree) {
  // The first four files share the one-byte content "X", so they form one content group; solo.txt
  // has content of its own and so never joins a group.
  tree.CreateFile("data/a/photo.jpg", "X", kTime);
  tree.CreateFile("data/b/photo.jpg", "X", kTime);
  tree.CreateFile("data/c/photo.jpg", "X", kTime + 5);
  tree.CreateFile("data/d/other.jpg", "X", kTime);
  tree.CreateFile("data/e/solo.txt", "unique", kTime);
}

using Members = std::set<std::pair<std::string, std::string>>;  // path, mark

// Each case runs the text output first and then the JSON output on the same tree. With --by name,
// other.jpg drops out because its name differs. Content mode gives 4 members and 3 wasted bytes;
// name mode gives 3 members and 2 wasted bytes. In both, c/photo.jpg, whose time no other member
// shares, is the one marked "時".
TEST(CliDups, FindsGroupsByContentOrByName) {
  TempTree tree;
  MakeDuplicates(tree);
  struct Case {
    const char* name;
    std::vector<std::string> by;
    Members members;
  } cases[] = {
      {"content is the default",
       {},
       {{"a/photo.jpg", "○"}, {"b/photo.jpg", "○"}, {"d/other.jpg", "○"}, {"c/photo.jpg", "時"}}},
      {"content",
       {"--by", "content"},
       {{"a/photo.jpg", "○"}, {"b/photo.jpg", "○"}, {"d/other.jpg", "○"}, {"c/photo.jpg", "時"}}},
      {"name", {"--by", "name"}, {{"a/photo.jpg", "○"}, {"b/photo.jpg", "○"}, {"c/photo.jpg", "時"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"dups", tree.Path("data")};
    args.insert(args.end(), c.by.begin(), c.by.end());
    CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto lines = Lines(r.out);
    // The text is the group header, one line per member and the summary line, hence two more lines
    // than members.
    ASSERT_EQ(lines.size(), c.members.size() + 2);
    EXPECT_EQ(lines.front(), "グループ 1");
    // One byte per member: all but one are wasted.
    EXPECT_EQ(lines.back(), "重複ファイル数：" + std::to_string(c.members.size()) + "　グループ数：1　無駄な容量：" +
                                std::to_string(c.members.size() - 1) + " B");
    Members printed;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      const std::string& line = lines[i];
      // Searching from index 2 skips the two-space indent, so this finds the space after the mark;
      // the mark is the bytes in [2, space).
      size_t space = line.find(' ', 2);
      ASSERT_EQ(line.substr(0, 2), "  ");
      // The operand comes first, so that the path opens from here.
      std::string path = line.substr(space + 1);
      const std::string operand = tree.Path("data") + "/";
      ASSERT_EQ(path.substr(0, operand.size()), operand);
      // The path is stored relative to the operand so that it can be compared with the case's
      // expected members.
      printed.insert({path.substr(operand.size()), line.substr(2, space - 2)});
    }
    EXPECT_EQ(printed, c.members);

    // The same arguments plus --json: one object per member, then one object holding the summary.
    args.push_back("--json");
    r = RunCli(args);
    auto json = ParseJsonLines(r.out);
    ASSERT_TRUE(json) << r.out;
    ASSERT_EQ(json->size(), c.members.size() + 1);
    Members fromJson;
    for (size_t i = 0; i + 1 < json->size(); ++i) {
      const JsonValue& member = (*json)[i];
      // Keys are compared as a vector, so the order of the keys in each member object is checked
      // as well.
      EXPECT_EQ(member.Keys(), (std::vector<std::string>{"group", "path", "open_path", "mark", "size", "verified"}));
      // path is relative to the operand, and open_path is the operand joined to it.
      EXPECT_EQ(member["open_path"].text, tree.Path("data/" + member["path"].text));
      EXPECT_EQ(member["group"].integer, 1);
      EXPECT_EQ(member["size"].integer, 1);
      fromJson.insert({member["path"].text, member["mark"].text});
    }
    EXPECT_EQ(fromJson, c.members);
    const JsonValue& summary = json->back()["summary"];
    EXPECT_EQ(summary.Keys(), (std::vector<std::string>{"duplicated", "groups", "wasted_bytes", "unverified_groups"}));
    // Each member is one byte and one copy is kept, so the wasted bytes are the member count minus
    // one.
    EXPECT_EQ(summary["wasted_bytes"].integer, static_cast<int64_t>(c.members.size() - 1));
    EXPECT_EQ(summary["duplicated"].integer, static_cast<int64_t>(c.members.size()));
    EXPECT_EQ(summary["groups"].integer, 1);
  }
}

TEST(CliDups, GroupsAreNumberedInSizeOrderAndAListWithoutCrcsIsWarnedAbout) {
  TempTree tree;
  // An old list file without CRCs: equal sizes group, with a warning.
  WriteBytes(tree.Path("nocrc.lf"),
             "|big1|.bin|300|2001/09/09 10:46:40|\r\n"
             "|small1|.bin|10|2001/09/09 10:46:40|\r\n"
             "|big2|.bin|300|2001/09/09 10:46:40|\r\n"
             "|small2|.bin|10|2001/09/09 10:46:41|\r\n"
             "|alone|.bin|20|2001/09/09 10:46:40|\r\n");
  // small1 and small2 (10 bytes) form group 1 and big1 and big2 (300 bytes) form group 2, so
  // groups are numbered with the smaller size first. alone has no equal size, which leaves 4
  // member objects plus the summary.
  CliResult r = RunCli({"dups", tree.Path("nocrc.lf"), "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("警告：重複検索の際、ＣＲＣが揃っていない為"), std::string::npos) << r.err;
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json);
  ASSERT_EQ(json->size(), 5u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ((*json)[i]["group"].integer, 1);
    // small1 and small2 differ by one second, so neither shares its time and both are marked "時";
    // the two big files share a time and are marked "○".
    EXPECT_EQ((*json)[i]["mark"].text, "時");
    EXPECT_EQ((*json)[i]["path"].text.substr(0, 5), "small");
    EXPECT_EQ((*json)[i]["size"].integer, 10);
  }
  for (int i = 2; i < 4; ++i) {
    EXPECT_EQ((*json)[i]["group"].integer, 2);
    EXPECT_EQ((*json)[i]["mark"].text, "○");
  }
  EXPECT_EQ((*json)[4]["summary"]["groups"].integer, 2);
  // One copy of each group is kept: 10 bytes wasted from the small group and 300 from the big one.
  EXPECT_EQ((*json)[4]["summary"]["wasted_bytes"].integer, 10 + 300);
  // Both groups rest on the CRC-16 alone: the warning counts them in the plural.
  r = RunCli({"dups", tree.Path("nocrc.lf")}, InLocale(kEnglish));
  EXPECT_NE(r.err.find("Warning: 2 groups rest on the CRC-16 alone; their files may still differ."), std::string::npos)
      << r.err;
}

TEST(CliDups, OnAFolderOnlyByteIdenticalFilesAreDuplicates) {
  TempTree tree;
  // CrcTwins yields two different contents of equal size and CRC, so only a byte comparison can
  // tell them apart.
  auto [first, second] = CrcTwins();
  tree.CreateFile("data/a.bin", first, kTime);
  tree.CreateFile("data/b.bin", second, kTime);  // same size and CRC, other bytes
  tree.CreateFile("data/c.bin", first, kTime);
  // On a folder the bytes are read, so b.bin is split off: 2 members plus the summary make 3
  // objects.
  CliResult r = RunCli({"dups", tree.Path("data"), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  ASSERT_EQ(json->size(), 3u);
  std::set<std::string> paths = {(*json)[0]["path"].text, (*json)[1]["path"].text};
  EXPECT_EQ(paths, (std::set<std::string>{"a.bin", "c.bin"}));
  EXPECT_TRUE((*json)[0]["verified"].boolean);
  EXPECT_EQ((*json)[2]["summary"]["unverified_groups"].integer, 0);

  // Without verification the CRC's answer stands, and says so.
  r = RunCli({"dups", tree.Path("data"), "--no-verify", "--json"}, InLocale(kEnglish));
  json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  ASSERT_EQ(json->size(), 4u);
  EXPECT_FALSE((*json)[0]["verified"].boolean);
  EXPECT_EQ((*json)[3]["summary"]["unverified_groups"].integer, 1);
  EXPECT_NE(r.err.find("Warning: 1 group rests on the CRC-16 alone; its files may still differ."), std::string::npos)
      << r.err;

  // A list file holds paths relative to its folder: its members are read
  // beneath --base only; those unchanged there are compared, the others rest
  // on the CRC. Without --base nothing is read, whatever the current folder.
  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("data.lft")}).status, 0);
  CliProcess::Options inData;
  inData.cwd = tree.Path("data");
  // The current folder is the data folder, but without --base nothing is read, so the header
  // carries "（ＣＲＣのみ）" and b.bin stays in the group.
  r = RunCli({"dups", tree.Path("data.lft")}, inData);
  EXPECT_EQ(Lines(r.out)[0], "グループ 1（ＣＲＣのみ）") << r.out;
  EXPECT_NE(r.out.find("b.bin"), std::string::npos) << r.out;
  // With --base the members are read and compared, so b.bin drops out and the header has no
  // CRC-only tag.
  r = RunCli({"dups", tree.Path("data.lft"), "--base", tree.Path("data")});
  EXPECT_EQ(Lines(r.out)[0], "グループ 1");
  EXPECT_EQ(r.out.find("b.bin"), std::string::npos) << r.out;
  // With a.bin and c.bin gone, those records can no longer be compared beneath the base, so the
  // group rests on the CRC again and the Japanese warning appears.
  ASSERT_EQ(unlink(tree.Path("data/c.bin").c_str()), 0);
  ASSERT_EQ(unlink(tree.Path("data/a.bin").c_str()), 0);
  // The "--base=PATH" spelling is accepted as well as a separate argument.
  r = RunCli({"dups", tree.Path("data.lft"), "--base=" + tree.Path("data")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out)[0], "グループ 1（ＣＲＣのみ）") << r.out;
  EXPECT_NE(r.err.find("警告：1 個のグループは CRC-16 だけによるため"), std::string::npos) << r.err;
}

// A list from elsewhere whose paths lead out of the base folder to a file
// that would join a group if it were read.
TEST(CliDups, AListNeverMakesTheToolReadOutsideTheBase) {
  TempTree tree;
  tree.CreateFile("base/in/a.txt", "AAAA", kTime);
  tree.CreateFile("base/in/b.txt", "BBBB", kTime);
  // outside/secret has the bytes of a.txt, so reading it would verify it into a group with a.txt.
  tree.CreateFile("outside/secret", "AAAA", kTime);
  // base/dir-out is a symbolic link to ../outside, so a path through it stays under base by name
  // but leads outside.
  ASSERT_EQ(symlink("../outside", tree.Path("base/dir-out").c_str()), 0);
  // All five records share size, time and CRC. Paths use backslash separators. The last three
  // reach outside/secret in three ways: by "..", by an absolute path and through the symbolic
  // link.
  auto list = ListBuilder()
                  .Add("in\\", "a", ".txt", 4, kTime, 0x1234)
                  .Add("in\\", "b", ".txt", 4, kTime, 0x1234)
                  .Add("..\\..\\outside\\", "secret", "", 4, kTime, 0x1234)
                  .Add(CodePage::NativePathToInternal(tree.Path("outside/")), "secret", "", 4, kTime, 0x1234)
                  .Add("dir-out\\", "secret", "", 4, kTime, 0x1234)
                  .Build();
  {
    // The time zone holds only inside this block, while the list is saved.
    ScopedTimeZone zone(kTestTimeZone);
    ASSERT_EQ(SaveListFile(*list, tree.Path("hostile.lft"), format::kListTable, 1), Rc::kOk);
  }
  // Relative to this folder, ../../outside/secret is the file outside.
  CliProcess::Options inside = InLocale(kEnglish);
  inside.cwd = tree.Path("base/in");

  // Without --base nothing is read: the five records form one group resting on the CRC, which
  // makes 5 members plus the summary.
  CliResult r = RunCli({"dups", tree.Path("hostile.lft"), "--json"}, inside);
  EXPECT_EQ(r.status, 0) << r.err;
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  ASSERT_EQ(json->size(), 6u) << r.out;
  EXPECT_FALSE((*json)[0]["verified"].boolean);

  // With --base, a.txt and b.txt are read and differ (AAAA against BBBB), and the three outside
  // records are refused. That leaves no group, and exit status 3 for the members that could not be
  // compared.
  r = RunCli({"dups", tree.Path("hostile.lft"), "--base", tree.Path("base")}, inside);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.out, "Duplicate files: 0  Groups: 0  Wasted: 0 B\n");
  const std::string refused = ": the bytes could not be compared (outside the base folder; not opened).";
  // The reported path is the base joined to the record's path as it stands, which for the absolute
  // record gives base/ followed by that absolute path.
  for (std::string path : {tree.Path("base/../../outside/secret"), tree.Path("base/") + tree.Path("outside/secret"),
                           tree.Path("base/dir-out/secret")})
    EXPECT_NE(r.err.find(path + refused), std::string::npos) << path << "\n" << r.err;

  // --base names a folder, and serves a list file only.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"dups", tree.Path("hostile.lft"), "--base", tree.Path("nowhere")}, tree.Path("nowhere") + " does not exist."},
      {{"dups", tree.Path("hostile.lft"), "--base", tree.Path("hostile.lft")},
       tree.Path("hostile.lft") + " is not a folder."},
      {{"dups", tree.Path("base"), "--base", tree.Path("base")},
       tree.Path("base") + ": --base is for a list file; a folder's files are read where they are."},
  };
  // Each misuse of --base ends with exit status 2 and names the offending path.
  for (const Case& c : cases) {
    r = RunCli(c.args, InLocale(kEnglish));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

// A member that cannot be read is told and makes the exit status 3, with
// or without verification.
TEST(CliDups, AnUnreadableMemberIsNamed) {
  TempTree tree;
  tree.CreateDir("data");
  // The test is skipped where an unreadable file cannot be made.
  if (!MakeUnreadableFile(tree, "data/locked")) GTEST_SKIP() << "no unreadable file can be made here";
  struct stat st;
  ASSERT_EQ(stat(tree.Path("data/locked").c_str(), &st), 0);
  // The readable file has the locked file's size and time, so the two are candidates for one
  // group.
  tree.CreateFile("data/open", std::string(static_cast<size_t>(st.st_size), 's'), st.st_mtime);
  // The first pass just repeats --include-empty and so keeps verification on; the second pass
  // turns it off. --include-empty is always given because the unreadable file's size is not known
  // here and may be zero.
  for (const char* verify : {"--include-empty", "--no-verify"}) {
    SCOPED_TRACE(verify);
    CliResult r = RunCli({"dups", tree.Path("data"), "--include-empty", verify}, InLocale(kEnglish));
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find(tree.Path("data/locked")), std::string::npos) << r.err;
    // The error carries the system's text for EACCES beside the path.
    EXPECT_NE(r.err.find(std::strerror(EACCES)), std::string::npos) << r.err;
  }
}

TEST(CliDups, EmptyAndSmallFilesCanBeLeftOut) {
  TempTree tree;
  tree.CreateFile("data/empty1", "", kTime);
  tree.CreateFile("data/empty2", "", kTime);
  tree.CreateFile("data/small1", "s", kTime);
  tree.CreateFile("data/small2", "s", kTime);
  tree.CreateFile("data/big1", std::string(2048, 'b'), kTime);
  tree.CreateFile("data/big2", std::string(2048, 'b'), kTime);
  // Defaults leave out the empty files: the small and big pairs give 2 groups of 4 files.
  // --include-empty adds the empty pair, for 3 groups of 6 files. --min-size 2 drops the one-byte
  // files, leaving 1 group of 2. 2K equals the 2048-byte files and still keeps them, so the bound
  // is inclusive. 3K is above every file and gives 0 groups.
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int64_t groups, duplicated;
  } cases[] = {
      {"empty files are left out", {}, 2, 4},           {"--include-empty", {"--include-empty"}, 3, 6},
      {"--min-size", {"--min-size", "2"}, 1, 2},        {"--min-size with a unit", {"--min-size=2K"}, 1, 2},
      {"above every file", {"--min-size", "3K"}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"dups", tree.Path("data"), "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    auto json = ParseJsonLines(r.out);
    ASSERT_TRUE(json) << r.out;
    EXPECT_EQ(json->back()["summary"]["groups"].integer, c.groups);
    EXPECT_EQ(json->back()["summary"]["duplicated"].integer, c.duplicated);
  }
}

TEST(CliDups, NoDuplicatesGiveAnEmptyResult) {
  TempTree tree;
  tree.CreateFile("data/a.txt", "a");
  tree.CreateFile("data/b.txt", "bb");
  CliResult r = RunCli({"dups", tree.Path("data")});
  EXPECT_EQ(r.status, 0);
  // With no group, the output is the summary line alone.
  EXPECT_EQ(r.out, "重複ファイル数：0　グループ数：0　無駄な容量：0 B\n");
  r = RunCli({"dups", tree.Path("data")}, InLocale(kEnglish));
  EXPECT_EQ(r.out, "Duplicate files: 0  Groups: 0  Wasted: 0 B\n");
}

// Each member with the other names of its file, sorted.
using SameNames = std::map<std::string, std::vector<std::string>>;

// The members and their other names, by file name: the text shows each
// path joined to the folder operand.
SameNames SameNamesOfText(const std::vector<std::string>& lines) {
  SameNames out;
  std::string member;
  for (const std::string& line : lines) {
    // find_last_of(" /") finds the last space or slash, so this takes the file name after it; with
    // neither, npos + 1 is 0 and the whole line is taken.
    const std::string name = line.substr(line.find_last_of(" /") + 1);
    // The six-space check must come first because those lines also begin with two spaces. Six
    // spaces mark another name of the current member, two spaces start a new member, and other
    // lines (the header and the summary) are ignored.
    if (line.rfind("      ", 0) == 0)
      out[member].push_back(name);
    else if (line.rfind("  ", 0) == 0)
      out[member = name];
  }
  // Sorting makes the comparison independent of the order in which names are printed.
  for (auto& [m, names] : out) std::sort(names.begin(), names.end());
  return out;
}

// Hard links and a symbolic link with its target are one file: shown once
// with its other names, never wasting bytes; --hard-links lists hard links
// as members. A list file knows only paths and keeps every name, unless
// its files are read beneath --base: there they are one file again. Which of
// two hard links stands for the file follows the folder's order.
TEST(CliDups, NamesOfOneFileAreNoDuplicatesOfEachOther) {
  TempTree tree;
  tree.CreateFile("data/a.txt", "same", kTime);
  tree.CreateFile("data/c.txt", "same", kTime);
  tree.CreateFile("data/d.txt", "other", kTime);
  // b.txt is a hard link to a.txt, l.txt is a symbolic link to a.txt, and e.txt is a hard link to
  // d.txt.
  ASSERT_EQ(link(tree.Path("data/a.txt").c_str(), tree.Path("data/b.txt").c_str()), 0);
  ASSERT_EQ(symlink("a.txt", tree.Path("data/l.txt").c_str()), 0);
  ASSERT_EQ(link(tree.Path("data/d.txt").c_str(), tree.Path("data/e.txt").c_str()), 0);

  // a, b and l are one file with the content of c.txt, so the one group has 2 members. d and e are
  // one file with no other copy, so they form no group. The lines are the header, the member, its
  // two other names, c.txt and the summary, 6 in all.
  CliResult r = RunCli({"dups", tree.Path("data")}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines.front(), "Group 1");
  EXPECT_EQ(lines.back(), "Duplicate files: 2  Groups: 1  Wasted: 4 B");
  SameNames names = SameNamesOfText(lines);
  // Either hard link may stand for the file, so the test reads which one appeared and builds its
  // expectation from that.
  const bool aStays = names.count("a.txt") != 0;
  const std::string member = aStays ? "a.txt" : "b.txt", other = aStays ? "b.txt" : "a.txt";
  EXPECT_EQ(names, (SameNames{{member, {other, "l.txt"}}, {"c.txt", {}}}));
  EXPECT_NE(r.out.find("      (same file) " + tree.Path("data/l.txt") + "\n"), std::string::npos) << r.out;
  r = RunCli({"dups", tree.Path("data")});
  EXPECT_NE(r.out.find("      （同じファイル） " + tree.Path("data/l.txt") + "\n"), std::string::npos) << r.out;

  // With --hard-links, a.txt and b.txt are both members and d.txt and e.txt form a group of their
  // own, with the symbolic link still an other name. Wasted bytes stay 4 in both cases because
  // hard links share their storage.
  const struct {
    const char* name;
    std::vector<std::string> options;
    SameNames members;
  } cases[] = {
      {"one name per file", {}, {{member, {other, "l.txt"}}, {"c.txt", {}}}},
      {"--hard-links",
       {"--hard-links"},
       {{"a.txt", {"b.txt", "l.txt"}},
        {"b.txt", {"a.txt", "l.txt"}},
        {"c.txt", {}},
        {"d.txt", {"e.txt"}},
        {"e.txt", {"d.txt"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"dups", tree.Path("data"), "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    auto json = ParseJsonLines(r.out);
    ASSERT_TRUE(json) << r.out;
    SameNames members;
    for (size_t i = 0; i + 1 < json->size(); ++i) {
      std::vector<std::string>& same = members[(*json)[i]["path"].text];
      // same_file_as lists the member's other names; it may be absent, and then the loop runs over
      // no items.
      for (const JsonValue& name : (*json)[i]["same_file_as"].items) same.push_back(name.text);
      std::sort(same.begin(), same.end());
    }
    EXPECT_EQ(members, c.members);
    EXPECT_EQ(json->back()["summary"]["wasted_bytes"].integer, 4);
  }

  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("data.lft")}).status, 0);
  CliProcess::Options inData;
  inData.cwd = tree.Path("data");
  // A list knows only paths: a, b, l and c share one content and d and e another, so all 6 names
  // count as duplicates and no same_file_as appears.
  r = RunCli({"dups", tree.Path("data.lft"), "--json"}, inData);
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  EXPECT_EQ(json->back()["summary"]["duplicated"].integer, 6);
  EXPECT_EQ(r.out.find("same_file_as"), std::string::npos);

  // Read beneath --base, the names collapse into one file each again: only the a-file and c.txt
  // remain, 2 duplicates and 4 wasted bytes.
  r = RunCli({"dups", tree.Path("data.lft"), "--json", "--base=" + tree.Path("data")});
  EXPECT_EQ(r.status, 0) << r.err;
  json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  EXPECT_EQ(json->back()["summary"]["duplicated"].integer, 2);
  EXPECT_EQ(json->back()["summary"]["wasted_bytes"].integer, 4);
}

}  // namespace
