// quorvane-cli --exclude and --exclude-from: the same patterns leave the same
// files out of a folder's walk and of a list file's records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "TempTree.h"

namespace {

// The paths of a --null output, sorted.
std::vector<std::string> NullPaths(const std::string& out) {
  // The output is split at each NUL. A trailing NUL adds nothing, but two NULs in a row yield an
  // empty path, and empty output yields no paths at all.
  std::vector<std::string> paths;
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\0', start);
    if (end == std::string::npos) end = out.size();
    paths.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The paths give each pattern rule both a match and a near miss: build is a top-level file while
// src/build is a folder, top appears at the top and deeper, and the last entry uses bytes that are
// not valid UTF-8.
const std::vector<std::string> kFiles = {"keep.txt",           ".git/config", "sub/.git/HEAD", "build",
                                         "src/build/x.o",      "top/a.txt",   "sub/top/b.txt", "only/top/z.txt",
                                         "sub/only/top/w.txt", "x.tmp",       "sub/y.tmp",     "\xff/\xfe.tmp"};

// Every file but those given, sorted.
std::vector<std::string> AllBut(std::vector<std::string> left) {
  std::vector<std::string> paths;
  for (const std::string& path : kFiles)
    if (std::find(left.begin(), left.end(), path) == left.end()) paths.push_back(path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(CliExclude, PatternsLeaveTheSameFilesOutOfFoldersAndLists) {
  TempTree tree;
  // Each file's content is its own path.
  for (const std::string& path : kFiles) tree.CreateFile("data/" + path, path);
  // The list is made before any pattern is applied, so it holds the same files as the folder.
  CliResult made = RunCli({"make", tree.Path("data"), "-o", tree.Path("all.lft")});
  ASSERT_EQ(made.status, 0) << made.err;
  // "build/" leaves out the folder src/build but keeps the file build. "/top" removes only the
  // top-level folder. "only/top" matches at any depth unless it is anchored. "no-such-name"
  // matches nothing, and stderr is still required to stay empty.
  struct Case {
    const char* name;
    std::vector<std::string> patterns;
    std::vector<std::string> expected;
  } cases[] = {
      {"a name at any depth", {".git"}, AllBut({".git/config", "sub/.git/HEAD"})},
      {"trailing slash: folders only", {"build/"}, AllBut({"src/build/x.o"})},
      {"leading slash: the top only", {"/top"}, AllBut({"top/a.txt"})},
      {"a slash inside: at any depth", {"only/top"}, AllBut({"only/top/z.txt", "sub/only/top/w.txt"})},
      {"a slash inside, anchored", {"/only/top"}, AllBut({"only/top/z.txt"})},
      {"globs, native bytes, one matching nothing",
       {"*.tmp", "\xff/", "no-such-name"},
       AllBut({"x.tmp", "sub/y.tmp", "\xff/\xfe.tmp"})},
  };
  for (const auto& c : cases) {
    // Every case runs on the folder and on the list and must give the same sorted paths.
    for (const char* side : {"data", "all.lft"}) {
      SCOPED_TRACE(std::string(c.name) + " on " + side);
      std::vector<std::string> args = {"show", "--null", tree.Path(side)};
      for (const std::string& pattern : c.patterns) args.push_back("--exclude=" + pattern);
      CliResult r = RunCli(args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(NullPaths(r.out), c.expected);
    }
  }
}

TEST(CliExclude, ExcludeFileSkipsCommentsAndBlankLines) {
  TempTree tree;
  for (const std::string& path : kFiles) tree.CreateFile("data/" + path, path);
  // The rules hold a comment, a blank line, ".git/" ended by CRLF (its CR must not spoil the
  // match) and "*.tmp". "#build/" is a comment, so src/build/x.o is kept. "*.tmp" also catches the
  // non-UTF-8 file.
  WriteBytes(tree.Path("rules"), "# version control\n\n.git/\r\n*.tmp\n#build/\n");
  std::vector<std::string> expected = AllBut({".git/config", "sub/.git/HEAD", "x.tmp", "sub/y.tmp", "\xff/\xfe.tmp"});
  CliResult r = RunCli({"show", "-0", tree.Path("data"), "--exclude-from", tree.Path("rules")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(NullPaths(r.out), expected);

  // Patterns of both kinds add up.
  r = RunCli({"show", "-0", tree.Path("data"), "--exclude-from=" + tree.Path("rules"), "--exclude=/top"});
  EXPECT_EQ(r.status, 0) << r.err;
  expected.erase(std::find(expected.begin(), expected.end(), "top/a.txt"));
  EXPECT_EQ(NullPaths(r.out), expected);

  r = RunCli({"show", tree.Path("data"), "--exclude-from", tree.Path("missing")}, InLocale(kEnglish));
  // A missing pattern file ends with exit status 2.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--exclude-from: " + tree.Path("missing") + " does not exist."), std::string::npos) << r.err;
}

TEST(CliExclude, AnExcludeFileBeyondItsBoundsIsRefused) {
  TempTree tree;
  tree.CreateFile("data/a.txt", "a");
  WriteBytes(tree.Path("long"), "*.tmp\n" + std::string(5000, 'x') + "\n");
  // A sparse file of a terabyte: no line feed, no disk space.
  WriteBytes(tree.Path("sparse"), "");
  ASSERT_EQ(truncate(tree.Path("sparse").c_str(), off_t{1} << 40), 0);
  std::string many;
  // Patterns are added until the file passes 16 MiB (16u << 20 bytes).
  for (int i = 0; many.size() <= (16u << 20); ++i) many += "pattern-" + std::to_string(i) + "\n";
  WriteBytes(tree.Path("many"), many);
  struct Case {
    std::string file;
    std::string reason;
  } cases[] = {
      {"/dev/zero", ": line 1 is longer than 4096 bytes: not a pattern file."},
      {tree.Path("sparse"), ": line 1 is longer than 4096 bytes: not a pattern file."},
      {tree.Path("long"), ": line 2 is longer than 4096 bytes: not a pattern file."},
      {tree.Path("many"), ": holds more than 16 MiB of patterns: not a pattern file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CliResult r = RunCli({"show", tree.Path("data"), "--exclude-from=" + c.file}, InLocale(kEnglish));
    EXPECT_EQ(r.status, 2);
    // A signal of 0 means the process ended by itself rather than being killed.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--exclude-from: " + c.file + c.reason), std::string::npos) << r.err;
  }
  // Standard input serves as a pattern file too.
  CliProcess::Options fromPipe = InLocale(kEnglish);
  // The path is set now, but the file is rewritten below before the run, so standard input holds
  // only "*.tmp".
  fromPipe.stdinPath = tree.Path("long");
  tree.CreateFile("data/b.tmp", "b");
  WriteBytes(tree.Path("long"), "*.tmp\n");
  CliResult r = RunCli({"show", "-0", tree.Path("data"), "--exclude-from=/dev/stdin"}, fromPipe);
  EXPECT_EQ(r.status, 0) << r.err;
  // b.tmp is left out by the pattern read from standard input, so only a.txt remains.
  EXPECT_EQ(NullPaths(r.out), std::vector<std::string>{"a.txt"});
}

TEST(CliExclude, ListAndFolderCompareAlikeWithTheSamePatterns) {
  TempTree tree;
  tree.CreateFile("dir/a.txt", "same");
  tree.CreateFile("dir/.git/x", "x");
  tree.CreateFile("dir/.git/copy", "same");
  ASSERT_EQ(RunCli({"make", tree.Path("dir"), "-o", tree.Path("full.lft")}).status, 0);
  // This file is added after the list was made, so only the folder holds it.
  tree.CreateFile("dir/.git/new", "n");  // only the folder has it

  // With .git excluded on both sides, only a.txt is compared, and the first line reports one
  // match.
  CliResult r = RunCli({"compare", tree.Path("full.lft"), tree.Path("dir"), "--exclude=.git"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Lines(r.out).front(), "一致数：1") << r.out;
  r = RunCli({"compare", tree.Path("full.lft"), tree.Path("dir")});
  EXPECT_EQ(r.status, 1) << "the new file differs without the pattern";

  // The duplicate search of a list drops the excluded records first.
  r = RunCli({"dups", "-0", tree.Path("full.lft"), "--exclude", ".git"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  r = RunCli({"dups", "-0", tree.Path("full.lft")});
  // Without the pattern, a.txt and .git/copy form a group. The group ends with an extra NUL, which
  // NullPaths turns into an empty path and which also shows as the two NULs at the end of the
  // output.
  EXPECT_EQ(NullPaths(r.out), (std::vector<std::string>{"", ".git/copy", "a.txt"}));
  EXPECT_EQ(r.out.substr(r.out.size() - 2), std::string(2, '\0'));
}

}  // namespace
