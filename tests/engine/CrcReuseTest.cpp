// Taking CRCs from an earlier list for files that did not change.
#include "CrcReuse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "CodePage.h"
#include "TempTree.h"

namespace {

std::string InternalBase(const TempTree& tree) {
  return CodePage::NativePathToInternal(tree.Root() + "/");
}

TEST(CrcReuseTest, ReadsOnlyWhatChangedInPathSizeOrTime) {
  TempTree tree;
  tree.CreateFile("kept.txt", "kept", 1000000000);
  tree.CreateFile("sub/kept.txt", "kept too", 1000000000);
  tree.CreateFile("grown.txt", "short", 1000000000);
  tree.CreateFile("touched.txt", "same", 1000000000);
  tree.CreateFile("unreadable-if-read.txt", "x", 1000000000);
  ListFile old(0);
  ASSERT_EQ(old.ReadFolder(InternalBase(tree), "old", NoProgress), Rc::kOk);
  ASSERT_EQ(old.CrcPass(NoProgress), Rc::kOk);
  // A CRC the old list got wrong shows that it is taken, not read again.
  std::map<std::string, FileData*> oldByPath;
  for (int i = 0; i < old.NowN; ++i) {
    FileData* f = old.views[View::kAsRead][i];
    oldByPath[std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext())] = f;
  }
  oldByPath["kept.txt"]->crc = 0xBEEF;
  oldByPath["unreadable-if-read.txt"]->validFields &= ~field::kCrc;  // no CRC to take
  oldByPath["sub\\kept.txt"]->validFields |= field::kCrcNotHex;      // a field that held no CRC

  tree.CreateFile("grown.txt", "longer now", 1000000000);
  tree.SetTime("touched.txt", 1000000060);
  tree.CreateFile("new.txt", "new");
  ListFile list(1);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "new", NoProgress), Rc::kOk);
  EXPECT_EQ(ReuseCrcs(list, old), 1);
  int calls = 0;
  EXPECT_EQ(CrcPassMissing(list, [&](const ProgressEvent&) { return ++calls, 0; }), Rc::kOk);
  EXPECT_EQ(calls, 5);  // grown, touched, new, and the two without a CRC
  EXPECT_EQ(list.validFields, field::kAllData);
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.views[View::kAsRead][i];
    EXPECT_TRUE(f->validFields & field::kCrc);
    if (f->Folder().empty() && f->Name() == "kept") {
      EXPECT_EQ(f->crc, 0xBEEF);
    }
  }
}

// The old list may hold the files in any order, with files added or gone.
TEST(CrcReuseTest, FindsEveryUnchangedFileWhateverTheOrder) {
  TempTree tree;
  for (int i = 0; i < 30; ++i) tree.CreateFile("d" + std::to_string(i % 3) + "/f" + std::to_string(i), "x", 1000000000);
  ListFile old(0);
  ASSERT_EQ(old.ReadFolder(InternalBase(tree), "old", NoProgress), Rc::kOk);
  ASSERT_EQ(old.CrcPass(NoProgress), Rc::kOk);
  for (int i = 0; i < old.NowN; ++i) old.views[View::kAsRead][i]->crc = static_cast<uint16_t>(0x1000 + i);
  ASSERT_EQ(old.Reverse(View::kAsRead, 3, old.NowN - 1), Rc::kOk);  // the orders agree only at the start
  unlink(tree.Path("d1/f4").c_str());
  tree.CreateFile("d2/new", "n", 1000000000);
  ListFile list(1);
  ASSERT_EQ(list.ReadFolder(InternalBase(tree), "new", NoProgress), Rc::kOk);
  EXPECT_EQ(ReuseCrcs(list, old), 29);
  std::map<std::string, uint16_t> oldCrcs;
  for (int i = 0; i < old.NowN; ++i) {
    const FileData* f = old.views[View::kAsRead][i];
    oldCrcs[std::string(f->Folder()) + std::string(f->Name())] = f->crc;
  }
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.views[View::kAsRead][i];
    std::string path = std::string(f->Folder()) + std::string(f->Name());
    if (path == "d2\\new") {
      EXPECT_FALSE(f->validFields & field::kCrc);
    } else {
      EXPECT_EQ(f->crc, oldCrcs[path]) << path;
    }
  }
}

}  // namespace
