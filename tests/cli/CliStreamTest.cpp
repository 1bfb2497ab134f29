// Lists through pipes: make -o - writes the list to standard output, and
// "-" reads a list from standard input for compare, show, dups and convert.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "TempTree.h"

namespace {

// A fixed time keeps the lists of separate runs equal byte for byte.
constexpr time_t kTime = 1000000000;

// a.txt and c.txt share content and time, so dups finds a pair; the Japanese folder carries a
// non-ASCII path through the streams.
void MakeTree(const TempTree& tree) {
  tree.CreateFile("d/a.txt", "alpha", kTime);
  tree.CreateFile("d/日本語/b.c", "beta", kTime + 60);
  tree.CreateFile("d/c.txt", "alpha", kTime);
}

// Default options with only standard input set, so both runs it is compared against use the same
// locale.
CliProcess::Options FromStdin(const std::string& path) {
  CliProcess::Options options;
  options.stdinPath = path;
  return options;
}

TEST(CliStream, MakeToStandardOutputWritesTheBytesOfTheListFile) {
  TempTree tree;
  MakeTree(tree);
  for (const char* ext : {"lft", "lf"}) {
    SCOPED_TRACE(ext);
    std::string file = tree.Path(std::string("l.") + ext);
    ASSERT_EQ(RunCli({"make", tree.Path("d"), "-o", file}).status, 0);
    std::vector<std::string> args = {"make", tree.Path("d"), "-o", "-"};
    // Standard output has no extension to choose the format, so lf must be asked for; the lft run
    // relies on the default.
    if (std::string(ext) == "lf") args.push_back("--format=lf");
    CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadBytes(file));
    // The list alone goes out; nothing is written to standard error.
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliStream, ReadingStandardInputMatchesReadingTheFile) {
  TempTree tree;
  MakeTree(tree);
  for (const char* ext : {"lft", "lf"}) {
    SCOPED_TRACE(ext);
    std::string file = tree.Path(std::string("l.") + ext);
    ASSERT_EQ(RunCli({"make", tree.Path("d"), "-o", file}).status, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"show"}, {"show", "--json"}, {"dups"}, {"dups", "--json"}, {"compare", tree.Path("d")}};
    for (const auto& command : commands) {
      SCOPED_TRACE(command[0]);
      std::vector<std::string> viaFile = command, viaStdin = command;
      // "-" takes the list argument's place, right after the command name.
      viaFile.insert(viaFile.begin() + 1, file);
      viaStdin.insert(viaStdin.begin() + 1, "-");
      CliResult expected = RunCli(viaFile);
      CliResult got = RunCli(viaStdin, FromStdin(file));
      EXPECT_EQ(got.status, expected.status) << got.err;
      EXPECT_EQ(got.out, expected.out);
    }
    std::string converted = tree.Path(std::string("via-stdin-") + ext + ".lft");
    // Converting from standard input must give the same bytes as converting from the file.
    ASSERT_EQ(RunCli({"convert", "-", converted}, FromStdin(file)).status, 0);
    ASSERT_EQ(RunCli({"convert", file, tree.Path(std::string("via-file-") + ext + ".lft")}).status, 0);
    EXPECT_EQ(ReadBytes(converted), ReadBytes(tree.Path(std::string("via-file-") + ext + ".lft")));
  }
}

TEST(CliStream, APipeFromMakeToCompareFindsTheFolderIdentical) {
  TempTree tree;
  MakeTree(tree);
  // The shell runs both programs directly, so the time zone and the English locale are set in the
  // command itself.
  std::string command = "cd '" + tree.Root() +
                        "' && export TZ=JST-9 LC_ALL=C.UTF-8 && unset LANGUAGE && '" QUORVANE_CLI
                        "' make d -o - | '" QUORVANE_CLI "' compare - d > out.txt 2> err.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(tree.Path("err.txt"));
  // All three files match their own list.
  EXPECT_EQ(ReadBytes(tree.Path("out.txt")).substr(0, 12), "Identical: 3");
}

TEST(CliStream, RefusesWhatAStreamCannotDo) {
  TempTree tree;
  MakeTree(tree);
  tree.CreateFile("junk.txt", "no list here\n");
  struct Case {
    std::vector<std::string> args;
    std::string stdinPath;
    std::string error;
  };
  const Case cases[] = {
      {{"compare", "-", "-"}, "/dev/null", "standard input (-) can be read only once."},
      {{"show", "-"}, tree.Path("junk.txt"), "standard input is not in a list file format."},
      {{"show", "-"}, "/dev/null", "standard input holds no file records."},
      // An endless stream without line feeds ends at the longest list line.
      {{"show", "-"}, "/dev/zero", "standard input is not in a list file format."},
      {{"compare", "-", tree.Path("d")}, "/dev/zero", "standard input is not in a list file format."},
      {{"make", tree.Path("d"), "-o", tree.Path("x.lft"), "--format=lf"},
       "/dev/null",
       "--format applies to -o - only; the extension of a list file chooses its format."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // English messages, with standard input taken from each case's path.
    CliResult r = RunCli(c.args, [&] {
      CliProcess::Options options = InLocale(kEnglish);
      options.stdinPath = c.stdinPath;
      return options;
    }());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  // The refused --format leaves no list file behind.
  EXPECT_FALSE(Exists(tree.Path("x.lft")));
}

}  // namespace
