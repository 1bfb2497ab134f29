#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBuilder.h"
#include "ListFile.h"

namespace {

std::string FolderAt(const ListFile& list, int pos) {
  return list.RecordAt(pos, 2)->GetFolder();
}

std::vector<int32_t> TreeIds(const ListFile& list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.NowN; ++i) ids.push_back(list.GetTreeID(i));
  return ids;
}

// Folders of the records at view 2 positions first..last.
std::vector<std::string> FoldersIn(const ListFile& list, int first, int last) {
  std::vector<std::string> folders;
  for (int i = first; i <= last; ++i) folders.push_back(FolderAt(list, i));
  return folders;
}

// A tree whose folder A\ holds nothing but sub-folders.
std::unique_ptr<ListFile> NestedList() {
  return ListBuilder()
      .Add("A\\c\\", "f", ".txt", 1, 1, 1)
      .Add("", "top", ".txt", 1, 1, 1)
      .Add("ab\\", "g", "", 1, 1, 1)
      .Add("A\\b\\", "e", ".txt", 1, 1, 1)
      .Add("a\\b\\", "d", ".txt", 1, 1, 1)
      .Add("B\\", "h", "", 1, 1, 1)
      .BuildIndexed();
}

TEST(TreeIndexTest, ViewsTwoAndThreeHoldEveryRecordInFolderOrder) {
  auto list = NestedList();
  for (int view : {2, 3}) {
    SCOPED_TRACE(view);
    int start = 0, end = 0;
    EXPECT_EQ(list->GetSortState(view, start, end), 6);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, list->NowN - 1);
  }
  EXPECT_EQ(FoldersIn(*list, 0, list->NowN - 1),
            (std::vector<std::string>{"", "ab\\", "a\\b\\", "A\\b\\", "A\\c\\", "B\\"}));
  // Views 1 and 0 keep their own order.
  EXPECT_STREQ(list->RecordAt(0, 0)->GetFolder(), "A\\c\\");
  EXPECT_STREQ(list->RecordAt(0, 1)->GetFolder(), "A\\c\\");
}

TEST(TreeIndexTest, FolderIdsCountFoldersWithFilesAndIgnoreCase) {
  auto list = NestedList();
  // A\b\ and a\b\ are one folder; A\ itself holds no file and has no id.
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 2, 3, 3, 4, 5}));
}

TEST(TreeIndexTest, FilesOnlyInTheBaseFolderShareIdOne) {
  auto list =
      ListBuilder().Add("", "b", "", 1, 1, 1).Add("", "a", "", 1, 1, 1).Add("", "c", "", 1, 1, 1).BuildIndexed();
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 1, 1}));
  int first = 0, last = 0;
  list->GetSameDirTreeRange("", first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);
}

TEST(TreeIndexTest, FoldersDifferingInCaseFormOneRange) {
  auto list = ListBuilder()
                  .Add("X\\", "a", "", 1, 1, 1)
                  .Add("x\\", "b", "", 1, 1, 1)
                  .Add("Y\\", "c", "", 1, 1, 1)
                  .BuildIndexed();
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 1, 2}));
  int first = 0, last = 0;
  list->GetSameDirTreeRange("x\\", first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
}

TEST(TreeIndexTest, RangesOfFoldersAndSubtrees) {
  // The backslash sorts after the letters: "", ab\, a\b\, A\b\, A\c\, B\ at positions 0..5.
  auto list = NestedList();
  struct Case {
    const char* name;
    bool subtree;
    std::string folder;
    int first, last;
  } cases[] = {
      {"base folder alone", false, "", 0, 0},
      {"folder in other case", false, "a\\B\\", 2, 3},
      {"folder with only sub-folders", false, "A\\", -1, -2},
      {"unknown folder", false, "Q\\", -1, -2},
      {"subtree of a folder with only sub-folders", true, "A\\", 2, 4},
      {"subtree in lower case", true, "a\\", 2, 4},
      {"subtree of a folder with files", true, "a\\b\\", 2, 3},
      {"prefix ab\\ leaves a\\ out", true, "AB\\", 1, 1},
      {"last folder", true, "B\\", 5, 5},
      {"subtree of the empty text is everything", true, "", 0, 5},
      {"unknown subtree", true, "Z\\", -1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int first = 7, last = 7;
    if (c.subtree) {
      list->GetSubTreeRange(c.folder, first, last);
    } else {
      list->GetSameDirTreeRange(c.folder, first, last);
    }
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST(TreeIndexTest, SubtreePrefixMatchesDoubleByteCharactersExactly) {
  // "ア" is 83 41 and "ヂ" is 83 61: folding the second byte would make them one.
  const std::string a = "\x83\x41\\";
  const std::string dz = "\x83\x61\\";
  auto list = ListBuilder().Add(a, "x", "", 1, 1, 1).Add(dz, "y", "", 1, 1, 1).BuildIndexed();
  int first = 0, last = 0;
  list->GetSubTreeRange(a, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  list->GetSubTreeRange(dz, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
}

TEST(TreeIndexTest, BuildTwiceOrWithoutDataIsRefused) {
  auto list = NestedList();
  EXPECT_EQ(list->BuildTreeIndex(), rc::kIndexExists);
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 2, 3, 3, 4, 5}));

  ListFile empty(0);
  EXPECT_EQ(empty.BuildTreeIndex(), rc::kNoData);
  EXPECT_FALSE(empty.views[2]);
  EXPECT_FALSE(empty.views[3]);
  EXPECT_FALSE(empty.treeIDs);

  // Any part of the index already present counts.
  auto partial = ListBuilder().Add("", "a", "", 1, 1, 1).Build();
  partial->views[3].reset(new FileData* [1] { partial->views[0][0] });
  EXPECT_EQ(partial->BuildTreeIndex(), rc::kIndexExists);
  EXPECT_FALSE(partial->views[2]);
}

TEST(TreeIndexTest, GetTreeIdOutsideTheListRaises) {
  auto list = NestedList();
  for (int pos : {list->NowN, -1}) {
    SCOPED_TRACE(pos);
    try {
      list->GetTreeID(pos);
      ADD_FAILURE() << "no exception";
    } catch (const XListFile& e) {
      EXPECT_EQ(e.className, "ListFile");
      EXPECT_EQ(e.functionName, "GetTreeID");
      EXPECT_EQ(e.message, "Index out of range");
      EXPECT_EQ(e.index, pos);
    }
  }
  auto unindexed = ListBuilder().Add("", "a", "", 1, 1, 1).Build();
  EXPECT_THROW(unindexed->GetTreeID(0), XListFile);
}

TEST(TreeIndexTest, RangesWithoutIndexRaiseAfterResettingTheOutputs) {
  auto list = ListBuilder().Add("A\\", "a", "", 1, 1, 1).Build();
  for (bool subtree : {false, true}) {
    SCOPED_TRACE(subtree ? "GetSubTreeRange" : "GetSameDirTreeRange");
    int first = 5, last = 5;
    try {
      if (subtree) {
        list->GetSubTreeRange("A\\", first, last);
      } else {
        list->GetSameDirTreeRange("A\\", first, last);
      }
      ADD_FAILURE() << "no exception";
    } catch (const XListFile& e) {
      EXPECT_EQ(e.functionName, "GetSameDirTreeRange");
      EXPECT_EQ(e.message, "no tree_e array");
      EXPECT_EQ(e.index, 2);
    }
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -2);
  }
}

}  // namespace
