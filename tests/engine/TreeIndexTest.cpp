/*
 * Tests BuildTreeIndex and the lookups it enables: views kFolders and kCompare sorted by folder,
 * name and extension, a folder id for each position, and ranges of positions for one folder or a
 * whole subtree. Lists come from ListBuilder, mostly through BuildIndexed, and the helpers read
 * folders and ids at View::kFolders positions. The last tests check that an index is built once
 * only, and that ids and ranges raise XListFile without an index or outside the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBuilder.h"
#include "ListFile.h"

namespace {

std::string FolderAt(const ListFile& list, int pos) {
  return list.RecordAt(pos, View::kFolders)->GetFolder();
}

// Ids are collected for positions 0..NowN-1, so they appear in folder order.
std::vector<int32_t> TreeIds(const ListFile& list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.NowN; ++i) ids.push_back(list.GetTreeID(i));
  return ids;
}

// Folders of the records at View::kFolders positions first..last.
std::vector<std::string> FoldersIn(const ListFile& list, int first, int last) {
  // Both bounds are inclusive.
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
  for (View view : {View::kFolders, View::kCompare}) {
    SCOPED_TRACE(ViewIndex(view));
    int start = 0, end = 0;
    // GetSortState reports the key each view is sorted by and the sorted range, here the whole
    // list 0..NowN-1.
    EXPECT_EQ(list->GetSortState(view, start, end), SortKey::kFolderNameExt);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, list->NowN - 1);
  }
  EXPECT_EQ(FoldersIn(*list, 0, list->NowN - 1),
            (std::vector<std::string>{"", "ab\\", "A\\b\\", "a\\b\\", "A\\c\\", "B\\"}));
  // Views 1 and 0 keep their own order.
  EXPECT_STREQ(list->RecordAt(0, View::kAsRead)->GetFolder(), "A\\c\\");
  // Both views still begin with the first record added, A\c\, so building the index left their
  // order as it was.
  EXPECT_STREQ(list->RecordAt(0, View::kDuplicates)->GetFolder(), "A\\c\\");
}

TEST(TreeIndexTest, FolderIdsCountFoldersWithFilesTellingCaseApart) {
  auto list = NestedList();
  // A\b\ and a\b\ are two folders; A\ itself holds no file and has no id.
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(TreeIndexTest, FilesOnlyInTheBaseFolderShareIdOne) {
  auto list =
      ListBuilder().Add("", "b", "", 1, 1, 1).Add("", "a", "", 1, 1, 1).Add("", "c", "", 1, 1, 1).BuildIndexed();
  // Files that all sit in the base folder share id 1, and the lookup of "" spans positions 0..2.
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 1, 1}));
  int first = 0, last = 0;
  list->GetSameDirTreeRange("", first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);
}

TEST(TreeIndexTest, FoldersDifferingInCaseAreEachOneRunWhateverTheirFiles) {
  // Ordered by folder first, the spellings do not interleave by name.
  auto list = ListBuilder()
                  .Add("x\\", "a", "", 1, 1, 1)
                  .Add("X\\", "b", "", 1, 1, 1)
                  .Add("x\\", "c", "", 1, 1, 1)
                  .Add("Y\\", "d", "", 1, 1, 1)
                  .BuildIndexed();
  EXPECT_EQ(FoldersIn(*list, 0, 3), (std::vector<std::string>{"X\\", "x\\", "x\\", "Y\\"}));
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 2, 2, 3}));
}

TEST(TreeIndexTest, RangesOfFoldersAndSubtrees) {
  // The backslash sorts after the letters: "", ab\, A\b\, a\b\, A\c\, B\ at positions 0..5.
  // A folder is found by its exact text, or up to case when it has one
  // spelling only.
  auto list = NestedList();
  // subtree picks GetSubTreeRange over GetSameDirTreeRange; mixed is the flag the subtree lookup
  // is expected to set.
  struct Case {
    const char* name;
    bool subtree;
    std::string folder;
    int first, last;
    bool mixed;
  } cases[] = {
      {"base folder alone", false, "", 0, 0, false},
      {"folder spelled exactly", false, "a\\b\\", 3, 3, false},
      {"its twin spelled exactly", false, "A\\b\\", 2, 2, false},
      {"folder in a case of neither twin", false, "a\\B\\", -1, -2, false},
      {"folder with one spelling, asked in another case", false, "AB\\", 1, 1, false},
      {"folder with only sub-folders", false, "A\\", -1, -2, false},
      {"unknown folder", false, "Q\\", -1, -2, false},
      {"subtree of A\\ holds a\\b\\ in its range", true, "A\\", 2, 4, true},
      {"subtree of a\\", true, "a\\", 3, 3, true},
      {"subtree of a twin", true, "A\\b\\", 2, 2, true},
      {"subtree in a case of neither twin", true, "A\\B\\", -1, -2, true},
      {"prefix ab\\ leaves a\\ out, found up to case", true, "AB\\", 1, 1, false},
      {"last folder", true, "B\\", 5, 5, false},
      {"subtree of the empty text is everything", true, "", 0, 5, false},
      {"unknown subtree", true, "Z\\", -1, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs start at 7, and mixed at the opposite of its expected value, so a call that
    // wrote nothing would fail.
    int first = 7, last = 7;
    if (c.subtree) {
      bool mixed = !c.mixed;
      list->GetSubTreeRange(c.folder, first, last, mixed);
      EXPECT_EQ(mixed, c.mixed);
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
  // Each subtree holds only its own record, so the second byte is compared exactly.
  list->GetSubTreeRange(a, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  list->GetSubTreeRange(dz, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
}

TEST(TreeIndexTest, BuildTwiceOrWithoutDataIsRefused) {
  auto list = NestedList();
  // A second build is refused with kIndexExists and leaves the ids unchanged.
  EXPECT_EQ(list->BuildTreeIndex(), Rc::kIndexExists);
  EXPECT_EQ(TreeIds(*list), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

  ListFile empty(0);
  // A list without records gives kNoData and allocates neither view nor the id array.
  EXPECT_EQ(empty.BuildTreeIndex(), Rc::kNoData);
  EXPECT_FALSE(empty.views[View::kFolders]);
  EXPECT_FALSE(empty.views[View::kCompare]);
  EXPECT_FALSE(empty.treeIDs);

  // Any part of the index already present counts.
  auto partial = ListBuilder().Add("", "a", "", 1, 1, 1).Build();
  // Only kCompare is set by hand. The build is refused, and kFolders stays unset.
  partial->views[View::kCompare].reset(new FileData* [1] { partial->views[View::kAsRead][0] });
  EXPECT_EQ(partial->BuildTreeIndex(), Rc::kIndexExists);
  EXPECT_FALSE(partial->views[View::kFolders]);
}

TEST(TreeIndexTest, GetTreeIdOutsideTheListRaises) {
  auto list = NestedList();
  // NowN and -1 both lie outside 0..NowN-1. The exception carries class, function, message and the
  // position asked for.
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
  // Without an index, GetTreeID raises even for a position inside the list.
  EXPECT_THROW(unindexed->GetTreeID(0), XListFile);
}

TEST(TreeIndexTest, RangesWithoutIndexRaiseAfterResettingTheOutputs) {
  auto list = ListBuilder().Add("A\\", "a", "", 1, 1, 1).Build();
  for (bool subtree : {false, true}) {
    SCOPED_TRACE(subtree ? "GetSubTreeRange" : "GetSameDirTreeRange");
    // The outputs start at 5, so the check after the catch shows that both methods set -1 and -2
    // before raising. Both calls raise with the same function name, message and index.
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
