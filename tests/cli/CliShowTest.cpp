// quorvane-cli show and convert: records as the file table shows them, JSON
// records, and rewriting a list in another format.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

// 2000/01/23 09:05:03 in JST is 948585903 seconds since 1970 UTC.
const char* kOldList =
    "|report|.txt|12345|2000/01/23 09:05:03|0A1F\r\n"
    "sub\\|data||1234567890||\r\n"
    "sub\\||.profile|0|2000/01/23 09:05:03|FFFF\r\n";

// The old list uses backslash folders and one record with empty time and CRC fields; the table
// turns folders into slash paths, groups sizes in thousands (12345 becomes 12,345) and leaves the
// missing time and CRC columns as spaces.
TEST(CliShow, PrintsTheRecordsLikeTheFileTable) {
  TempTree tree;
  // Written as raw bytes, so the CRLF line ends and backslashes reach the loader unchanged.
  WriteBytes(tree.Path("list.lf"), kOldList);
  CliResult r = RunCli({"show", tree.Path("list.lf")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "2000/01/23 09:05:03        12,345 0A1F          report.txt\n"
            "                      1,234,567,890               sub/data\n"
            "2000/01/23 09:05:03             0 FFFF          sub/.profile\n");

  // With --folder, only the records directly in sub/ are listed, and without their folder prefix.
  r = RunCli({"show", tree.Path("list.lf"), "--folder", "sub"});
  EXPECT_EQ(r.status, 0) << r.err;
  // .profile has an empty name, which sorts before "data", so it comes first although the file
  // lists it last.
  EXPECT_EQ(r.out,  // folder order: name, then extension
            "2000/01/23 09:05:03             0 FFFF          .profile\n"
            "                      1,234,567,890               data\n");
}

TEST(CliShow, JsonRecordsHoldEveryFieldOrNull) {
  TempTree tree;
  WriteBytes(tree.Path("list.lf"), kOldList);
  CliResult r = RunCli({"show", tree.Path("list.lf"), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  // One header line, then one line for each of the three records.
  ASSERT_EQ(lines.size(), 4u);
  // The header names the format and its version first.
  EXPECT_EQ(
      lines[0].rfind(R"({"format": "quorvane-cli", "format_version": 2, "command": "show", "program_version": ")", 0),
      0u)
      << lines[0];
  // A root record has the empty folder, the time is given as seconds since the epoch, and the CRC
  // stays four hex characters as text.
  EXPECT_EQ(lines[1],
            R"({"folder": "", "name": "report", "ext": ".txt", "size": 12345, "mtime": 948585903, "crc": "0A1F", )"
            R"("mark": "", "group": 0})");
  // Empty time and CRC fields become null, not 0 or an empty string, and the folder keeps its
  // trailing slash.
  EXPECT_EQ(lines[2],
            R"({"folder": "sub/", "name": "data", "ext": "", "size": 1234567890, "mtime": null, "crc": null, )"
            R"("mark": "", "group": 0})");
  // The third record is checked through the parser: a name that starts with a dot is split into an
  // empty name and the extension ".profile".
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)[2]["name"].text, "");
  EXPECT_EQ((*json)[2]["ext"].text, ".profile");
}

TEST(CliShow, FolderErrors) {
  TempTree tree;
  WriteBytes(tree.Path("list.lf"), kOldList);
  // An unknown folder is an error with status 2; the message is in the default locale's Japanese.
  CliResult r = RunCli({"show", tree.Path("list.lf"), "--folder", "nothing"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("nothing というフォルダは、次のリストにありません"), std::string::npos) << r.err;
  // A folder that holds only folders exists, with no file of its own.
  WriteBytes(tree.Path("deep.lf"), "a\\b\\|x|.txt|1||\r\n");
  r = RunCli({"show", tree.Path("deep.lf"), "--folder", "a"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Empty output and status 0: only the record in a/b/ exists, and it is not listed under a.
  EXPECT_EQ(r.out, "");
}

TEST(CliShow, NamesReachJsonIntactAndEscaped) {
  TempTree tree;
  const std::vector<std::string> names = {"q\"uote.txt", "back\\slash.txt", "new\nline.txt",
                                          "tab\there",   "日本語.txt",      "pipe|colon:.txt"};
  for (const auto& name : names) tree.CreateFile("data/" + name, "x");
  tree.CreateFile("data/bad\xff\xfe.bin", "x");
  // The data folder itself is given here, not a list file, so its names come from the scan.
  CliResult r = RunCli({"show", tree.Path("data"), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto json = ParseJsonLines(r.out);
  ASSERT_TRUE(json) << r.out;
  std::set<std::string> seen;
  // Name and extension are joined again to compare them with the names as they were created.
  for (const auto& record : *json) seen.insert(record["name"].text + record["ext"].text);
  for (const auto& name : names) EXPECT_TRUE(seen.count(name)) << name;
  EXPECT_TRUE(seen.count("bad\uFFFD\uFFFD.bin"));  // bytes that are not UTF-8 show as U+FFFD
}

TEST(CliConvert, RoundTripKeepsTheListByteForByte) {
  TempTree tree;
  tree.CreateFile("data/x.txt", "123456789", 1000000000);
  tree.CreateFile("data/sub/y.dat", "hello", 1000000060);
  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("a.lft")}).status, 0);
  // A successful conversion prints nothing to standard output.
  CliResult r = RunCli({"convert", tree.Path("a.lft"), tree.Path("b.lf")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  r = RunCli({"convert", tree.Path("b.lf"), tree.Path("c.lft")});
  EXPECT_EQ(r.status, 0) << r.err;
  // lft to lf and back to lft gives the first file again, byte for byte.
  EXPECT_EQ(ReadBytes(tree.Path("a.lft")), ReadBytes(tree.Path("c.lft")));
  // 1000000000 seconds is 2001/09/09 01:46:40 UTC, shown as 10:46:40 in the tests' time zone nine
  // hours ahead; the size is the nine bytes of "123456789".
  EXPECT_NE(ReadBytes(tree.Path("b.lf")).find("|x|.txt|9|2001/09/09 10:46:40|6F91\r\n"), std::string::npos);
  // Both formats must load into the same records.
  EXPECT_EQ(RunCli({"show", tree.Path("a.lft")}).out, RunCli({"show", tree.Path("b.lf")}).out);
}

TEST(CliConvert, RefusesBadOrExistingOutputs) {
  TempTree tree;
  tree.CreateFile("data/x.txt", "x");
  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("a.lft")}).status, 0);
  tree.CreateFile("b.lf", "old");
  CliResult r = RunCli({"convert", tree.Path("a.lft"), tree.Path("b.lf")});
  // Without -f, an existing output is refused and keeps its bytes.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadBytes(tree.Path("b.lf")), "old");
  r = RunCli({"convert", tree.Path("a.lft"), tree.Path("b.lf"), "-f"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With -f, it is overwritten with a list readable in the lf format.
  EXPECT_TRUE(ReadList(tree.Path("b.lf"), format::kOldList));
  r = RunCli({"convert", tree.Path("a.lft"), tree.Path("b.csv")});
  // Only lft or lf extensions are accepted, and nothing is created on refusal.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("拡張子はlft(推奨)かlfにして下さい"), std::string::npos);
  EXPECT_FALSE(Exists(tree.Path("b.csv")));
}

}  // namespace
