// quorvane-cli make: scanning, CRC pass and saving, driven through the real
// program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "TempTree.h"

namespace {

// Fixed modification time for the test files, so stored times can be checked exactly and
// size-and-time matches between runs are predictable.
constexpr time_t kTime = 1000000000;

// Three files below "data": nine bytes whose CRC is checked as 0x6F91, one two folders deep with a
// time a minute later, and an empty dot-file, so every list must hold nested paths, hidden names
// and a zero size.
void MakeSmallTree(const TempTree& tree) {
  tree.CreateFile("data/x.txt", "123456789", kTime);
  tree.CreateFile("data/sub/deep/y.dat", "hello", kTime + 60);
  tree.CreateFile("data/.hidden", "", kTime);
}

// The output's extension alone picks the format, compared without regard to case, and each saved
// list must read back in the format given for its case.
TEST(CliMake, SavesEveryFileWithItsCrcInTheFormatOfTheExtension) {
  struct Case {
    const char* name;
    const char* output;
    int format;
  } cases[] = {{"list table", "list.lft", format::kListTable},
               {"old list file", "list.lf", format::kOldList},
               {"extension in capitals", "LIST.LFT", format::kListTable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case, so an output left by an earlier case cannot trigger the refusal
    // to replace an existing file.
    TempTree tree;
    MakeSmallTree(tree);
    CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path(c.output)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");  // quiet when standard error is no terminal
    auto list = ReadList(tree.Path(c.output), c.format);
    ASSERT_TRUE(list);
    // Three records: the empty hidden file counts like the others.
    EXPECT_EQ(list->NowN, 3);
    // The list as a whole has every data field filled, which needs each record's CRC to have been
    // read.
    EXPECT_EQ(list->validFields, field::kAllData);
    const FileData* x = FindRecord(*list, "x.txt");
    ASSERT_TRUE(x);
    // The CRC the program gives the nine bytes "123456789"; the reuse tests check the same value.
    EXPECT_EQ(x->crc, 0x6F91);
    EXPECT_EQ(x->size, 9);
    EXPECT_EQ(x->mtime, kTime);
    const FileData* y = FindRecord(*list, "sub/deep/y.dat");
    ASSERT_TRUE(y);
    EXPECT_EQ(y->mtime, kTime + 60);
    EXPECT_TRUE(FindRecord(*list, ".hidden"));
  }
}

// With the working folder set to the tree's root, both the relative source and the relative output
// resolve inside it, and a non-ASCII --name still yields a readable old-style list.
TEST(CliMake, RelativePathsAreTakenFromTheCurrentDirectory) {
  TempTree tree;
  MakeSmallTree(tree);
  CliProcess::Options options;
  options.cwd = tree.Root();
  CliResult r = RunCli({"make", "data", "-o", "list.lf", "--name", "データ"}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(ReadList(tree.Path("list.lf"), format::kOldList));
}

TEST(CliMake, RefusesToReplaceAFileUnlessForced) {
  TempTree tree;
  MakeSmallTree(tree);
  tree.CreateFile("list.lft", "keep me");
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("list.lft")});
  // Status 2 is a refused command; the existing file's bytes are compared afterwards to prove it
  // was not touched.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(tree.Path("list.lft") + " は既に存在します。"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(tree.Path("list.lft")), "keep me");

  // The same command with --force replaces the file with a real list of three records.
  r = RunCli({"make", tree.Path("data"), "-o", tree.Path("list.lft"), "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto list = ReadList(tree.Path("list.lft"), format::kListTable);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->NowN, 3);
}

// Messages without InLocale(kEnglish) are matched in Japanese, the default locale's text. Each
// case must fail before any output exists.
TEST(CliMake, ErrorsNameTheFileAndWriteNothing) {
  TempTree tree;
  MakeSmallTree(tree);
  tree.CreateDir("empty/inner");
  tree.CreateFile("plain.txt", "x");
  std::string out = tree.Path("out.lft");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"missing folder", {"make", tree.Path("nothing"), "-o", out}, tree.Path("nothing") + " は存在しません。"},
      {"not a folder",
       {"make", tree.Path("plain.txt"), "-o", out},
       tree.Path("plain.txt") + " はフォルダではありません。"},
      {"no file below the folder",
       {"make", tree.Path("empty"), "-o", out},
       tree.Path("empty") + " にはファイルがありません。"},
      {"extension neither lft nor lf",
       {"make", tree.Path("data"), "-o", tree.Path("out.txt")},
       tree.Path("out.txt") + " : 拡張子はlft(推奨)かlfにして下さい"},
      {"output folder missing",
       {"make", tree.Path("data"), "-o", tree.Path("nowhere/out.lft")},
       tree.Path("nowhere/out.lft") + " に書き込めません（"},
      {"base folder too long for a list",
       {"make", tree.CreateDir(std::string(250, 'c')), "-o", out},
       std::string(250, 'c') + " : フォルダのパスが長すぎます（255バイトまで）。"},
      {"output is a folder",
       {"make", tree.Path("data"), "-o", tree.Path("empty")},
       tree.Path("empty") + " はフォルダです。"},
  };
  // Every case shares the output path "out", so after each case both "out" and "out.txt" are
  // checked to be absent. An earlier case that wrote a file would also be caught by the later
  // checks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(Exists(out));
    EXPECT_FALSE(Exists(tree.Path("out.txt")));
  }
}

