// The progress line as a terminal would show it, recorded frame by frame
// while real folders are read: its share never falls over a command's
// whole reading, and the byte check is named.
#include "CliProgress.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ContentVerify.h"
#include "LiveCompare.h"
#include "MovedFiles.h"
#include "TempTree.h"

namespace {

// ASSERT failures here return from Walk alone, not from the calling test. The tree index is built
// only after the folder has been read.
void Walk(ListFile& list, const TempTree& tree) {
  ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "x", NoProgress), Rc::kOk);
  ASSERT_EQ(list.BuildTreeIndex(), Rc::kOk);
}

// Reading on both sides, pairs to compare, and a file that moved.
struct Trees {
  TempTree a, b;
  // Both sides get the same three 300000-byte files under run/ and a 600000-byte file under pair/,
  // with equal names, content and times. The 500000-byte file of equal content sits under old/ in
  // a and under new/ in b.
  Trees() {
    for (TempTree* t : {&a, &b}) {
      for (const char* name : {"x1", "x2", "x3"})
        t->CreateFile(std::string("run/") + name, std::string(300000, 'r'), 1000000000);
      t->CreateFile("pair/big.bin", std::string(600000, 'p'), 1000000000);
    }
    a.CreateFile("old/moved.bin", std::string(500000, 'm'));
    b.CreateFile("new/moved.bin", std::string(500000, 'm'));
  }
};

TEST(CliProgressTest, TheShareOfACommandNeverFalls) {
  struct Case {
    const char* name;
    std::function<void(ListFile&, ListFile&, ProgressBar&)> run;
  };
  const Case cases[] = {
      {"compare --verify --moves",
       [](ListFile& a, ListFile& b, ProgressBar& bar) {
         LiveCompareResult compared;
         // The compare callback gets a bound computed before any reading. The moves search then
         // reports through a callback of its own, and the share must not drop across the switch
         // between them.
         const int64_t later = MovedFilesReadingBound(a, "", b, "");
         ASSERT_TRUE(CompareLive(a, "", b, "", true, bar.ReadCallback(later), compared).ok());
         MovedFilesResult moves;
         // Exactly one moved file is expected: moved.bin.
         ASSERT_EQ(FindMovedFiles(a, "", b, "", bar.ReadCallback(), moves), Counted::Of(1));
       }},
      {"dups",
       [](ListFile& a, ListFile&, ProgressBar& bar) {
         DuplicateResult result;
         ASSERT_TRUE(FindVerifiedDuplicates(a, 2, DuplicateOptions(), bar.ReadCallback(), result).ok());
       }},
  };
  const std::regex share("([0-9]+)%");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trees trees;
    ListFile a(0), b(1);
    Walk(a, trees.a);
    Walk(b, trees.b);
    std::vector<std::string> frames;
    {
      // The bar lives in its own block so anything it writes while being destroyed is already in
      // frames before the checks run.
      ProgressBar bar([&frames](const std::string& line) { frames.push_back(line); });
      c.run(a, b, bar);
    }
    ASSERT_FALSE(frames.empty());
    // Each frame's percentage must be at least the previous one. For example, frames showing 40%
    // then 38% fail.
    int last = 0;
    bool checking = false;
    for (const std::string& frame : frames) {
      SCOPED_TRACE(frame);
      std::smatch m;
      ASSERT_TRUE(std::regex_search(frame, m, share));
      const int percent = std::stoi(m[1]);
      EXPECT_GE(percent, last);
      last = percent;
      // rfind with position 0 is a prefix test. Every frame must start with one of the two labels,
      // and at least one must be the byte check.
      const bool bytes = frame.rfind("Comparing bytes", 0) == 0;
      EXPECT_TRUE(bytes || frame.rfind("Reading CRCs", 0) == 0);
      checking = checking || bytes;
    }
    EXPECT_TRUE(checking);
    EXPECT_EQ(last, 100);
  }
}

}  // namespace
