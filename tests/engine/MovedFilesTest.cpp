// Telling moved and renamed files among those a comparison marks missing.
#include "MovedFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ByteProgress.h"
#include "CodePage.h"
#include "CrcEngine.h"
#include "ListBuilder.h"
#include "TempTree.h"

namespace {

// Folders end in a backslash, so the parts join as in "old\x.txt".
std::string PathOf(const FileData* f) {
  return std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext());
}

// Keeps the result's own order; the test cases list moves in the order FindMovedFiles gives them.
std::vector<std::string> Moves(const MovedFilesResult& result) {
  std::vector<std::string> moves;
  for (const MovedFile& m : result.moves) moves.push_back(PathOf(m.a) + " > " + PathOf(m.b));
  return moves;
}

// Puts each a-side path followed by a space, then "|", then each b-side path preceded by a space,
// for example "p\twice.txt | q\twice.txt r\twice.txt".
std::vector<std::string> Ambiguous(const MovedFilesResult& result) {
  std::vector<std::string> sets;
  for (const AmbiguousMove& set : result.ambiguous) {
    std::string text;
    for (const FileData* f : set.a) text += PathOf(f) + " ";
    text += "|";
    for (const FileData* g : set.b) text += " " + PathOf(g);
    sets.push_back(text);
  }
  return sets;
}

TEST(MovedFilesTest, PairsMissingFilesOfEqualSizeAndCrc) {
  // Fields are folder, name, extension, size, time and an optional CRC. The same row on both sides
  // gives a file that the comparison does not mark missing.
  const ListRow kept{"", "kept", ".txt", 5, 100, 0x5555};
  struct Case {
    const char* name;
    std::vector<ListRow> a, b;
    std::vector<std::string> moves, ambiguous;
  } cases[] = {
      {"moved to another folder",
       {{"old\\", "x", ".txt", 10, 100, 0x1111}},
       {{"new\\deep\\", "x", ".txt", 10, 200, 0x1111}},
       {"old\\x.txt > new\\deep\\x.txt"},
       {}},
      {"renamed in its folder",
       {{"d\\", "draft", ".txt", 10, 100, 0x1111}},
       {{"d\\", "final", ".doc", 10, 100, 0x1111}},
       {"d\\draft.txt > d\\final.doc"},
       {}},
      {"names settle a group",
       {{"p\\", "one", ".txt", 10, 100, 0x1111}, {"p\\", "two", ".txt", 10, 100, 0x1111}},
       {{"q\\", "two", ".txt", 10, 100, 0x1111}, {"q\\", "one", ".txt", 10, 100, 0x1111}},
       {"p\\one.txt > q\\one.txt", "p\\two.txt > q\\two.txt"},
       {}},
      {"one content in many files: each name pairs with its own, a name twice is ambiguous",
       {{"p\\", "c", ".txt", 10, 100, 0x1111},
        {"p\\", "a", ".txt", 10, 100, 0x1111},
        {"p\\", "b", ".txt", 10, 100, 0x1111},
        {"p\\", "twice", ".txt", 10, 100, 0x1111}},
       {{"q\\", "b", ".txt", 10, 100, 0x1111},
        {"q\\", "twice", ".txt", 10, 100, 0x1111},
        {"r\\", "twice", ".txt", 10, 100, 0x1111},
        {"q\\", "c", ".txt", 10, 100, 0x1111},
        {"q\\", "a", ".txt", 10, 100, 0x1111}},
       {"p\\a.txt > q\\a.txt", "p\\b.txt > q\\b.txt", "p\\c.txt > q\\c.txt"},
       {"p\\twice.txt | q\\twice.txt r\\twice.txt"}},
      {"equal names on both sides: ambiguous",
       {{"p\\", "x", ".txt", 10, 100, 0x1111}, {"q\\", "x", ".txt", 10, 100, 0x1111}},
       {{"r\\", "x", ".txt", 10, 100, 0x1111}, {"s\\", "x", ".txt", 10, 100, 0x1111}},
       {},
       {"p\\x.txt q\\x.txt | r\\x.txt s\\x.txt"}},
      {"names settle part, the rest ambiguous",
       {{"", "one", ".txt", 10, 100, 0x1111}, {"a\\", "y", ".txt", 10, 100, 0x1111}, {"b\\", "z", "", 10, 100, 0x1111}},
       {{"m\\", "one", ".txt", 10, 100, 0x1111}, {"n\\", "v", "", 10, 100, 0x1111}, {"o\\", "w", "", 10, 100, 0x1111}},
       {"one.txt > m\\one.txt"},
       {"a\\y.txt b\\z | n\\v o\\w"}},
      {"name and extension are exact bytes",
       {{"p\\", "x", ".TXT", 10, 100, 0x1111}, {"p\\", "x", ".txt", 10, 100, 0x1111}},
       {{"q\\", "x", ".TXT", 10, 100, 0x1111}, {"q\\", "y", ".TXT", 10, 100, 0x1111}},
       {"p\\x.TXT > q\\x.TXT"},
       {"p\\x.txt | q\\y.TXT"}},
      {"one file, two copies: the one of the same name",
       {{"p\\", "x", ".txt", 10, 100, 0x1111}},
       {{"q\\", "x", ".txt", 10, 100, 0x1111}, {"r\\", "x2", ".txt", 10, 100, 0x1111}},
       {"p\\x.txt > q\\x.txt"},
       {}},
      {"other size or CRC: no move",
       {{"p\\", "x", ".txt", 10, 100, 0x1111}, {"p\\", "y", ".txt", 10, 100, 0x1111}},
       {{"q\\", "x", ".txt", 11, 100, 0x1111}, {"q\\", "y", ".txt", 10, 100, 0x1112}},
       {},
       {}},
      {"without a CRC: no move",
       {{"p\\", "x", ".txt", 10, 100, std::nullopt}, {"p\\", "y", ".txt", 10, 100, 0x1111}},
       {{"q\\", "x", ".txt", 10, 100, std::nullopt}, {"q\\", "y", ".txt", 10, 100, std::nullopt}},
       {},
       {}},
      {"a file present on both sides is no candidate",
       {kept},
       {kept, {"copy\\", "kept", ".txt", 5, 100, 0x5555}},
       {},
       {}},
  };
  // The lists are built from rows with no files on disk, so any move found here can only rest on
  // size and CRC.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = ListBuilder("a", 0).AddRows(c.a).BuildIndexed();
    auto b = ListBuilder("b", 1).AddRows(c.b).BuildIndexed();
    // The comparison runs first so that files without a counterpart are marked missing; only those
    // are move candidates.
    ASSERT_TRUE(CompareBothWays(*a, "", *b, "", NoProgress).ok());
    // The marks are taken before the search so that the loop at the end can check that
    // FindMovedFiles changed none of them.
    std::map<const FileData*, Mark> marks;
    for (const ListFile* list : {a.get(), b.get()})
      for (int i = 0; i < list->NowN; ++i) marks[list->views[View::kAsRead][i]] = list->views[View::kAsRead][i]->state;
    MovedFilesResult result;
    // The returned count equals the number of moves, not counting ambiguous sets.
    EXPECT_EQ(FindMovedFiles(*a, "", *b, "", NoProgress, result), Counted::Of(static_cast<int>(c.moves.size())));
    EXPECT_EQ(Moves(result), c.moves);
    EXPECT_EQ(Ambiguous(result), c.ambiguous);
    for (const MovedFile& m : result.moves) EXPECT_EQ(m.basis, MoveBasis::kCrc);
    for (const auto& [record, state] : marks) EXPECT_EQ(record->state, state) << PathOf(record);
  }
}

