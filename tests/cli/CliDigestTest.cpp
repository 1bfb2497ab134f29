// The digest file beside a list: written by make --digest in the format of
// the standard *sum tools (checked with the real tools), read back with the
// list, trusted by compare and dups, carried by --reuse and convert, and
// ignored with a warning when it does not belong to the list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "CliTestSupport.h"

namespace {

const CliProcess::Options kEnglish = InLocale({"LC_ALL=C.UTF-8"});

// Runs `tool -c --strict digestFile` in folder; its exit status.
int CheckWithTool(const std::string& tool, const std::string& folder, const std::string& digestFile) {
  std::string command = "cd '" + folder + "' && " + tool + " -c --strict --quiet '" + digestFile + "' >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int DigestCount(const ListFile& list) {
  int n = 0;
  for (int i = 0; i < list.NowN; ++i) n += list.digests.Of(*list.views[View::kAsRead][i]) ? 1 : 0;
  return n;
}

// Makes a list of folder with --digest=kind (none when empty) at list.
CliResult Make(const std::string& folder, const std::string& list, const std::string& kind,
               std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"make", folder, "-o", list, "-f", "-q"};
  if (!kind.empty()) args.push_back("--digest=" + kind);
  args.insert(args.end(), more.begin(), more.end());
  return RunCli(args, kEnglish);
}

