// What a display of progress sees of a command's whole reading (CRC passes
// of both sides, then the byte check): shares that never fall, because the
// whole is known before the first file is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ContentVerify.h"
#include "LiveCompare.h"
#include "MovedFiles.h"
#include "TempTree.h"

namespace {

struct Seen {
  ProgressPhase phase;
  int64_t done, total;
};

// Records the reading events (kCrc and kVerify) an operation reports.
struct ReadingRecorder {
  std::vector<Seen> seen;
  Progress Callback() {
    return [this](const ProgressEvent& e) {
      if (e.phase == ProgressPhase::kCrc || e.phase == ProgressPhase::kVerify)
        seen.push_back({e.phase, e.done, e.total});
      return 0;
    };
  }
  bool Saw(ProgressPhase phase) const {
    for (const Seen& s : seen)
      if (s.phase == phase) return true;
    return false;
  }
};

void Walk(ListFile& list, const TempTree& tree) {
  ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "x", NoProgress), Rc::kOk);
  ASSERT_EQ(list.BuildTreeIndex(), Rc::kOk);
}

// Two trees whose reading has every step: CRCs on both sides (a run of
// three of one size), pairs to compare byte by byte, and files that moved.
struct Trees {
  TempTree a, b;
  Trees() {
    for (TempTree* t : {&a, &b}) {
      for (const char* name : {"x1", "x2", "x3"})
        t->CreateFile(std::string("run/") + name, std::string(70000, 'r'), 1000000000);
      t->CreateFile("pair/big.bin", std::string(200000, 'p'), 1000000000);
      t->CreateFile("pair/other.bin", std::string(200000, 'q'), 1000000000);
    }
    a.CreateFile("old/moved.bin", std::string(150000, 'm'));
    b.CreateFile("new/moved.bin", std::string(150000, 'm'));
    a.CreateFile("old/gone.bin", std::string(150000, 'g'));
  }
};

TEST(ReadingProgressTest, SharesOfTheWholeReadingNeverFall) {
  struct Case {
    const char* name;
    std::function<void(ListFile&, ListFile&, const Progress&)> run;
  };
  const Case cases[] = {
      {"compare --verify",
       [](ListFile& a, ListFile& b, const Progress& p) {
         LiveCompareResult result;
         ASSERT_TRUE(CompareLive(a, "", b, "", true, p, result).ok());
       }},
      {"moves",
       [](ListFile& a, ListFile& b, const Progress& p) {
         LiveCompareResult compared;
         ASSERT_TRUE(CompareLive(a, "", b, "", false, NoProgress, compared).ok());
         MovedFilesResult result;
         ASSERT_EQ(FindMovedFiles(a, "", b, "", p, result), Counted::Of(1));
       }},
      {"dups",
       [](ListFile& a, ListFile&, const Progress& p) {
         DuplicateResult result;
         ASSERT_TRUE(FindVerifiedDuplicates(a, 2, DuplicateOptions(), p, result).ok());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trees trees;
    ListFile a(0), b(1);
    Walk(a, trees.a);
    Walk(b, trees.b);
    ReadingRecorder recorder;
    c.run(a, b, recorder.Callback());
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_TRUE(recorder.Saw(ProgressPhase::kCrc));
    EXPECT_TRUE(recorder.Saw(ProgressPhase::kVerify));
    Seen last{ProgressPhase::kCrc, 0, recorder.seen.front().total};
    for (const Seen& s : recorder.seen) {
      SCOPED_TRACE(testing::Message() << "done " << s.done << " of " << s.total);
      EXPECT_GE(s.done, last.done);
      EXPECT_LE(s.total, last.total);  // the whole was known from the start
      EXPECT_LE(s.done, s.total);
      // A byte check comes after every CRC pass.
      EXPECT_FALSE(last.phase == ProgressPhase::kVerify && s.phase == ProgressPhase::kCrc);
      last = s;
    }
  }
}

}  // namespace
