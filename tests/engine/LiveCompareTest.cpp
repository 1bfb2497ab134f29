// Comparing folders while reading only the files that decide a mark.
#include "LiveCompare.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ByteProgress.h"
#include "CodePage.h"
#include "CrcEngine.h"
#include "CrcTwins.h"
#include "TempTree.h"

namespace {

std::string InternalBase(const TempTree& tree) {
  return CodePage::NativePathToInternal(tree.Root() + "/");
}

std::map<std::string, Mark> Marks(const ListFile& list) {
  std::map<std::string, Mark> marks;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.views[View::kAsRead][i];
    marks[std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext())] = f->state;
  }
  return marks;
}

uint16_t CrcOf(const std::string& data) {
  return CrcEngine::UpdateBytewise(0xFFFF, reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

// Two trees holding every mark a comparison gives, also in a sub-folder
// for partial comparisons.
struct TwoTrees {
  TempTree a, b;
  TwoTrees() {
    for (std::string dir : {"", "sub/"}) {
      a.CreateFile(dir + "same.txt", "same", 1000000000);
      b.CreateFile(dir + "same.txt", "same", 1000000000);
      a.CreateFile(dir + "only-a.txt", "a");
      b.CreateFile(dir + "only-b.txt", "b");
      a.CreateFile(dir + "size.txt", "short");
      b.CreateFile(dir + "size.txt", "longer one");
      a.CreateFile(dir + "crc.txt", "1234");
      b.CreateFile(dir + "crc.txt", "5678");
      a.CreateFile(dir + "time.txt", "t", 1000000000);
      b.CreateFile(dir + "time.txt", "t", 1000000001);
      a.CreateFile(dir + "Case.TXT", "c", 1000000000);
      b.CreateFile(dir + "case.txt", "c", 1000000000);
    }
  }
};

void Make(ListFile& list, const TempTree& tree, bool crc) {
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "x", NoProgress), Rc::kOk);
  if (crc) {
    ASSERT_EQ(list.CrcPass(NoProgress), Rc::kOk);
  }
  ASSERT_EQ(list.BuildTreeIndex(), Rc::kOk);
}

