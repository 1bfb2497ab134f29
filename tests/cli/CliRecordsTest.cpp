// Other tools' records (checksum manifests, mtree files, hashdeep
// files) as sides of compare, made by the real tools; hostile records; and
// show/make --format writing them, checked by the same tools.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "CliTestSupport.h"

namespace {

const CliProcess::Options kEnglish = InLocale({"LC_ALL=C.UTF-8", "TZ=UTC"});
constexpr time_t kTime = 1704164645;  // whole seconds: mtree keeps nanoseconds

bool HaveTool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs command in folder; its exit status.
int RunIn(const std::string& folder, const std::string& command) {
  const int status = std::system(("cd '" + folder + "' && " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The fixture: three files, times in whole seconds.
void MakeTree(const TempTree& tree) {
  tree.CreateFile("a.txt", "alpha\n", kTime);
  tree.CreateFile("sub/b.dat", "beta\n", kTime);
  tree.CreateFile("sp ace.txt", "gamma\n", kTime);
}

// After the record was made: a.txt changed in content (same size), "sp
// ace.txt" gone, extra added.
void ChangeTree(const TempTree& tree) {
  tree.CreateFile("a.txt", "ALPHA\n", kTime);
  std::remove(tree.Path("sp ace.txt").c_str());
  tree.CreateFile("extra", "x", kTime);
}

// mtree is mtree-netbsd's command on Debian, installed as mtree or
// mtree-netbsd.
std::string Mtree() {
  return HaveTool("mtree-netbsd") ? "mtree-netbsd" : "mtree";
}

TEST(CliRecords, CompareFoldersWithRecordsMadeByTheTools) {
  const std::string files = "a.txt sub/b.dat 'sp ace.txt'";
  struct Case {
    const char* tool;
    std::string command;  // run in the tree, writes ../record
  };
  const Case cases[] = {
      {"sha256sum", "sha256sum " + files},
      {"sha256sum", "sha256sum --tag " + files},
      {"sha1sum", "sha1sum " + files},
      {"sha512sum", "sha512sum " + files},
      {"md5sum", "md5sum -b " + files},
      {"b2sum", "b2sum " + files},
      {"b2sum", "b2sum --tag " + files},
      {"xxh128sum", "xxh128sum " + files},
      {"xxhsum", "xxhsum -H1 " + files},
      {"xxhsum", "xxhsum -H3 " + files},
      {"sha256sum", "find . -type f -exec sha256sum {} +"},
      {"hashdeep", "hashdeep -r -l ."},
      {"mtree", Mtree() + " -c -K sha256digest,size,time -p ."},
      {"mtree", Mtree() + " -c -K md5digest -p ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (!HaveTool(c.tool == std::string("mtree") ? Mtree() : c.tool)) {
      ADD_FAILURE() << c.tool << " is not installed (scripts/install-deps.sh installs it)";
      continue;
    }
    TempTree tree, out;
    MakeTree(tree);
    const std::string record = out.Path("record");
    ASSERT_EQ(RunIn(tree.Root(), c.command + " > '" + record + "'"), 0);
    ChangeTree(tree);
    CliResult r = RunCli({"compare", record, tree.Root()}, kEnglish);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("Ｃ Ｃ a.txt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("× - sp ace.txt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("- × extra\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Identical: 1\n"), std::string::npos) << r.out;
    // The folder's side first: the marks turn with the sides.
    r = RunCli({"compare", tree.Root(), record}, kEnglish);
    EXPECT_NE(r.out.find("Ｃ Ｃ a.txt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("- × sp ace.txt\n"), std::string::npos) << r.out;
  }
}

TEST(CliRecords, SizesAndTimesOfARecordMarkAsAListsDo) {
  if (!HaveTool(Mtree())) GTEST_SKIP() << "mtree-netbsd is not installed";
  TempTree tree, out;
  MakeTree(tree);
  const std::string spec = out.Path("spec");
  ASSERT_EQ(RunIn(tree.Root(), Mtree() + " -c -K sha256digest,size,time -p . > '" + spec + "'"), 0);
  tree.CreateFile("sub/b.dat", "beta and more\n", kTime);  // larger now
  tree.CreateFile("a.txt", "alpha\n", kTime + 60);         // newer now, same content
  CliResult r = RunCli({"compare", spec, tree.Root(), "--json"}, kEnglish);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("\"path\": \"sub/b.dat\", \"mark\": \"小\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"path\": \"a.txt\", \"mark\": \"古\""), std::string::npos) << r.out;
  // Everything is known: no field is missing.
  EXPECT_NE(r.out.find("\"missing_fields\": []"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");

  // A manifest holds no sizes or times: they are named once as missing.
  const std::string sums = out.Path("SUMS");
  ASSERT_EQ(RunIn(tree.Root(), "sha256sum a.txt sub/b.dat 'sp ace.txt' > '" + sums + "'"), 0);
  r = RunCli({"compare", sums, tree.Root(), "--json"}, kEnglish);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("\"missing_fields\": [\"size\", \"time\"]"), std::string::npos) << r.out;
}

TEST(CliRecords, RecordAgainstListsAndRecords) {
  TempTree tree, out;
  MakeTree(tree);
  const std::string sums = out.Path("SHA256SUMS"), list = out.Path("L.lft"), deep = out.Path("deep");
  ASSERT_EQ(RunIn(tree.Root(), "sha256sum a.txt sub/b.dat 'sp ace.txt' > '" + sums + "'"), 0);
  ASSERT_EQ(RunCli({"make", tree.Root(), "-o", list, "--digest=sha256", "-q"}, kEnglish).status, 0);
  ASSERT_EQ(RunIn(tree.Root(), "hashdeep -r -l . > '" + deep + "'"), 0);
  EXPECT_EQ(RunCli({"compare", sums, list}, kEnglish).status, 0);
  EXPECT_EQ(RunCli({"compare", deep, sums}, kEnglish).status, 0);
  // Leaving out the record's first file keeps every other digest with its file.
  CliResult excluded = RunCli({"compare", sums, tree.Root(), "--exclude=a.txt"}, kEnglish);
  EXPECT_EQ(excluded.status, 0) << excluded.out << excluded.err;
  // Another content under the same name in the record: Ｃ by the digest.
  WriteBytes(sums, ReadBytes(sums).replace(0, 1, ReadBytes(sums)[0] == '0' ? "1" : "0"));
  CliResult r = RunCli({"compare", sums, list}, kEnglish);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, 2 * std::string("Ｃ").size() + 1), "Ｃ Ｃ") << r.out;
  // A list without a digest of the record's kind: content is not compared, and said so.
  ASSERT_EQ(RunCli({"make", tree.Root(), "-o", list, "-f", "-q"}, kEnglish).status, 0);
  r = RunCli({"compare", sums, list}, kEnglish);
  EXPECT_NE(r.err.find("contents are not compared"), std::string::npos) << r.err;
}

TEST(CliRecords, HostileLinesAreNamedAndNeverGuessed) {
  const std::string good(64, 'e');
  struct Case {
    const char* name;
    std::string record;
    std::string message;  // what stderr says of line 2
  };
  const std::string head = "%%%% HASHDEEP-1.0\n%%%% size,sha256,filename\n";
  const Case cases[] = {
      {"overlong line", good + "  ok\n" + std::string(64, 'a') + "  " + std::string(40000, 'n') + "\n",
       ":2: the line is longer than"},
      {"climbing path", good + "  ok\n" + good + "  ../x\n", ":2: ../x leads outside the folder"},
      {"absolute path", good + "  ok\n" + good + "  /etc/passwd\n", ":2: /etc/passwd leads outside"},
      {"nested climb", good + "  ok\n" + good + "  sub/../../x\n", ":2: sub/../../x leads outside"},
      {"name held twice", good + "  ok\n" + good + "  twice\n" + good + "  twice\n", ":2: twice is listed more"},
      {"bad hex", good + "  ok\n" + std::string(63, 'e') + "g  x\n", ":2: improperly formatted line"},
      {"wrong length", good + "  ok\n" + std::string(62, 'e') + "  x\n", ":2: improperly formatted line"},
      {"another kind than the first line's", good + "  ok\n" + std::string(32, 'e') + "  x\n",
       ":2: improperly formatted line"},
      {"bad escape", good + "  ok\n\\" + good + "  a\\qb\n", ":2: improperly formatted line"},
      {"mtree climbing above the top", "/set type=file\nok sha256digest=" + good + "\n..\n", ":3: .. leads outside"},
      {"hashdeep absolute path", head + "1," + good + ",./ok\n1," + good + ",/abs\n", ":4: /abs leads outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree, out;
    tree.CreateFile("ok", "1");
    tree.CreateFile("twice", "2");
    const std::string record = out.Path("record");
    WriteBytes(record, c.record);
    CliResult r = RunCli({"compare", record, tree.Root()}, kEnglish);
    // Trouble, as for files that could not be read; the good line still counts.
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(" ok\n"), std::string::npos) << r.out;
  }
}

TEST(CliRecords, WrittenRecordsPassTheToolsChecks) {
  TempTree tree, out;
  MakeTree(tree);
  tree.CreateFile("back\\slash", "b", kTime);
  tree.CreateFile("deep/er/na,me \"q\".txt", "q", kTime);
  struct Case {
    const char* format;
    const char* tool;
    std::string check;  // run in the tree on ../record
  };
  const Case cases[] = {
      {"sha256sum", "sha256sum", "sha256sum -c --strict --quiet ../record"},
      {"xxh128sum", "xxh128sum", "xxh128sum -c --strict --quiet ../record"},
      {"mtree", "mtree", Mtree() + " -f ../record -p ."},
      {"hashdeep", "hashdeep", "hashdeep -a -k ../record -r -l . | grep -q 'Audit passed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // From the folder on standard output, and from a list with its digest file.
    const std::string record = tree.Root() + "/../record";
    CliResult r = RunCli({"make", tree.Root(), "-o", "-", "--format=" + std::string(c.format)}, kEnglish);
    ASSERT_EQ(r.status, 0) << r.err;
    WriteBytes(record, r.out);
    EXPECT_EQ(RunIn(tree.Root(), c.check), 0) << r.out;
    // What was written reads back as the same files.
    EXPECT_EQ(RunCli({"compare", record, tree.Root()}, kEnglish).status, 0) << r.out;
    const std::string kind = c.format == std::string("xxh128sum") ? "xxh128" : "sha256";
    const std::string list = out.Path("L.lft");
    ASSERT_EQ(RunCli({"make", tree.Root(), "-o", list, "-f", "-q", "--digest=" + kind}, kEnglish).status, 0);
    r = RunCli({"show", list, "--format=" + std::string(c.format)}, kEnglish);
    ASSERT_EQ(r.status, 0) << r.err;
    WriteBytes(record, r.out);
    EXPECT_EQ(RunIn(tree.Root(), c.check), 0) << r.out;
    std::remove(record.c_str());
  }
  // A checksum format needs the list's digest file of its kind.
  const std::string plain = out.Path("plain.lft");
  ASSERT_EQ(RunCli({"make", tree.Root(), "-o", plain, "-q"}, kEnglish).status, 0);
  CliResult r = RunCli({"show", plain, "--format=sha256sum"}, kEnglish);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--digest=sha256"), std::string::npos) << r.err;
}

TEST(CliRecords, CsvHasAHeaderQuotesAsRfc4180AndKeepsNameBytes) {
  TempTree tree, out;
  tree.CreateFile("plain.txt", "1", kTime);
  tree.CreateFile("co,ma \"q\"", "2", kTime);
  tree.CreateFile("bad\xff", "3", kTime);
  const std::string list = out.Path("L.lft");
  ASSERT_EQ(RunCli({"make", tree.Root(), "-o", list, "-q"}, kEnglish).status, 0);
  CliResult r = RunCli({"show", list, "--format=csv"}, kEnglish);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 21), "path,size,mtime,crc\r\n");
  EXPECT_NE(r.out.find("\"co,ma \"\"q\"\"\",1,2024-01-02T03:04:05Z,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bad\xff,1,2024-01-02T03:04:05Z,"), std::string::npos) << r.out;
  // A list without CRCs cannot fill the table.
  WriteBytes(out.Path("nocrc.lf"), "|x|.txt|1|2024/01/02 03:04:05|\r\n");
  r = RunCli({"show", out.Path("nocrc.lf"), "--format=csv"}, kEnglish);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

}  // namespace