// Refused before the work or failing at the save, the message names the
// system's reason in the C library's words.
TEST(CliMake, WriteRefusalsNameTheSystemsReason) {
  TempTree tree;
  MakeSmallTree(tree);
  // The output path runs through x.txt, a plain file, so the system reports ENOTDIR, shown in
  // English as "Not a directory".
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("data/x.txt/out.lft")}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("out.lft cannot be written (Not a directory)."), std::string::npos) << r.err;

  const std::string locked = tree.CreateDir("locked");
  // Removes write permission from the folder. A user who can still write (root ignores the mode
  // bits) cannot produce the refusal, so the check below skips the rest of the test.
  chmod(locked.c_str(), 0555);
  if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "this user can write anyway";
  r = RunCli({"make", tree.Path("data"), "-o", tree.Path("locked/out.lft")}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(tree.Path("locked/out.lft") + " cannot be written (Permission denied)."), std::string::npos)
      << r.err;
}

TEST(CliMake, AFolderThatTakesNoFilesFailsTheSave) {
  TempTree tree;
  MakeSmallTree(tree);
  // /proc passes the early checks for root but refuses every new file.
  CliResult r = RunCli({"make", tree.Path("data"), "-o", "/proc/quorvane-cli-test.lft"});
  EXPECT_EQ(r.status, 2);
  // Either message passes: /proc may be refused by the early write check, or only when the list is
  // saved.
  bool named = r.err.find("/proc/quorvane-cli-test.lft : 保存に失敗しました") != std::string::npos ||
               r.err.find("/proc/quorvane-cli-test.lft に書き込めません（") != std::string::npos;
  EXPECT_TRUE(named) << r.err;
  // A failed save leaves no file behind.
  EXPECT_FALSE(Exists("/proc/quorvane-cli-test.lft"));
}

TEST(CliMake, APathTooLongForARecordIsNamed) {
  TempTree tree;
  std::string folder(200, 'a');
  std::string file = std::string(70, 'b') + ".txt";  // 201 + 74 bytes > 260
  tree.CreateFile("data/" + folder + "/" + file, "x");
  tree.CreateFile("data/short.txt", "x");
  // short.txt alone would fit. One record that is too long fails the whole command: status 2, the
  // long relative path named together with the 260-byte limit, and no list written.
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("out.lft")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(folder + "/" + file), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("260バイト"), std::string::npos) << r.err;
  EXPECT_FALSE(Exists(tree.Path("out.lft")));
}

TEST(CliMake, UnreadableFilesAreListedAndTheStatusSaysSo) {
  TempTree tree;
  MakeSmallTree(tree);
  if (!MakeUnreadableFile(tree, "data/locked.bin")) GTEST_SKIP() << "no unreadable file can be made here";
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("out.lf")});
  // Status 3 is distinct from 0 and 2: the list is saved but at least one file could not be read.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("locked.bin を読み込めませんでした"), std::string::npos) << r.err;
  // x.txt was read without trouble, so it is never named among the errors.
  EXPECT_EQ(r.err.find("x.txt"), std::string::npos) << r.err;
  auto list = ReadList(tree.Path("out.lf"), format::kOldList);
  ASSERT_TRUE(list);  // the list is saved all the same, that file without CRC
  // Four records: the three from MakeSmallTree plus locked.bin.
  EXPECT_EQ(list->NowN, 4);
  // One record without a CRC clears kCrc for the whole list, while x.txt still keeps its own CRC.
  EXPECT_FALSE(list->validFields & field::kCrc);
  EXPECT_FALSE(FindRecord(*list, "locked.bin")->validFields & field::kCrc);
  EXPECT_EQ(FindRecord(*list, "x.txt")->crc, 0x6F91);
}