TEST(LiveCompareTest, MarksEqualThoseOfAFullComparison) {
  TwoTrees trees;
  struct Case {
    const char* name;
    std::string folderA, folderB;
  } cases[] = {{"whole lists", "", ""}, {"sub-folders", "sub\\", "sub\\"}, {"sub-folder against whole", "sub\\", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFile fullA(0), fullB(1), liveA(2), liveB(3);
    Make(fullA, trees.a, true);
    Make(fullB, trees.b, true);
    Make(liveA, trees.a, false);
    Make(liveB, trees.b, false);
    Counted expected = CompareBothWays(fullA, c.folderA, fullB, c.folderB, NoProgress);
    LiveCompareResult result;
    EXPECT_EQ(CompareLive(liveA, c.folderA, liveB, c.folderB, false, NoProgress, result), expected);
    EXPECT_EQ(Marks(liveA), Marks(fullA));
    EXPECT_EQ(Marks(liveB), Marks(fullB));
    EXPECT_EQ(liveA.CmpSameNum, fullA.CmpSameNum);
    EXPECT_EQ(liveA.Compared, CompareState::kCompared);
    EXPECT_TRUE(liveA.validFields & field::kCrc);
  }
  // Every mark kind took part.
  ListFile fullA(0), fullB(1);
  Make(fullA, trees.a, true);
  Make(fullB, trees.b, true);
  (void)CompareBothWays(fullA, "", fullB, "", NoProgress);
  std::map<Mark, int> kinds;
  for (const auto& [path, state] : Marks(fullA)) ++kinds[state];
  for (Mark m : {Mark::kSame, Mark::kMissing, Mark::kSmaller, Mark::kCrcDiff, Mark::kOlder})
    EXPECT_GT(kinds[m], 0) << static_cast<int>(m);
}

// Against a folder without files no file can decide a mark: none is read,
// every file of the other side is missing, and the list needs no CRC.
TEST(LiveCompareTest, AgainstAnEmptyFolderNothingIsRead) {
  TwoTrees trees;
  TempTree emptyTree;
  for (bool emptyFirst : {false, true}) {
    SCOPED_TRACE(emptyFirst ? "empty folder first" : "empty folder second");
    ListFile live(0), empty(1);
    ASSERT_EQ(live.ReadFolder(InternalBase(trees.a), "a", NoProgress), Rc::kOk);
    ASSERT_EQ(empty.ReadFolder(InternalBase(emptyTree), "e", NoProgress), Rc::kNoRecords);
    ASSERT_EQ(IndexForComparison({&live, &empty}), Rc::kOk);
    EXPECT_FALSE(live.views[View::kDuplicates]);
    EXPECT_TRUE(live.views[View::kCompare]);
    int read = 0;
    const Progress progress = [&read](const ProgressEvent& e) {
      read += e.phase == ProgressPhase::kCrc || e.phase == ProgressPhase::kVerify;
      return 0;
    };
    LiveCompareResult result;
    const Counted same = emptyFirst ? CompareLive(empty, "", live, "sub\\", true, progress, result)
                                    : CompareLive(live, "sub\\", empty, "", true, progress, result);
    EXPECT_EQ(same, Counted::Of(0));
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(live.validFields & field::kCrc);
    for (const auto& [path, mark] : Marks(live))
      EXPECT_EQ(mark, path.rfind("sub\\", 0) == 0 ? Mark::kMissing : Mark::kNone) << path;
  }
}

TEST(LiveCompareTest, OnlyFilesWithAnEqualSizedCounterpartAreRead) {
  TwoTrees trees;
  ListFile a(0), b(1);
  Make(a, trees.a, false);
  Make(b, trees.b, false);
  // Gone before the comparison: read, they would be issues.
  for (std::string dir : {"", "sub/"}) {
    unlink(trees.a.Path(dir + "only-a.txt").c_str());
    unlink(trees.a.Path(dir + "size.txt").c_str());
    unlink(trees.b.Path(dir + "only-b.txt").c_str());
    unlink(trees.b.Path(dir + "size.txt").c_str());
  }
  LiveCompareResult result;
  EXPECT_EQ(CompareLive(a, "", b, "", false, NoProgress, result), Counted::Of(4));
  EXPECT_FALSE(result.unreadable);
  EXPECT_TRUE(a.scanIssues.empty());
  EXPECT_TRUE(b.scanIssues.empty());
  EXPECT_EQ(Marks(a)["size.txt"], Mark::kSmaller);
}

TEST(LiveCompareTest, VerifyMarksPairsWhoseBytesDifferDespiteTheirCrc) {
  // Two contents of one size and one CRC-16: the last two bytes of the
  // second are chosen to make its CRC that of the first.
  std::mt19937 rng(7);
  std::string first(4096, '\0'), second(4096, '\0');
  for (char& ch : first) ch = static_cast<char>(rng());
  for (char& ch : second) ch = static_cast<char>(rng());
  const uint16_t target = CrcOf(first);
  const uint16_t head = CrcOf(second.substr(0, 4094));
  for (uint32_t tail = 0; tail < 65536; ++tail) {
    unsigned char two[2] = {static_cast<unsigned char>(tail & 0xFF), static_cast<unsigned char>(tail >> 8)};
    if (CrcEngine::UpdateBytewise(head, two, 2) != target) continue;
    second[4094] = static_cast<char>(two[0]);
    second[4095] = static_cast<char>(two[1]);
    break;
  }
  ASSERT_EQ(CrcOf(first), CrcOf(second));
  TwoTrees trees;
  trees.a.CreateFile("collide.bin", first, 1000000000);
  trees.b.CreateFile("collide.bin", second, 1000000000);
  trees.a.CreateFile("older.bin", first, 1000000000);
  trees.b.CreateFile("older.bin", second, 1000000005);

  for (bool verify : {false, true}) {
    SCOPED_TRACE(verify ? "verified" : "CRC only");
    ListFile a(0), b(1);
    Make(a, trees.a, false);
    Make(b, trees.b, false);
    LiveCompareResult result;
    Counted identical = CompareLive(a, "", b, "", verify, NoProgress, result);
    auto marksA = Marks(a), marksB = Marks(b);
    EXPECT_EQ(marksA["collide.bin"], verify ? Mark::kCrcDiff : Mark::kSame);
    EXPECT_EQ(marksB["collide.bin"], verify ? Mark::kCrcDiff : Mark::kSame);
    EXPECT_EQ(marksA["older.bin"], verify ? Mark::kCrcDiff : Mark::kOlder);
    EXPECT_EQ(marksA["same.txt"], Mark::kSame);
    EXPECT_EQ(identical, Counted::Of(verify ? 4 : 5));
    EXPECT_EQ(Counted::Of(a.CmpSameNum), identical);
    EXPECT_EQ(result.mismatches, verify ? 2 : 0);
    // Twice same, time and Case, then collide and older.
    EXPECT_EQ(result.verifiedPairs, verify ? 8 : 0);
  }
}

// Pairs that looked identical at the walk but whose bytes cannot be
// compared now: their marks stay, they are named, and ○ is not counted as
// identical.
TEST(LiveCompareTest, PairsThatCannotBeVerifiedKeepTheirMarksAndAreNamed) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
    VerifyFailureKind kind;
    int error;
  } cases[] = {
      {"removed", [](const std::string& p) { EXPECT_EQ(unlink(p.c_str()), 0); }, VerifyFailureKind::kUnreadable,
       ENOENT},
      {"a FIFO now",
       [](const std::string& p) {
         EXPECT_EQ(unlink(p.c_str()), 0);
         EXPECT_EQ(mkfifo(p.c_str(), 0644), 0);
       },
       VerifyFailureKind::kNotRegular, 0},
      {"shrunk", [](const std::string& p) { EXPECT_EQ(truncate(p.c_str(), 2), 0); }, VerifyFailureKind::kChanged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoTrees trees;
    ListFile a(0), b(1);
    // With their CRCs already taken (as --reuse gives them), nothing reads
    // the files before the verification.
    Make(a, trees.a, true);
    Make(b, trees.b, true);
    c.damage(trees.b.Path("sub/same.txt"));
    c.damage(trees.b.Path("time.txt"));
    LiveCompareResult result;
    EXPECT_EQ(CompareLive(a, "", b, "", true, NoProgress, result), Counted::Of(3));
    auto marksA = Marks(a);
    EXPECT_EQ(marksA["sub\\same.txt"], Mark::kSame);
    EXPECT_EQ(marksA["time.txt"], Mark::kOlder);
    ASSERT_EQ(result.unverified.size(), 2u);
    std::set<std::string> named;
    for (const UnverifiedPair& pair : result.unverified) {
      EXPECT_EQ(pair.side, 1);
      EXPECT_EQ(pair.failure.kind, c.kind);
      EXPECT_EQ(pair.failure.error, c.error);
      named.insert(std::string(pair.lower->Folder()) + std::string(pair.lower->Name()));
    }
    EXPECT_EQ(named, (std::set<std::string>{"sub\\same", "time"}));
    EXPECT_EQ(result.verifiedPairs, 4);
    EXPECT_EQ(a.CmpSameNum, 3);
  }
}

