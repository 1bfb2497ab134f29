// The readers of other tools' records on their own: checksum manifests
// (GNU and BSD forms of every digest kind), mtree files and hashdeep files,
// as written by hand and as the real tools write them, and the lines they
// refuse.
#include "ToolRecord.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CodePage.h"
#include "Digest.h"
#include "FormatsTestSupport.h"

namespace {

// Short words for each problem, used in the expected issue strings of the tests below.
const char* ProblemName(RecordProblem problem) {
  switch (problem) {
    case RecordProblem::kBadLine: return "bad";
    case RecordProblem::kLongLine: return "long";
    case RecordProblem::kOutside: return "outside";
    case RecordProblem::kDuplicate: return "twice";
    case RecordProblem::kNameTooLong: return "name too long";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// What a reader made of a record.
struct Read {
  Rc rc = Rc::kOk;
  RecordKind recognised = RecordKind::kNone;  // what RecogniseRecord tells from the start
  ToolRecord record;
  // Held by pointer, so a Read can be moved out of ReadRecord without moving the ListFile itself.
  std::unique_ptr<ListFile> list = std::make_unique<ListFile>(0);
  std::vector<std::string> issues;  // "LINE PROBLEM[ PATH]"

  // Each file's native path with what the record holds of it, as
  // "size=6 time=5 sha256=ab...", for the digest kinds given (by default
  // every kind the record holds, the ambiguous one too).
  std::map<std::string, std::string> Files(std::vector<DigestKind> kinds = {}) const {
    if (kinds.empty()) kinds = record.Kinds();
    std::map<std::string, std::string> files;
    for (int i = 0; i < list->NowN; ++i) {
      const FileData& r = *list->views[View::kAsRead][i];
      std::string text;
      if (r.validFields & field::kSize) text += " size=" + std::to_string(r.size);
      if (r.validFields & field::kTime) text += " time=" + std::to_string(r.mtime);
      for (DigestKind kind : kinds) {
        // A kind that UseDigests refuses for this list adds nothing. For an accepted kind,
        // digests.Of gives the record's digest, or null if it has none of that kind.
        if (!record.UseDigests(*list, kind)) continue;
        if (const uint8_t* digest = list->digests.Of(r))
          text += " " + std::string(DigestName(kind)) + "=" + DigestHex(digest, kind);
      }
      // The key is the stored folder, name and extension joined and turned into the native path,
      // which is why the expected keys use '/' between folders.
      const std::string internal = std::string(r.Folder()) + std::string(r.Name()) + std::string(r.Ext());
      // The leading space of the first item is dropped, so a record with nothing known maps to an
      // empty string.
      files[CodePage::InternalPathToNative(internal)] = text.empty() ? text : text.substr(1);
    }
    return files;
  }
};

Read ReadRecord(const std::string& bytes, RecordKind kind) {
  Read read;
  // Recognition sees only the first kRecogniseBytes bytes, as it would at the start of a file;
  // substr clamps for shorter input.
  read.recognised = RecogniseRecord(std::string_view(bytes).substr(0, kRecogniseBytes));
  RecordLineReader in;
  in.Attach(bytes);
  read.rc = ReadToolRecord(*read.list, in, kind, "record", read.record, NoProgress);
  // Each issue becomes "LINE PROBLEM", with the path appended when the issue names one, e.g. "2
  // outside ../x".
  for (const RecordIssue& issue : read.record.issues)
    read.issues.push_back(std::to_string(issue.line) + " " + ProblemName(issue.problem) +
                          (issue.path.empty() ? "" : " " + issue.path));
  return read;
}

using Files = std::map<std::string, std::string>;

// Digests of the lengths of each kind; the letters tell them apart.
std::string Hex(size_t digits, char letter) {
  // Repeated characters, not real digests: the reader checks only length and hex digits. Distinct
  // letters let each expected value be matched to its line.
  return std::string(digits, letter);
}
const std::string kA64 = Hex(64, 'a'), kB64 = Hex(64, 'b'), kC64 = Hex(64, 'c');
const std::string kA32 = Hex(32, 'a'), kB32 = Hex(32, 'b');

// For each case, the kind recognised from the start must match the kind the case declares, and the
// read must raise no issue.
TEST(ToolRecord, ReadsGoodLinesOfEveryKind) {
  // Among the rules shown: in a GNU line, ' *' marks binary mode, and spaces beyond the two-space
  // separator belong to the name. A tagged line's name runs to the last ") = ". mtree times drop
  // their fraction, so 5.5 reads as 5, and a link entry adds no file. hashdeep's "./" is stripped
  // and a comma stays in the name.
  struct Case {
    const char* name;
    std::string bytes;
    RecordKind kind;
    // Expected native path of each file mapped to its fields, in the form Read::Files prints.
    Files files;
    // Left at kNone where the kind of every line is certain.
    DigestKind ambiguous = DigestKind::kNone;
  } cases[] = {
      {"GNU: text and binary mode, spaces, upper-case digits, comments",
       "# made by sha256sum\n\n" + kA64 + "  plain.txt\n" + kB64 + " *bin mode.dat\n" + Hex(64, 'D') + "   lead\n",
       RecordKind::kChecksums,
       {{"plain.txt", "sha256=" + kA64}, {"bin mode.dat", "sha256=" + kB64}, {" lead", "sha256=" + Hex(64, 'd')}}},
      {"GNU: names escaped after a leading backslash",
       "\\" + kA64 + "  back\\\\slash\n\\" + kB64 + "  new\\nline\n\\" + kC64 + "  sub/cr\\rname\n",
       RecordKind::kChecksums,
       {{"back\\slash", "sha256=" + kA64}, {"new\nline", "sha256=" + kB64}, {"sub/cr\rname", "sha256=" + kC64}}},
      {"BSD tags: the name runs to the last parenthesis",
       "SHA256 (sp ace.txt) = " + kA64 + "\nSHA256 (paren) = x) = " + kB64 + "\n\\SHA256 (back\\\\slash) = " + kC64 +
           "\n",
       RecordKind::kChecksums,
       {{"sp ace.txt", "sha256=" + kA64}, {"paren) = x", "sha256=" + kB64}, {"back\\slash", "sha256=" + kC64}}},
      {"CR LF line ends end the line; a CR or 0x1A inside a name stays",
       kA64 + "  crlf\r\n" + kB64 + "  ctl\x1az\r\n" + kC64 + "  raw\rcr\n",
       RecordKind::kChecksums,
       {{"crlf", "sha256=" + kA64}, {"ctl\x1az", "sha256=" + kB64}, {"raw\rcr", "sha256=" + kC64}}},
      {"32 digits: MD5, or XXH3-128 as well",
       kA32 + "  a\n" + kB32 + "  b\n",
       RecordKind::kChecksums,
       {{"a", "md5=" + kA32 + " xxh128=" + kA32}, {"b", "md5=" + kB32 + " xxh128=" + kB32}},
       DigestKind::kXxh128},
      {"a tagged line tells which kind the other lines' length is",
       kA32 + "  a\nXXH128 (b) = " + kB32 + "\n",
       RecordKind::kChecksums,
       {{"a", "xxh128=" + kA32}, {"b", "xxh128=" + kB32}}},
      {"128 digits: SHA-512, or BLAKE2b as well",
       Hex(128, 'e') + "  a\n",
       RecordKind::kChecksums,
       {{"a", "sha512=" + Hex(128, 'e') + " b2=" + Hex(128, 'e')}},
       DigestKind::kBlake2b512},
      {"BLAKE2b tagged",
       "BLAKE2b (a) = " + Hex(128, 'e') + "\n",
       RecordKind::kChecksums,
       {{"a", "b2=" + Hex(128, 'e')}}},
      {"MD5 tagged", "MD5 (a) = " + kA32 + "\n", RecordKind::kChecksums, {{"a", "md5=" + kA32}}},
      {"SHA-1", Hex(40, 'f') + "  a\n", RecordKind::kChecksums, {{"a", "sha1=" + Hex(40, 'f')}}},
      {"XXH64", Hex(16, '1') + "  a\n", RecordKind::kChecksums, {{"a", "xxh64=" + Hex(16, '1')}}},
      {"XXH3 in both forms",
       "XXH3_" + Hex(16, '2') + "  a\nXXH3 (b) = " + Hex(16, '3') + "\n",
       RecordKind::kChecksums,
       {{"a", "xxh3=" + Hex(16, '2')}, {"b", "xxh3=" + Hex(16, '3')}}},
      {"mtree as mtree -c writes it: folders, '..', continued lines, vis(3) escapes",
       "#\t   user: (null)\n"
       "# .\n"
       "/set type=file uid=0 gid=0 mode=0644 nlink=1 flags=none\n"
       ".               type=dir mode=0755 nlink=3 time=1797519195.286546539\n"
       "    a.txt       size=6 time=1704164645.000000000 \\\n"
       "                sha256=" +
           kA64 +
           "\n"
           "    sp\\sace size=1 time=5.5 sha256=" +
           kB64 +
           "\n"
           "    back\\\\slash\\040ctl\\^Zz size=2 time=7 sha256digest=" +
           kC64 +
           "\n"
           "# ./sub\n"
           "sub             type=dir mode=0755\n"
           "    \\#hash*     size=3 time=8 sha256=" +
           kA64 +
           "\n"
           "    link        type=link link=a.txt\n"
           "deeper type=dir\n"
           "    x size=0 time=1 sha256=" +
           kB64 +
           "\n"
           "..\n"
           "..\n"
           "top size=4 time=2 sha256=" +
           kC64 + "\n",
       RecordKind::kMtree,
       {{"a.txt", "size=6 time=1704164645 sha256=" + kA64},
        {"sp ace", "size=1 time=5 sha256=" + kB64},
        {"back\\slash ctl\x1az", "size=2 time=7 sha256=" + kC64},
        {"sub/#hash*", "size=3 time=8 sha256=" + kA64},
        {"sub/deeper/x", "size=0 time=1 sha256=" + kB64},
        {"top", "size=4 time=2 sha256=" + kC64}}},
      {"mtree: /set and /unset give the defaults; a name with '/' is a path from the top",
       "/set type=file size=1 time=9\n"
       "sub type=dir\n"
       "a md5digest=" +
           kA32 +
           "\n"
           "./other/b size=2 md5=" +
           kB32 +
           "\n"
           "/unset time\n"
           "c md5=" +
           kA32 + "\n",
       RecordKind::kMtree,
       {{"sub/a", "size=1 time=9 md5=" + kA32},
        {"other/b", "size=2 time=9 md5=" + kB32},
        {"sub/c", "size=1 md5=" + kA32}}},
      {"hashdeep as hashdeep -r -l writes it; the name runs to the line's end",
       "%%%% HASHDEEP-1.0\n%%%% size,md5,sha256,filename\n## Invoked from: /tmp\n## # hashdeep -r -l .\n## \n"
       "6," +
           kA32 + "," + kA64 + ",./a.txt\n2," + kB32 + "," + kB64 + ",./co,mma name\n",
       RecordKind::kHashdeep,
       {{"a.txt", "size=6 md5=" + kA32 + " sha256=" + kA64},
        {"co,mma name", "size=2 md5=" + kB32 + " sha256=" + kB64}}},
      {"hashdeep: columns not known here are passed over",
       "%%%% HASHDEEP-1.0\r\n%%%% size,tiger,sha1,filename\r\n5," + Hex(48, '9') + "," + Hex(40, 'f') + ",x\r\n",
       RecordKind::kHashdeep,
       {{"x", "size=5 sha1=" + Hex(40, 'f')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadRecord(c.bytes, c.kind);
    EXPECT_EQ(read.recognised, c.kind);
    EXPECT_EQ(read.rc, Rc::kOk);
    EXPECT_EQ(read.issues, std::vector<std::string>());
    EXPECT_EQ(read.Files(), c.files);
    // For 32 and 128 digits the record keeps the second candidate kind, and Files prints both
    // because Kinds() includes it. A tagged line among them settles the kind and leaves kNone.
    EXPECT_EQ(read.record.ambiguous, c.ambiguous);
  }
}

// Each case gives the expected issues in line order and the paths still taken. Files returns a
// sorted map, so taken lists paths in byte order, "after" before "ok".
TEST(ToolRecord, NamesTheLinesItRefusesAndTakesTheRest) {
  // Header for the last case: size and MD5 columns, then the file name.
  const std::string head = "%%%% HASHDEEP-1.0\n%%%% size,md5,filename\n";
  // Rules seen here: the first line fixes the digest kind, and later lines of another kind are
  // refused. A name met twice, even as ./twice, drops both lines. An unknown mtree keyword spoils
  // a /set line too, yet later lines keep the earlier defaults. A hashdeep file needs a column
  // line ending in filename before any data line.
  struct Case {
    const char* name;
    std::string bytes;
    RecordKind kind;
    std::vector<std::string> issues;
    std::vector<std::string> taken;
  } cases[] = {
      {"a digest of the wrong length, or not hexadecimal",
       kA64 + "  ok\n" + Hex(63, 'e') + "  short\n" + Hex(65, 'e') + "  long\n" + Hex(63, 'e') + "g  hex\n" +
           "SHA256 (tag) = " + kA32 + "\n",
       RecordKind::kChecksums,
       {"2 bad", "3 bad", "4 bad", "5 bad"},
       {"ok"}},
      {"lines cut short",
       kA64 + "  ok\n" + kA64 + "\n" + kA64 + " \n" + kA64 + "  \n" + kA64 + " x\n" + "SHA256 (x) = \n" +
           "SHA256 (x\n" + "SHA256 () = " + kA64 + "\n",
       RecordKind::kChecksums,
       {"2 bad", "3 bad", "4 bad", "5 bad", "6 bad", "7 bad", "8 bad"},
       {"ok"}},
      {"an escape GNU tools do not write",
       kA64 + "  ok\n\\" + kA64 + "  a\\qb\n\\" + kA64 + "  end\\\n",
       RecordKind::kChecksums,
       {"2 bad", "3 bad"},
       {"ok"}},
      {"a line over the bound",
       kA64 + "  ok\n" + kA64 + "  " + std::string(kMaxRecordLine, 'n') + "\n" + kB64 + "  after\n",
       RecordKind::kChecksums,
       {"2 long"},
       {"after", "ok"}},
      {"lines of another kind than the first",
       kA64 + "  ok\n" + kA32 + "  md5\nSHA1 (tag) = " + Hex(40, 'f') + "\n" + kB64 + "  ok2\n",
       RecordKind::kChecksums,
       {"2 bad", "3 bad"},
       {"ok", "ok2"}},
      {"a GNU length that fits neither kind of the first line",
       kA32 + "  ok\n" + Hex(128, 'e') + "  b2\n",
       RecordKind::kChecksums,
       {"2 bad"},
       {"ok"}},
      {"paths outside the folder, or naming a folder",
       kA64 + "  ok\n" + kA64 + "  ../x\n" + kA64 + "  /etc/passwd\n" + kA64 + "  a/../../x\n" + kA64 + "  dir/\n" +
           kA64 + "  .\n",
       RecordKind::kChecksums,
       {"2 outside ../x", "3 outside /etc/passwd", "4 outside a/../../x", "5 bad dir/", "6 bad ."},
       {"ok"}},
      {"a name held twice keeps neither line",
       kA64 + "  ok\n" + kA64 + "  twice\n" + kB64 + "  ./twice\n",
       RecordKind::kChecksums,
       {"2 twice twice", "3 twice twice"},
       {"ok"}},
      {"mtree: a keyword mtree does not have",
       "/set type=file\nok size=1\nbad size=1 colour=red\n/set colour=blue\nlater size=2\n",
       RecordKind::kMtree,
       {"3 bad", "4 bad"},
       {"later", "ok"}},
      {"mtree: values that cannot be read",
       "ok size=1\nx size=big\ny sha256digest=abc\nz time=\n",
       RecordKind::kMtree,
       {"2 bad x", "3 bad y", "4 bad z"},
       {"ok"}},
      {"mtree: '..' above the top, '.' below it",
       "..\nsub type=dir\n. type=dir\nin size=1\n..\n..\nok size=1\n",
       RecordKind::kMtree,
       {"1 outside ..", "3 outside sub/.", "6 outside .."},
       {"ok", "sub/in"}},
      {"mtree: a continued line over the bound",
       "ok size=1\nlong size=1 \\\n" + std::string(kMaxRecordLine / 2, 'k') + " \\\n" +
           std::string(kMaxRecordLine / 2, 'k') + " \\\n  time=1\nafter size=2\n",
       RecordKind::kMtree,
       {"2 long"},
       {"after", "ok"}},
      {"hashdeep: no line names the columns",
       "%%%% HASHDEEP-1.0\n1," + kA32 + ",./a\n",
       RecordKind::kHashdeep,
       {"2 bad"},
       {}},
      {"hashdeep: columns without the file name last",
       "%%%% HASHDEEP-1.0\n%%%% size,md5\n1," + kA32 + ",./a\n",
       RecordKind::kHashdeep,
       {"2 bad", "3 bad"},
       {}},
      {"hashdeep: lines that do not fit the columns",
       head + "1," + kA32 + ",./ok\n1,./few\nx," + kA32 + ",./size\n1," + Hex(31, 'a') + ",./digest\n",
       RecordKind::kHashdeep,
       {"4 bad", "5 bad", "6 bad"},
       {"ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadRecord(c.bytes, c.kind);
    EXPECT_EQ(read.issues, c.issues);
    std::vector<std::string> taken;
    for (const auto& [path, what] : read.Files()) taken.push_back(path);
    EXPECT_EQ(taken, c.taken);
    // A read that keeps no record returns kNoRecords even when each line was only refused on its
    // own.
    EXPECT_EQ(read.rc, c.taken.empty() ? Rc::kNoRecords : Rc::kOk);
  }
  // A line longer than any reader takes refuses the whole record.
  EXPECT_EQ(ReadRecord(kA64 + "  ok\n" + std::string(kRecordReadLine + 1, 'n') + "\n", RecordKind::kChecksums).rc,
            Rc::kBadFormat);
}

// Recognition works on the head alone, which may end mid-line. A hashdeep header must come first,
// and an mtree line needs a keyword mtree knows. An old list file line is not taken for any tool's
// record.
TEST(ToolRecord, TellsTheKindByTheFirstLines) {
  const struct {
    std::string head;
    RecordKind kind;
  } cases[] = {
      {"# comment\n\n" + kA64 + "  x\n", RecordKind::kChecksums},
      {"SHA256 (x) = " + kA64 + "\n", RecordKind::kChecksums},
      {"%%%% HASHDEEP-1.0\n%%%% size,md5,filename\n", RecordKind::kHashdeep},
      {"## a comment first\n%%%% HASHDEEP-1.0\n", RecordKind::kNone},
      {"#mtree v2.0\n", RecordKind::kMtree},
      {"/set type=file\n", RecordKind::kMtree},
      {"a.txt size=1 sha256digest=" + kA64 + "\n", RecordKind::kMtree},
      {"a.txt size=1 colour=red\n", RecordKind::kNone},
      {"|x|.txt|1|2001/09/09 10:46:40|0A1F\r\n", RecordKind::kNone},
      {kA64 + "  x\n" /* cut in the middle */ + "SHA256 (y", RecordKind::kChecksums},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    EXPECT_EQ(RecogniseRecord(c.head), c.kind);
  }
}

// The records the real tools write, of names that need their escapes: the
// reader finds every file with the digest the engine computes of its
// bytes, and the size and time where the record holds them.
constexpr time_t kTime = 1704164645;

// Asks the shell through std::system; command -v exits 0 only when the command is found, and its
// output is discarded.
bool HaveTool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// mtree-netbsd installs its command as mtree or mtree-netbsd.
std::string Mtree() {
  return HaveTool("mtree-netbsd") ? "mtree-netbsd" : "mtree";
}

// The digest is computed by the engine itself, so the test checks that the reader pairs each
// tool-written digest with the same bytes the engine hashes.
std::string DigestOf(const std::string& bytes, DigestKind kind) {
  Digester digester;
  digester.Start(kind);
  digester.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return DigestHex(digester.Finish().data(), kind);
}

// Every tool run gets names that need escapes: spaces, a leading space, a backslash, a line feed,
// a CR, 0x1A, a BSD-tag look-alike, a nested path and a leading '#'.
TEST(ToolRecord, ReadsWhatTheToolsWrite) {
  const std::vector<std::string> names = {"plain.txt", "sp ace",   " lead",      "back\\slash",    "new\nline",
                                          "cr\rname",  "ctl\x1az", "paren) = x", "sub/deeper/x y", "#hash*"};
  struct Case {
    std::string tool;
    std::string command;  // run in the tree; its standard output is the record
    std::vector<DigestKind> kinds;
    // Whether the record carries sizes and times, which decides what the expected text holds.
    bool sizes = false, times = false;
    bool escapesLineFeeds = true;  // xxhsum and hashdeep write a line feed of a name as it is
  };
  // find runs the tool on every file below the tree, subfolders included, with paths starting
  // "./".
  const std::string each = "find . -type f -exec ";
  const Case cases[] = {
      {"sha256sum", each + "sha256sum {} +", {DigestKind::kSha256}},
      {"sha256sum", each + "sha256sum --tag {} +", {DigestKind::kSha256}},
      {"md5sum", each + "md5sum -b {} +", {DigestKind::kMd5}},
      {"sha1sum", each + "sha1sum {} +", {DigestKind::kSha1}},
      {"sha512sum", each + "sha512sum {} +", {DigestKind::kSha512}},
      {"b2sum", each + "b2sum {} +", {DigestKind::kBlake2b512}},
      {"b2sum", each + "b2sum --tag {} +", {DigestKind::kBlake2b512}},
      {"xxh128sum", each + "xxh128sum {} +", {DigestKind::kXxh128}, false, false, false},
      {"xxhsum", each + "xxhsum -H64 {} +", {DigestKind::kXxh64}, false, false, false},
      {"xxhsum", each + "xxhsum -H3 {} +", {DigestKind::kXxh3}, false, false, false},
      {"xxhsum", each + "xxhsum --tag -H128 {} +", {DigestKind::kXxh128}, false, false, false},
      {"mtree", Mtree() + " -c -K sha256digest,size,time -p .", {DigestKind::kSha256}, true, true},
      {"mtree",
       Mtree() + " -c -K md5digest,sha1digest,sha512digest -p .",
       {DigestKind::kMd5, DigestKind::kSha1, DigestKind::kSha512},
       true,
       true},
      {"hashdeep", "hashdeep -r -l .", {DigestKind::kMd5, DigestKind::kSha256}, true, false, false},
      {"hashdeep", "hashdeep -c sha1 -r -l .", {DigestKind::kSha1}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The mtree cases run whichever mtree command is installed.
    const std::string tool = c.tool == "mtree" ? Mtree() : c.tool;
    // A missing tool counts as a failure, not a skip, so a machine without it cannot pass
    // silently.
    if (!HaveTool(tool)) {
      ADD_FAILURE() << tool << " is not installed (scripts/install-deps.sh installs it)";
      continue;
    }
    // The record and the error output go to a second tree, so the tool never hashes its own
    // output.
    TempTree tree, out;
    Files expected;
    for (const std::string& name : names) {
      // A tool that writes a name's line feed as it is would break the line, so such names are
      // left out for it.
      if (!c.escapesLineFeeds && name.find('\n') != std::string::npos) continue;
      const std::string bytes = "content of " + name;
      // Every file gets the same modification time kTime, which the mtree cases expect to read
      // back.
      tree.CreateFile(name, bytes, kTime);
      std::string what = c.sizes ? "size=" + std::to_string(bytes.size()) : "";
      if (c.times) what += " time=" + std::to_string(kTime);
      for (DigestKind kind : c.kinds) what += " " + std::string(DigestName(kind)) + "=" + DigestOf(bytes, kind);
      // Without sizes the text begins with a space, dropped here as Files drops its own.
      expected[name] = what.front() == ' ' ? what.substr(1) : what;
    }
    const std::string record = out.Path("record");
    const std::string errors = out.Path("errors");
    // Runs inside the tree so names come out relative; the error output is shown only when the
    // command fails.
    ASSERT_EQ(
        std::system(("cd '" + tree.Root() + "' && " + c.command + " > '" + record + "' 2> '" + errors + "'").c_str()),
        0)
        << ReadBytes(errors);
    const std::string bytes = ReadBytes(record);
    // The kind is recognised from the tool's own output rather than taken from the case.
    const RecordKind kind = RecogniseRecord(std::string_view(bytes).substr(0, kRecogniseBytes));
    EXPECT_NE(kind, RecordKind::kNone) << bytes;
    const Read read = ReadRecord(bytes, kind);
    EXPECT_EQ(read.rc, Rc::kOk);
    EXPECT_EQ(read.issues, std::vector<std::string>()) << bytes;
    // Only the kinds the tool wrote are printed, so the second candidate kind of an ambiguous
    // length stays out of the comparison.
    EXPECT_EQ(read.Files(c.kinds), expected) << bytes;
  }
}

}  // namespace