TEST(CliMake, EntriesLeftOutOnPurposeAreNamedWithoutFailingTheList) {
  TempTree tree;
  tree.CreateFile("data/x.txt", "x");
  // A FIFO, a link to a missing target, and a link to the tree's root, which contains "data"
  // itself. Each is reported with its own reason.
  ASSERT_EQ(mkfifo(tree.Path("data/pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("nowhere", tree.Path("data/dangling").c_str()), 0);
  ASSERT_EQ(symlink(tree.Root().c_str(), tree.Path("data/up").c_str()), 0);
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("out.lft")}, InLocale(kEnglish));
  // These are left out on purpose, so the status stays 0 although stderr names them.
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* line :
       {"data/pipe: left out (not a regular file).", "data/dangling: left out (a link that points nowhere).",
        "data/up: left out (links to folders are not followed)."}) {
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
  }
  // Only x.txt is listed.
  EXPECT_EQ(ReadList(tree.Path("out.lft"), format::kListTable)->NowN, 1);
}

TEST(CliMake, UnreadableFilesCarryTheSystemsReason) {
  TempTree tree;
  tree.CreateFile("data/x.txt", "x");
  if (!MakeUnreadableFile(tree, "data/locked.bin")) GTEST_SKIP() << "no unreadable file can be made here";
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("out.lft")}, InLocale(kEnglish));
  EXPECT_EQ(r.status, 3);
  // In the English locale the C library's reason follows the note in parentheses.
  EXPECT_NE(r.err.find("data/locked.bin could not be read (no CRC). (Permission denied)"), std::string::npos) << r.err;
}