// A display of progress follows the bytes of the pairs compared over the
// whole verification (pairs compared while their CRCs were read count at
// once).
TEST(LiveCompareTest, VerificationCountsTheBytesComparedForAProgressDisplay) {
  TempTree ta, tb;
  for (const TempTree* t : {&ta, &tb}) {
    t->CreateFile("big.bin", std::string(300000, 'b'), 1000000000);
    t->CreateFile("small.txt", "small", 1000000000);
    t->CreateFile("size.txt", t == &ta ? "short" : "longer", 1000000000);
    t->CreateFile("crc.txt", t == &ta ? "1234" : "5678", 1000000000);  // read for its CRC only
  }
  ListFile a(0), b(1);
  Make(a, ta, false);
  Make(b, tb, false);
  ByteProgress progress;
  LiveCompareResult result;
  ASSERT_EQ(CompareLive(a, "", b, "", true, progress.Callback(), result), Counted::Of(2));
  // The check counts on from the reading before it: the pairs of one size
  // are read in step, counted once (300000 + 5 + 4 bytes).
  progress.ExpectRunTo((300000 + 5 + 4) + 300000 + 5, 2);
  EXPECT_EQ(progress.Paths(), (std::set<std::string>{"big.bin", "small.txt"}));
}

// Pairs are read in step as their CRCs are taken: a difference the CRC
// cannot see in a late block of a big file still tells the bytes apart,
// and a file put in place of the one the walk saw is still caught.
TEST(LiveCompareTest, VerifyReadingPairsInStepKeepsEveryCheck) {
  const auto [x, y] = CrcTwins();
  const std::string head(300000, 'h');
  TempTree ta, tb;
  ta.CreateFile("big.bin", head + x, 1000000000);
  tb.CreateFile("big.bin", head + y, 1000000000);
  ta.CreateFile("same.bin", head + x, 1000000000);
  tb.CreateFile("same.bin", head + x, 1000000000);
  ta.CreateFile("swapped.txt", "walked", 1000000000);
  tb.CreateFile("swapped.txt", "walked", 1000000000);
  ListFile a(0), b(1);
  Make(a, ta, false);
  Make(b, tb, false);
  // Another file of the same size and time in place of the one walked.
  tb.CreateFile("other.txt", "WALKED", 1000000000);
  ASSERT_EQ(rename(tb.Path("other.txt").c_str(), tb.Path("swapped.txt").c_str()), 0);
  LiveCompareResult result;
  EXPECT_EQ(CompareLive(a, "", b, "", true, NoProgress, result), Counted::Of(1));
  auto marks = Marks(a);
  EXPECT_EQ(marks["big.bin"], Mark::kCrcDiff);
  EXPECT_EQ(marks["same.bin"], Mark::kSame);
  EXPECT_EQ(result.mismatches, 1);
  EXPECT_EQ(result.verifiedPairs, 2);
  EXPECT_TRUE(result.unreadable);
  EXPECT_TRUE(a.scanIssues.empty());
  ASSERT_EQ(b.scanIssues.size(), 1u);
  EXPECT_EQ(b.scanIssues[0].kind, ScanIssueKind::kFileChanged);
  EXPECT_EQ(b.scanIssues[0].path, "swapped.txt");
}

}  // namespace
