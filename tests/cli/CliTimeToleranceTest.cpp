// Times that count as equal in compare and make --reuse, the note that
// names the options when times look shifted, and the time difference in
// JSON.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

constexpr time_t kTime = 1000000000;
constexpr time_t kHour = 3600;

TEST(CliTimeTolerance, WindowAndHourShiftsTurnOlderAndNewerIntoSame) {
  TempTree tree;
  const struct {
    const char* name;
    time_t shift;
  } files[] = {{"one", 1}, {"two", -2}, {"three", 3}, {"hour", kHour + 1}, {"zone", -14 * kHour}, {"far", 15 * kHour}};
  for (const auto& f : files) {
    tree.CreateFile(std::string("a/") + f.name, "same", kTime);
    tree.CreateFile(std::string("b/") + f.name, "same", kTime + f.shift);
  }
  struct Case {
    std::vector<std::string> options;
    std::string identical;  // the first line of the output
    std::string differing;  // the lines of the differing pairs
  };
  // The window of 2 makes one and two equal; hour shifts make zone equal but not far at 15 hours,
  // nor hour with its extra second; both options together also take in hour, giving 4, while three
  // (3 s) and far still differ.
  const Case cases[] = {
      {{}, "一致数：0", "古 新 far\n古 新 hour\n古 新 one\n古 新 three\n新 古 two\n新 古 zone\n"},
      {{"--time-window=2"}, "一致数：2", "古 新 far\n古 新 hour\n古 新 three\n新 古 zone\n"},
      {{"--ignore-hour-shifts"}, "一致数：1", "古 新 far\n古 新 hour\n古 新 one\n古 新 three\n新 古 two\n"},
      {{"--ignore-hour-shifts", "--time-window", "2"}, "一致数：4", "古 新 far\n古 新 three\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"compare", tree.Path("a"), tree.Path("b")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.identical);
    CliResult r = RunCli(args);
    // Status 1 because at least one pair always differs.
    EXPECT_EQ(r.status, 1) << r.err;
    // The differing lines, sorted by name, come first, and the identical count follows right after
    // them.
    EXPECT_EQ(r.out.substr(0, c.differing.size()), c.differing);
    EXPECT_EQ(r.out.substr(c.differing.size(), c.identical.size()), c.identical);
  }
}

TEST(CliTimeTolerance, JsonGivesTheTimeDifferenceOfPairsWithinTheWindow) {
  TempTree tree;
  tree.CreateFile("a/x", "same", kTime);
  // b/x is 2 s older than a/x, which is inside the window.
  tree.CreateFile("b/x", "same", kTime - 2);
  tree.CreateFile("a/y", "same", kTime);
  tree.CreateFile("b/y", "same", kTime);
  CliResult r = RunCli({"compare", tree.Path("a"), tree.Path("b"), "--json", "--all", "--time-window=2"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = ParseJsonLines(r.out);
  ASSERT_TRUE(lines) << r.out;
  ASSERT_EQ(lines->size(), 3u);
  EXPECT_EQ((*lines)[0]["mark"].text, "○");
  // The difference is b minus a: (kTime − 2) − kTime = −2.
  EXPECT_EQ((*lines)[0]["time_diff"].integer, -2);
  // A pair with equal times has no time_diff key at all, rather than 0.
  EXPECT_EQ((*lines)[1].Find("time_diff"), nullptr);  // equal times
}

TEST(CliTimeTolerance, ManyShiftedPairsOfTheSameContentBringOneNote) {
  TempTree tree;
  // Two folders, "<shifted>-<touched>/a" and ".../b", holding that many
  // pairs shifted by 2 s or an hour, and touched by 10 minutes.
  auto make = [&](int shifted, int touched) {
    std::string base = std::to_string(shifted) + "-" + std::to_string(touched) + "/";
    for (int i = 0; i < shifted; ++i) {
      tree.CreateFile(base + "a/s" + std::to_string(i), "same", kTime);
      // Odd i is shifted by 2 s, even i by an hour, so 10 pairs give 5 of each.
      tree.CreateFile(base + "b/s" + std::to_string(i), "same", kTime + (i % 2 ? 2 : kHour));
    }
    for (int i = 0; i < touched; ++i) {
      tree.CreateFile(base + "a/t" + std::to_string(i), "same", kTime);
      // 600 s is outside both tolerances, so these pairs stay marked by their times.
      tree.CreateFile(base + "b/t" + std::to_string(i), "same", kTime + 600);
    }
    return std::vector<std::string>{"compare", tree.Path(base + "a"), tree.Path(base + "b")};
  };
  const std::string note = "Note: 10 pairs of identical content differ in time by at most 2 seconds or by whole hours.";
  // 10 shifted pairs among 20 time-marked pairs bring the note.
  std::vector<std::string> args = make(10, 10);
  CliResult r = RunCli(args, InLocale(kEnglish));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(note), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Note:"), r.err.rfind("Note:"));  // once
  // With the options given, the pairs are ○ and nothing is left to note.
  args.insert(args.end(), {"--time-window=2", "--ignore-hour-shifts"});
  r = RunCli(args, InLocale(kEnglish));
  EXPECT_EQ(r.err.find("Note:"), std::string::npos) << r.err;
  // Too few such pairs, or too few among the pairs marked by their times.
  for (auto [shifted, touched] : {std::pair{10, 11}, std::pair{9, 0}}) {
    r = RunCli(make(shifted, touched), InLocale(kEnglish));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("Note:"), std::string::npos) << r.err;
  }
}

TEST(CliTimeTolerance, MakeReuseTakesCrcsOfFilesWithinTheWindow) {
  TempTree tree;
  tree.CreateFile("d/fat.txt", "fat", kTime);
  tree.CreateFile("d/moved.txt", "moved", kTime);
  ASSERT_EQ(RunCli({"make", tree.Path("d"), "-o", tree.Path("old.lft")}).status, 0);
  // A CRC that only the old list holds shows whether it was taken.
  std::string old = ReadBytes(tree.Path("old.lft"));
  auto line = old.find("fat.txt");
  ASSERT_NE(line, std::string::npos);
  // find gives the start of "fat.txt"; five back skips the space and the four CRC characters
  // before it.
  old.replace(line - 5, 4, "BEEF");
  WriteBytes(tree.Path("old.lft"), old);
  // fat.txt now differs from the old list by 1 s, and moved.txt by two hours and 1 s.
  tree.SetTime("d/fat.txt", kTime + 1);
  tree.SetTime("d/moved.txt", kTime + 1 + 2 * kHour);

  CliResult r = RunCli({"make", tree.Path("d"), "-o", "-", "--reuse", tree.Path("old.lft"), "--time-window=2"},
                       InLocale(kEnglish));
  EXPECT_EQ(r.status, 0) << r.err;
  // The list goes to standard output, where the taken CRC stands right before the name.
  EXPECT_NE(r.out.find("BEEF fat.txt"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("1 CRC taken"), std::string::npos) << r.err;
  // Without the window, a difference of 1 s takes no CRC.
  r = RunCli({"make", tree.Path("d"), "-o", "-", "--reuse", tree.Path("old.lft")}, InLocale(kEnglish));
  EXPECT_EQ(r.out.find("BEEF"), std::string::npos);
  r = RunCli(
      {"make", tree.Path("d"), "-o", "-", "--reuse", tree.Path("old.lft"), "--time-window=2", "--ignore-hour-shifts"},
      InLocale(kEnglish));
  // Hour shifts also take the CRC of moved.txt, whose 2 h + 1 s fits within two whole hours and
  // the 2 s window.
  EXPECT_NE(r.err.find("2 CRCs taken"), std::string::npos) << r.err;
}

TEST(CliTimeTolerance, RefusesAWindowThatIsNoWholeNumberOfSeconds) {
  // A negative number, a fraction, a word, an empty value and a number too large for its type are
  // all refused with status 2.
  for (const char* value : {"-1", "1.5", "two", "", "99999999999999999999"}) {
    SCOPED_TRACE(value);
    CliResult r = RunCli({"compare", "a", "b", std::string("--time-window=") + value}, InLocale(kEnglish));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--time-window takes a whole number of seconds"), std::string::npos) << r.err;
  }
}

}  // namespace