TEST(CliMake, ExcludedPathsAreLeftOutQuietly) {
  TempTree tree;
  tree.CreateFile("data/keep.txt", "k");
  tree.CreateFile("data/skip.tmp", "s");
  tree.CreateFile("data/cache/deep/x.txt", "x");
  tree.CreateFile("data/sub/keep.tmp", "k");
  // "cache" drops the folder and everything below it. "skip.*" drops skip.tmp but not
  // sub/keep.tmp. "sub/nothing" matches nothing and causes no warning, since stderr must stay
  // empty. Both "--exclude=X" and "--exclude X" are accepted.
  CliResult r = RunCli({"make", tree.Path("data"), "-xo", tree.Path("out.lft"), "--exclude=cache", "--exclude",
                        "skip.*", "--exclude", "sub/nothing"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto list = ReadList(tree.Path("out.lft"), format::kListTable);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->NowN, 2);
  EXPECT_TRUE(FindRecord(*list, "keep.txt"));
  EXPECT_TRUE(FindRecord(*list, "sub/keep.tmp"));
}

TEST(CliMake, ProgressFitsANarrowTerminalOnOneLine) {
  TempTree tree;
  // Twenty files of 100000 bytes make the CRC pass last long enough to draw progress.
  for (int i = 0; i < 20; ++i) tree.CreateFile("data/f" + std::to_string(i), std::string(100000, 'x'));
  for (const auto& locale : {kEnglish, CliProcess::Options().locale}) {
    SCOPED_TRACE(locale.back());
    CliProcess::Options terminal = InLocale(locale);
    terminal.stderrTerminal = true;
    // The terminal is 50 columns wide; each drawn line must take at most 49 of them (Columns
    // measures display width), so it never reaches the last column.
    terminal.terminalColumns = 50;
    CliResult r = RunCli({"make", tree.Path("data"), "-fo", tree.Path("a.lft")}, terminal);
    EXPECT_EQ(r.status, 0) << r.err;
    // Every redraw returns to the line's start and clears it; the one line
    // end belongs to the closing note.
    std::string bar = r.err.substr(0, r.err.rfind("\r\x1b[K"));
    EXPECT_EQ(bar.find('\n'), std::string::npos) << r.err;
    size_t crcLines = 0;
    // Each clearing sequence becomes a line break, so every redraw is its own segment. Within a
    // segment, only the text after its last carriage return remains on screen.
    for (const auto& segment : Lines(std::regex_replace(bar, std::regex("\x1b\\[K"), "\n"))) {
      std::string drawn = segment.substr(segment.rfind('\r') == std::string::npos ? 0 : segment.rfind('\r') + 1);
      EXPECT_LE(Columns(drawn), 49u) << drawn;
      // Segments with a percent sign come from the CRC pass; at least one must have been drawn.
      crcLines += drawn.find('%') != std::string::npos;
    }
    EXPECT_GT(crcLines, 0u) << r.err;
  }
}

TEST(CliMake, ReuseReadsOnlyChangedFiles) {
  TempTree tree;
  tree.CreateFile("data/same.txt", "same", kTime);
  tree.CreateFile("data/sub/also.txt", "also", kTime);
  tree.CreateFile("data/changed.txt", "old", kTime);
  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("old.lft")}).status, 0);
  // changed.txt gets new bytes and a new time, and added.txt is new. Only same.txt and
  // sub/also.txt keep their size and time, which gives the count of 2 below.
  tree.CreateFile("data/changed.txt", "new content", kTime + 60);
  tree.CreateFile("data/added.txt", "added", kTime);
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("new.lft"), "--reuse", tree.Path("old.lft")},
                       InLocale(kEnglish));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("2 CRCs taken from " + tree.Path("old.lft")), std::string::npos) << r.err;
  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("fresh.lft")}).status, 0);
  // Byte-for-byte equal to a list read from scratch, so each reused CRC holds the value a fresh
  // read gives.
  EXPECT_EQ(ReadBytes(tree.Path("new.lft")), ReadBytes(tree.Path("fresh.lft")));

  // --reuse given a folder is refused with status 2.
  r = RunCli({"make", tree.Path("data"), "-fo", tree.Path("new.lft"), "--reuse", tree.Path("data")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--reuse にはフォルダではなくリストファイルを指定して下さい"), std::string::npos) << r.err;

  // A list that cannot be read (found while the folder is walked) is told
  // the same way, and nothing is written.
  tree.CreateFile("bad.lft", "not a list\n");
  r = RunCli({"make", tree.Path("data"), "-o", tree.Path("none.lft"), "--reuse", tree.Path("bad.lft")},
             InLocale(kEnglish));
  EXPECT_EQ(r.status, 2);
  // The whole of stderr is that one line, prefixed with the program's name.
  EXPECT_EQ(r.err, "quorvane-cli: " + tree.Path("bad.lft") + " is not in a list file format.\n");
  // The output does not exist.
  EXPECT_NE(access(tree.Path("none.lft").c_str(), F_OK), 0);
}

// A CRC field without four hex digits is read as a number all the same, but
// it is no checksum: the file is read again.
TEST(CliMake, ReuseReadsFilesWhoseOldCrcFieldIsNoHexNumber) {
  TempTree tree;
  tree.CreateFile("data/same.txt", "same", kTime);
  tree.CreateFile("data/also.txt", "also", kTime);
  ASSERT_EQ(RunCli({"make", tree.Path("data"), "-o", tree.Path("fresh.lft")}).status, 0);
  std::string old = ReadBytes(tree.Path("fresh.lft"));
  // Start of the record for same.txt: the last line break before the name's first occurrence, plus
  // one.
  const size_t line = old.rfind('\n', old.find("same.txt")) + 1;
  old.replace(line + 31, 4, "ZZZZ");  // the CRC column of a list table
  WriteBytes(tree.Path("old.lft"), old);
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("new.lft"), "--reuse", tree.Path("old.lft")},
                       InLocale(kEnglish));
  EXPECT_EQ(r.status, 0) << r.err;
  // Only also.txt's CRC is reused. same.txt is read again, and since its bytes are unchanged the
  // new list equals the fresh one.
  EXPECT_NE(r.err.find("1 CRC taken from"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(tree.Path("new.lft")), ReadBytes(tree.Path("fresh.lft")));
}