void SetTimeNs(const std::string& path, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(CliDigest, StandardToolsVerifyTheDigestFile) {
  struct Case {
    const char* name;
    const char* kind;
    const char* tool;  // nullptr: the tool cannot read every line (see below)
    bool lineFeedName;
  };
  // xxh128sum writes names as they are and cannot carry a line feed; such a
  // name is written escaped as coreutils does, and read back by us.
  const Case cases[] = {
      {"xxh128 with xxh128sum", "xxh128", "xxh128sum", false},
      {"sha256 with sha256sum", "sha256", "sha256sum", true},
      {"xxh128 with a line feed in a name", "xxh128", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree, out;
    tree.CreateFile("back\\slash.txt", "a");
    tree.CreateFile("sp ace/two  spaces.bin", std::string(300000, 'b'));
    tree.CreateFile("cr\rx", "c");
    tree.CreateFile(
        "bad\xff"
        "byte",
        "d");
    tree.CreateFile("\\lead", "e");
    tree.CreateFile("empty", "");
    if (c.lineFeedName) tree.CreateFile("new\nline", "f");
    const std::string list = out.Path("L.lft");
    CliResult r = Make(tree.Root(), list, c.kind);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string digestFile = list + "." + c.kind;
    ASSERT_TRUE(Exists(digestFile));
    if (c.tool) {
      EXPECT_EQ(CheckWithTool(c.tool, tree.Root(), digestFile), 0);
    }
    auto read = ReadList(list, format::kListTable);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->digests.issue, DigestFileIssue::kNone);
    EXPECT_EQ(DigestCount(*read), read->NowN);
    // The list's own bytes are those of a list made without digests.
    TempTree plain;
    ASSERT_EQ(Make(tree.Root(), plain.Path("L.lft"), "").status, 0);
    EXPECT_EQ(ReadBytes(plain.Path("L.lft")), ReadBytes(list));
    EXPECT_FALSE(Exists(plain.Path("L.lft.") + c.kind));
  }
}

TEST(CliDigest, ToolsNoticeAChangedFile) {
  TempTree tree, out;
  tree.CreateFile("a.txt", "one");
  ASSERT_EQ(Make(tree.Root(), out.Path("L.lft"), "sha256").status, 0);
  tree.CreateFile("a.txt", "two");
  EXPECT_NE(CheckWithTool("sha256sum", tree.Root(), out.Path("L.lft.sha256")), 0);
}

// Two trees whose f.bin differ in content but not in size, time or CRC-16.
struct CrcTwinTrees {
  TempTree a, b, out;
  CrcTwinTrees() {
    auto [one, two] = CrcTwins();
    a.CreateFile("f.bin", one, 1000000000);
    b.CreateFile("f.bin", two, 1000000000);
    a.CreateFile("same.txt", "same", 1000000000);
    b.CreateFile("same.txt", "same", 1000000000);
  }
};

TEST(CliDigest, CompareDecidesContentByDigests) {
  CrcTwinTrees t;
  // Without digests the CRC-16 cannot tell the two apart.
  ASSERT_EQ(Make(t.a.Root(), t.out.Path("a.lft"), "").status, 0);
  ASSERT_EQ(Make(t.b.Root(), t.out.Path("b.lft"), "").status, 0);
  EXPECT_EQ(RunCli({"compare", t.out.Path("a.lft"), t.out.Path("b.lft")}, kEnglish).status, 0);

  ASSERT_EQ(Make(t.a.Root(), t.out.Path("a.lft"), "xxh128").status, 0);
  ASSERT_EQ(Make(t.b.Root(), t.out.Path("b.lft"), "xxh128").status, 0);
  for (const std::string& other : {t.out.Path("b.lft"), t.b.Root()}) {
    SCOPED_TRACE(other);  // a list with digests, then a folder that reads them
    CliResult r = RunCli({"compare", t.out.Path("a.lft"), other}, kEnglish);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("Ｃ Ｃ f.bin"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("same.txt"), std::string::npos) << r.out;
  }
  // Digests of different kinds decide nothing, and the user is told so.
  ASSERT_EQ(Make(t.b.Root(), t.out.Path("b.lft"), "sha256").status, 0);
  CliResult mixed = RunCli({"compare", t.out.Path("a.lft"), t.out.Path("b.lft")}, kEnglish);
  EXPECT_EQ(mixed.status, 0);
  EXPECT_NE(mixed.err.find("digests of different kinds (xxh128 and sha256): the CRC alone decides"), std::string::npos)
      << mixed.err;
}

TEST(CliDigest, ADigestFileThatDoesNotFitIsIgnoredWithAWarning) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& list, const std::string& digestFile);
    const char* warning;
  };
  const Case cases[] = {
      {"a line fewer",
       [](const std::string&, const std::string& d) {
         std::string bytes = ReadBytes(d);
         WriteBytes(d, bytes.substr(0, bytes.find('\n') + 1));
       },
       "it does not hold one line per file"},
      {"another name",
       [](const std::string&, const std::string& d) {
         std::string bytes = ReadBytes(d);
         bytes.replace(bytes.find("f.bin"), 5, "g.bin");
         WriteBytes(d, bytes);
       },
       "its files are not those of the list"},
      {"not a digest line",
       [](const std::string&, const std::string& d) { WriteBytes(d, "xyz  f.bin\n" + ReadBytes(d)); },
       "a line is not a digest line"},
      // Read no further than one line, or not at all: a sparse terabyte
      // costs neither memory nor time.
      {"a line longer than any digest line",
       [](const std::string&, const std::string& d) { WriteBytes(d, std::string(5000, 'x') + "\n"); },
       "a line is not a digest line"},
      {"larger than the list could need",
       [](const std::string&, const std::string& d) { ASSERT_EQ(truncate(d.c_str(), off_t{3} << 30), 0); },
       "it does not hold one line per file"},
      {"a list newer than its digest file",
       [](const std::string& l, const std::string& d) {
         SetTimeNs(d, 1000000000);
         SetTimeNs(l, 1000000001);
       },
       "the list was written after this digest file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrcTwinTrees t;
    ASSERT_EQ(Make(t.a.Root(), t.out.Path("a.lft"), "xxh128").status, 0);
    ASSERT_EQ(Make(t.b.Root(), t.out.Path("b.lft"), "xxh128").status, 0);
    c.spoil(t.out.Path("b.lft"), t.out.Path("b.lft.xxh128"));
    CliResult r = RunCli({"compare", t.out.Path("a.lft"), t.out.Path("b.lft")}, kEnglish);
    // b has no digests now: the CRC-16 decides, as without a digest file.
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.err.find(t.out.Path("b.lft.xxh128") + ": ignored: " + c.warning), std::string::npos) << r.err;
  }
}

