/*
 * Tests MyListFile without a display. Lists built by ListBuilder or from a real folder are saved
 * into a temporary tree and read back with ReadList. The checks cover the tree-node table's index
 * range, the modified flag through writes and reads, the fallback to the old list format, the
 * comparison level CompareFromNode stores, and the field order of the status text.
 */
#include "MyListFile.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "ListBuilder.h"
#include "ListFormats.h"
#include "MyListFileSupport.h"
#include "TempTree.h"

namespace {

// ReadList and WriteList take internal code-page paths, while the save helper and the temp tree
// use native ones.
std::string Internal(const std::string& native) {
  return CodePage::NativePathToInternal(native);
}

// Returns the internal path for reading back. A failed save is only marked by EXPECT, so it shows
// up again as a failed read in the caller.
std::string WriteTable(const TempTree& tree, const std::string& file, const ListBuilder& builder) {
  const std::string path = Internal(tree.Path(file));
  EXPECT_EQ(SaveListFile(*builder.Build(), tree.Path(file), format::kListTable, 1), Rc::kOk);
  return path;
}

TEST(MyListFileTest, TreeNodeIndexOutsideTheTableRaisesTheTextException) {
  TempTree tree;
  const std::string path =
      WriteTable(tree, "one.lft", ListBuilder("one").Add("", "a", ".txt", 1, 1000, 1).Add("", "b", "", 2, 1000, 2));
  MyListFile list(0);
  ASSERT_EQ(ReadList(list, path, "one", format::kListTable, NoProgress), Rc::kOk);
  // All files in one folder: the root entry and folder id 1.
  EXPECT_EQ(list.maxTreeNode, 2);
  // No display builds a tree here, so no node is stored and id 1 reads back as zero.
  EXPECT_EQ(list.GetTreeNode(1), 0u);
  // -1 and 2 lie just outside 0 to maxTreeNode - 1. The getter and the setter both throw, and the
  // getter's message names SetTreeNode.
  for (int index : {-1, 2}) {
    SCOPED_TRACE(index);
    try {
      list.GetTreeNode(index);
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "[MyListFile::SetTreeNode:wrong index]");
    }
    EXPECT_THROW(list.SetTreeNode(index, 0), std::runtime_error);
  }
}

TEST(MyListFileTest, ListWithoutDataHasNoNodes) {
  // A fresh list keeps its given index. maxTreeNode is -1, so even id 0 is out of range, and
  // compareNodeLevel starts at 1.
  MyListFile list(3);
  EXPECT_EQ(list.Index, 3);
  EXPECT_EQ(list.maxTreeNode, -1);
  EXPECT_EQ(list.compareNodeLevel, 1);
  EXPECT_THROW(list.GetTreeNode(0), std::runtime_error);
}

TEST(MyListFileTest, ModifiedFollowsWhereTheDataLives) {
  TempTree tree;
  tree.CreateFile("data/A/x.txt", "hello");
  tree.CreateFile("data/y.txt", "world!");
  MyListFile made(0);
  // A list built from a folder with its CRCs filled exists only in memory, so modified is 1 and
  // its origin is kFolder.
  ASSERT_EQ(MakeFromFolder(made, Internal(tree.Path("data/")), "data", NoProgress), Rc::kOk);
  ASSERT_EQ(made.CrcPass(NoProgress), Rc::kOk);
  EXPECT_EQ(made.modified, 1);
  EXPECT_EQ(made.LFState, Origin::kFolder);
  EXPECT_EQ(made.maxTreeNode, 3);  // base folder and A\ plus the root entry

  // A refused write keeps the list unsaved; a successful one clears it.
  const std::string target = Internal(tree.Path("data.lft"));
  tree.CreateFile("data.lft", "old");
  // With a last argument of 0, the existing data.lft is not overwritten and the call returns
  // kCannotWrite; with 1 it is written over.
  EXPECT_EQ(made.WriteList(target, format::kListTable, 0), Rc::kCannotWrite);
  EXPECT_EQ(made.modified, 1);
  EXPECT_EQ(made.WriteList(target, format::kListTable, 1), Rc::kOk);
  EXPECT_EQ(made.modified, 0);

  MyListFile read(1);
  // A list read from a file starts unmodified, and NowN counts its two files.
  ASSERT_EQ(ReadList(read, target, "copy", format::kListTable, NoProgress), Rc::kOk);
  EXPECT_EQ(read.modified, 0);
  EXPECT_EQ(read.NowN, 2);
}