TEST(CliMake, ControlCharactersOfNamesDoNotReachATerminal) {
  TempTree tree;
  MakeSmallTree(tree);
  // The file's name contains an ESC byte. The file is unreadable, so its name must appear in an
  // error message.
  if (!MakeUnreadableFile(tree, "data/red\x1b[31m.bin")) GTEST_SKIP() << "no unreadable file can be made here";
  CliProcess::Options terminal;
  terminal.stderrTerminal = true;
  // --quiet hides progress but not errors. On a terminal the ESC byte is shown as the four
  // characters \x1B.
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("out.lf"), "--quiet"}, terminal);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("red\\x1B[31m.bin を読み込めませんでした"), std::string::npos) << r.err;
  // No raw escape byte reaches the terminal.
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);

  // Without the terminal options stderr is a pipe and receives the name's exact bytes.
  r = RunCli({"make", tree.Path("data"), "-o", tree.Path("out2.lf")});  // a pipe gets the exact name
  EXPECT_NE(r.err.find("red\x1b[31m.bin を読み込めませんでした"), std::string::npos) << r.err;
}

TEST(CliMake, ShowsProgressOnlyOnATerminal) {
  TempTree tree;
  MakeSmallTree(tree);
  CliProcess::Options terminal;
  terminal.stderrTerminal = true;
  CliResult r = RunCli({"make", tree.Path("data"), "-o", tree.Path("a.lft")}, terminal);
  EXPECT_EQ(r.status, 0) << r.err;
  // The default locale's Japanese scan line and closing note appear only because stderr is a
  // terminal.
  EXPECT_NE(r.err.find("ファイル検索中："), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("保存しました"), std::string::npos) << r.err;

  r = RunCli({"make", tree.Path("data"), "-o", tree.Path("b.lft"), "--quiet"}, terminal);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(CliMake, CtrlCDuringTheCrcPassLeavesNoListFile) {
  TempTree tree;
  // A large sparse file costs no disk space but takes seconds to read.
  tree.CreateFile("data/small.txt", "x");
  {
    int fd = open(tree.Path("data/big.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // A length of 8 << 30 bytes (8 GiB), made with ftruncate, which writes no data; reading it
    // keeps the CRC pass busy while the signal is sent.
    ASSERT_EQ(ftruncate(fd, off_t(8) << 30), 0);
    close(fd);
  }
  tree.CreateDir("out");
  CliProcess::Options terminal;
  terminal.stderrTerminal = true;
  CliProcess make({"make", tree.Path("data"), "-o", tree.Path("out/list.lft")}, terminal);
  // Waits until the CRC pass has announced itself, so the interrupt lands during reading and not
  // during the scan.
  ASSERT_TRUE(make.WaitForStderr("CRC読み込み中", 60000));
  make.Signal(SIGINT);
  CliResult r = make.Finish();
  // Killed by the signal after cleaning up, so that a shell loop stops too.
  EXPECT_EQ(r.signal, SIGINT);
  // 130 is 128 plus SIGINT's number 2, the status a shell reports for a process ended by that
  // signal.
  EXPECT_EQ(r.status, 130);
  EXPECT_NE(r.err.find("中止しました。リストファイルは作られていません。"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(tree.Path("out")));  // neither the list nor a temporary file
}

}  // namespace

namespace {

// 表 is 0x95 0x5C in CP932: its second byte is a backslash byte.
TEST(CliMake, AFolderEndingInADoubleByteBackslashIsListedFromItsOwnBase) {
  TempTree tree;
  tree.CreateFile("\xE8\xA1\xA8/a.txt", "123456789", kTime);
  tree.CreateFile("\xE8\xA1\xA8/sub/b.txt", "x", kTime);
  CliResult r = RunCli({"make", tree.Path("\xE8\xA1\xA8"), "-o", tree.Path("t.lft")});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = ReadList(tree.Path("t.lft"), format::kListTable);
  ASSERT_TRUE(list);
  // Both files come back relative to the folder, so the folder's name is not cut short at any of
  // its bytes.
  EXPECT_EQ(list->NowN, 2);
  EXPECT_TRUE(FindRecord(*list, "a.txt"));
  EXPECT_TRUE(FindRecord(*list, "sub/b.txt"));
}

}  // namespace