TEST(CliDigest, ConvertWritesOrRemovesTheDigestFile) {
  TempTree tree, out;
  tree.CreateFile("a.txt", "a");
  tree.CreateFile("sub/b.txt", "b");
  ASSERT_EQ(Make(tree.Root(), out.Path("d.lft"), "sha256").status, 0);
  ASSERT_EQ(Make(tree.Root(), out.Path("plain.lft"), "").status, 0);
  for (const char* target : {"copy.lft", "copy.lf"}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(RunCli({"convert", out.Path("d.lft"), out.Path(target)}, kEnglish).status, 0);
    EXPECT_EQ(ReadBytes(out.Path(target) + ".sha256"), ReadBytes(out.Path("d.lft.sha256")));
    // A list without digests takes its old digest file away with it.
    ASSERT_EQ(RunCli({"convert", out.Path("plain.lft"), out.Path(target), "-f"}, kEnglish).status, 0);
    EXPECT_FALSE(Exists(out.Path(target) + ".sha256"));
  }
  // Saved with the other kind, the old kind's file goes.
  ASSERT_EQ(Make(tree.Root(), out.Path("d.lft"), "xxh128").status, 0);
  EXPECT_FALSE(Exists(out.Path("d.lft.sha256")));
  EXPECT_EQ(CheckWithTool("xxh128sum", tree.Root(), out.Path("d.lft.xxh128")), 0);
}

TEST(CliDigest, ReuseCarriesDigestsOfTheSameKind) {
  TempTree tree, out;
  tree.CreateFile("a.txt", "a", 1000000000);
  tree.CreateFile("sub/b.txt", "bb", 1000000000);
  ASSERT_EQ(Make(tree.Root(), out.Path("old.lft"), "sha256").status, 0);
  std::string reuse = "--reuse=" + out.Path("old.lft");
  CliResult r = RunCli({"make", tree.Root(), "-o", out.Path("new.lft"), "--digest=sha256", reuse}, kEnglish);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("2 CRCs taken"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(out.Path("new.lft.sha256")), ReadBytes(out.Path("old.lft.sha256")));
  // The old list has no xxh128 digests: every file is read for them.
  r = RunCli({"make", tree.Root(), "-o", out.Path("x.lft"), "--digest=xxh128", reuse}, kEnglish);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("0 CRCs taken"), std::string::npos) << r.err;
  EXPECT_EQ(CheckWithTool("xxh128sum", tree.Root(), out.Path("x.lft.xxh128")), 0);
}

TEST(CliDigest, DupsOfAListGroupByDigest) {
  TempTree tree, out;
  auto [one, two] = CrcTwins();
  tree.CreateFile("twin1", one);
  tree.CreateFile("twin2", two);
  tree.CreateFile("copy1", "identical");
  tree.CreateFile("copy2", "identical");
  ASSERT_EQ(Make(tree.Root(), out.Path("plain.lft"), "").status, 0);
  ASSERT_EQ(Make(tree.Root(), out.Path("d.lft"), "xxh128").status, 0);
  // With the files gone only the list can answer.
  for (const char* name : {"twin1", "twin2", "copy1", "copy2"}) std::remove(tree.Path(name).c_str());

  CliResult plain = RunCli({"dups", out.Path("plain.lft")}, kEnglish);
  EXPECT_NE(plain.out.find("twin1"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("(CRC only)"), std::string::npos) << plain.out;

  CliResult r = RunCli({"dups", out.Path("d.lft")}, kEnglish);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("twin"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("copy1"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("(CRC only)"), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("rest on the CRC-16 alone"), std::string::npos) << r.err;
}

TEST(CliDigest, UnknownKindIsRefused) {
  TempTree tree, out;
  tree.CreateFile("a.txt", "a");
  CliResult r = Make(tree.Root(), out.Path("L.lft"), "md5");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--digest takes xxh128 or sha256: md5"), std::string::npos) << r.err;
  EXPECT_FALSE(Exists(out.Path("L.lft")));
}

}  // namespace