TEST(MyListFileTest, ReadByKindRetriesOtherExtensionsAsOldListFile) {
  TempTree tree;
  const auto list = ListBuilder("old").Add("A\\", "x", ".txt", 5, 1000, 7).Build();
  const std::string path = Internal(tree.Path("old.dat"));
  ASSERT_EQ(SaveListFile(*list, tree.Path("old.dat"), format::kOldList, 1), Rc::kOk);

  MyListFile other(0);
  // Opened as kOther, the .dat file is retried in the old list format and read. Opened as
  // kListTable, the same file is rejected with kBadFormat.
  EXPECT_EQ(other.ReadListByKind(path, "old", OpenKind::kOther, NoProgress), Rc::kOk);
  EXPECT_EQ(other.NowN, 1);
  MyListFile table(1);
  EXPECT_EQ(table.ReadListByKind(path, "old", OpenKind::kListTable, NoProgress), Rc::kBadFormat);
}

TEST(MyListFileTest, CompareFromNodeStoresTheLevelEvenWhenTheComparisonFails) {
  TempTree tree;
  const std::string path = WriteTable(tree, "a.lft", ListBuilder("a").Add("", "a", ".txt", 1, 1000, 1));
  MyListFile a(0);
  MyListFile b(1);
  ASSERT_EQ(ReadList(a, path, "a", format::kListTable, NoProgress), Rc::kOk);
  ASSERT_EQ(ReadList(b, path, "b", format::kListTable, NoProgress), Rc::kOk);
  // The 5 lies outside a's two ids, so the call throws XListFile. compareNodeLevel already holds
  // the level argument 4, which shows the level is stored before the failure.
  EXPECT_THROW((void)CompareFromNode(a, 0, 5, 0, b, 0, 0, 0, field::kCompareMask, View::kCompare, 4, NoProgress),
               XListFile);
  EXPECT_EQ(a.compareNodeLevel, 4);
  // From valid nodes the one-file list matches itself once, and the comparison leaves a
  // unmodified.
  EXPECT_EQ(CompareFromNode(a, 0, 0, 0, b, 0, 0, 0, field::kCompareMask, View::kCompare, 2, NoProgress), Counted::Of(1));
  EXPECT_EQ(a.compareNodeLevel, 2);
  EXPECT_EQ(a.modified, 0);
}

TEST(MyListFileTest, StatusTextListsTheFieldsInOrder) {
  TempTree tree;
  const std::string path = WriteTable(tree, "s.lft", ListBuilder("s").Add("", "a", ".txt", 1, 1000, 1));
  MyListFile list(4);
  ASSERT_EQ(ReadList(list, path, "s", format::kListTable, NoProgress), Rc::kOk);
  // Each field is a name, a tab and its value, with rules splitting three groups. An uncompared
  // list shows Compared 0, ComparedIndex -1 and CmpSameNum -1. LFReadFrom is the native path, and
  // CurDir is converted from internal to UTF-8.
  const std::string rule = "\n-------------------------------";
  const std::string native = tree.Path("s.lft");
  EXPECT_EQ(list.StatusText(), "LFName:\ts\nIndex:\t4\nNowN:\t1\nCurDir:\t" +
                                   CodePage::InternalPathToUtf8(list.CurDir) + "\nLFState:\t1\nLFReadFrom:\t" + native +
                                   rule + "\nCompared:\t0\nLFNameCompared:\t\nComparedIndex:\t-1\nCmpSameNum:\t-1" +
                                   rule + "\nmodified:\t0\nmaxTreeNode:\t2\ncompareNodeLevel:\t1");
}

}  // namespace