TEST(MovedFilesTest, LooksOnlyBelowTheComparedFolders) {
  auto a = ListBuilder("a", 0)
               .Add("in\\", "x", ".txt", 10, 100, 0x1111)
               .Add("out\\", "y", ".txt", 20, 100, 0x2222)
               .BuildIndexed();
  auto b = ListBuilder("b", 1)
               .Add("in\\sub\\", "x", ".txt", 10, 100, 0x1111)
               .Add("in\\", "y", ".txt", 20, 100, 0x2222)
               .BuildIndexed();
  ASSERT_TRUE(CompareBothWays(*a, "in\\", *b, "in\\", NoProgress).ok());
  MovedFilesResult result;
  EXPECT_EQ(FindMovedFiles(*a, "in\\", *b, "in\\", NoProgress, result), Counted::Of(1));
  EXPECT_EQ(Moves(result), std::vector<std::string>{"in\\x.txt > in\\sub\\x.txt"});
}

// Two different texts of one length with the same CRC-16 (for texts of one
// length, equal CRCs do not depend on the start value).
std::pair<std::string, std::string> CrcTwins() {
  std::map<uint16_t, std::string> seen;
  for (unsigned i = 0;; ++i) {
    // Room for the 8 digits and the terminating null.
    char text[16];
    std::snprintf(text, sizeof text, "%08x", i);
    uint16_t crc = CrcEngine::Update(0, reinterpret_cast<const unsigned char*>(text), 8);
    auto [it, fresh] = seen.emplace(crc, text);
    if (!fresh) return {it->second, text};
  }
}

// A failed ASSERT here returns from Walk only, as in any void helper under gtest, so the calling
// test goes on.
void Walk(ListFile& list, const TempTree& tree, bool crc) {
  ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "x", NoProgress), Rc::kOk);
  if (crc) {
    ASSERT_EQ(list.CrcPass(NoProgress), Rc::kOk);
  }
  ASSERT_EQ(list.BuildTreeIndex(), Rc::kOk);
}

// The files are on disk, so candidates are confirmed by their bytes. The twin files share size and
// CRC but differ in bytes; they count as one mismatch and are no move.
TEST(MovedFilesTest, FoldersConfirmPairsByTheirBytes) {
  auto [one, other] = CrcTwins();
  TempTree ta, tb;
  ta.CreateFile("old/moved.txt", "moved content");
  tb.CreateFile("new/moved.txt", "moved content");
  // One size, one CRC, other bytes: no move.
  ta.CreateFile("twin.bin", one);
  tb.CreateFile("twin2.bin", other);
  ta.CreateFile("both.txt", "kept", 1000000000);
  tb.CreateFile("both.txt", "kept", 1000000000);
  // Without a CRC pass, CompareLive reads only equal-sized pairs, so the moved file's CRC is read
  // during the move search itself.
  for (bool crcPass : {false, true}) {
    SCOPED_TRACE(crcPass ? "after a CRC pass" : "walked only");
    ListFile a(0), b(1);
    Walk(a, ta, crcPass);
    Walk(b, tb, crcPass);
    LiveCompareResult live;
    ASSERT_TRUE(CompareLive(a, "", b, "", false, NoProgress, live).ok());
    // The field bits are taken after the comparison so that only FindMovedFiles' effect on them is
    // checked below.
    uint32_t fieldsA = a.validFields, fieldsB = b.validFields;
    MovedFilesResult result;
    EXPECT_EQ(FindMovedFiles(a, "", b, "", NoProgress, result), Counted::Of(1));
    EXPECT_EQ(Moves(result), std::vector<std::string>{"old\\moved.txt > new\\moved.txt"});
    ASSERT_EQ(result.moves.size(), 1u);
    EXPECT_EQ(result.moves[0].basis, MoveBasis::kBytes);
    EXPECT_EQ(result.mismatches, 1);
    EXPECT_TRUE(result.unreadable.empty());
    EXPECT_TRUE(a.scanIssues.empty());
    // CRCs read for candidates decide no mark and change no field bit.
    EXPECT_EQ(a.validFields, fieldsA);
    EXPECT_EQ(b.validFields, fieldsB);
  }
}

TEST(MovedFilesTest, APairThatCannotBeReadIsNamedAndNoMove) {
  TempTree ta, tb;
  ta.CreateFile("old.txt", "content");
  tb.CreateFile("new.txt", "content");
  ListFile a(0), b(1);
  Walk(a, ta, true);
  Walk(b, tb, true);
  // The file is removed after the walk, so the comparison, working from stored CRCs, still marks
  // it missing and it remains a candidate; the byte read then fails.
  ASSERT_EQ(unlink(tb.Path("new.txt").c_str()), 0);
  ASSERT_TRUE(CompareBothWays(a, "", b, "", NoProgress).ok());
  MovedFilesResult result;
  EXPECT_EQ(FindMovedFiles(a, "", b, "", NoProgress, result), Counted::Of(0));
  ASSERT_EQ(result.unreadable.size(), 1u);
  // Side 1 is list b, the one whose file was removed.
  EXPECT_EQ(result.unreadable[0].side, 1);
  EXPECT_EQ(PathOf(result.unreadable[0].lower), "new.txt");
  EXPECT_EQ(result.unreadable[0].failure.kind, VerifyFailureKind::kUnreadable);
}

TEST(MovedFilesTest, StopsWhenAsked) {
  TempTree ta, tb;
  ta.CreateFile("old.txt", "content");
  tb.CreateFile("new.txt", "content");
  ListFile a(0), b(1);
  Walk(a, ta, true);
  Walk(b, tb, true);
  ASSERT_TRUE(CompareBothWays(a, "", b, "", NoProgress).ok());
  MovedFilesResult result;
  // A progress answer of 1 stops the search, and FindMovedFiles returns kStopped instead of a
  // count.
  EXPECT_EQ(FindMovedFiles(
                a, "", b, "", [](const ProgressEvent&) { return 1; }, result),
            Rc::kStopped);
}

// A display of progress follows the bytes of the candidate pairs compared.
TEST(MovedFilesTest, ByteComparisonsCountTheirBytesForAProgressDisplay) {
  TempTree ta, tb;
  ta.CreateFile("old/moved.bin", std::string(300000, 'm'));
  tb.CreateFile("new/moved.bin", std::string(300000, 'm'));
  ListFile a(0), b(1);
  Walk(a, ta, true);
  Walk(b, tb, true);
  ASSERT_TRUE(CompareBothWays(a, "", b, "", NoProgress).ok());
  ByteProgress progress;
  MovedFilesResult result;
  ASSERT_EQ(FindMovedFiles(a, "", b, "", progress.Callback(), result), Counted::Of(1));
  // 300000 bytes is the size of the one candidate pair.
  progress.ExpectRunTo(300000, 3);
  // Only the a-side path of the pair is reported to the progress display.
  EXPECT_EQ(progress.Paths(), (std::set<std::string>{"old\\moved.bin"}));
}

}  // namespace
