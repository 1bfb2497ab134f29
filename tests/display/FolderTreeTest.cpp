// The pane's folder tree: the common-prefix walk, node texts, the range a
// selected node shows, renaming, moving and the images after a comparison or
// a duplicate search.
#include "DisplayFixture.h"
#include "TreeImages.h"

namespace {

using FolderTreeTest = DisplayFixture;

// Returns the node of folder id 0, the list's root; the base folder is its only child, as the
// tests below show.
QTreeWidgetItem* RootOf(DisplayMyLF& c, int slot) {
  return c.mylf[slot]->GetTreeNode(0);
}

TEST_F(FolderTreeTest, WalkUpToTheCommonFolderBeforeAddingTheNextOne) {
  const int slot = Load(1, "walk",
                        {{"A\\", "a", ".txt", 1, 1000, 1},
                         {"A\\B\\", "b", ".txt", 2, 1000, 2},
                         {"A\\C\\", "c", ".txt", 3, 1000, 3},
                         {"D\\", "d", ".txt", 4, 1000, 4}});
  QTreeWidgetItem* root = RootOf(*collection, slot);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), U8("walk"));
  EXPECT_EQ(up->treeView->currentItem(), root);  // the new list's root is selected
  // The base folder is the root's only child and carries the list name again, as the next check
  // shows.
  QTreeWidgetItem* base = root->child(0);
  EXPECT_EQ(ChildTexts(root), QStringList{U8("walk")});
  EXPECT_EQ(ChildTexts(base), (QStringList{U8("A"), U8("D")}));
  EXPECT_EQ(ChildTexts(Child(base, U8("A"))), (QStringList{U8("B"), U8("C")}));
  EXPECT_TRUE(ChildTexts(Child(base, U8("D"))).isEmpty());
  // Every folder id names its node.
  const MyListFile& list = *collection->mylf[slot];
  // Valid ids run from 0 to maxTreeNode - 1. The root takes 0, A takes 1 and D takes 4, so five
  // ids cover the root and the four folders that hold files.
  EXPECT_EQ(list.maxTreeNode, 5);
  EXPECT_EQ(list.GetTreeNode(1), Child(base, U8("A")));
  EXPECT_EQ(list.GetTreeNode(4), Child(base, U8("D")));
  // Until a comparison or a duplicate search marks them, the root shows the list-file image and
  // every folder the plain folder image.
  EXPECT_EQ(TreeListView::NodeImage(root), treeimage::kRootFile);
  EXPECT_EQ(TreeListView::NodeImage(base), treeimage::kFolder);
}

TEST_F(FolderTreeTest, FilesOnlyInTheBaseFolderGiveTwoNodes) {
  // Both files have an empty folder, so the tree is only the root and the base node, and the base
  // folder takes folder id 1 itself. The second file has no extension and is still listed.
  const int slot = Load(1, "flat", {{"", "a", ".txt", 1, 1000, 1}, {"", "b", "", 2, 1000, 2}});
  QTreeWidgetItem* root = RootOf(*collection, slot);
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->child(0)->childCount(), 0);
  EXPECT_EQ(collection->mylf[slot]->GetTreeNode(1), root->child(0));
  // The root shows nothing, the base-folder node its files.
  EXPECT_EQ(up->lblFileNum->text(), U8("0/0"));
  // Loading selects the root; clicking the base node lists both files and moves the count to 2/2.
  Click(1, root->child(0));
  EXPECT_EQ(up->lblFileNum->text(), U8("2/2"));
  EXPECT_EQ(Column(*paneUp, 0), (QStringList{U8("a"), U8("b")}));
}

TEST_F(FolderTreeTest, DoubleByteNamesWithABackslashSecondByteStayWhole) {
  // 表 is 0x95 0x5C and ソ is 0x83 0x5C in the internal code page.
  const std::string hyo = "\x95\x5C";
  const std::string so = "\x83\x5C";
  // Each character's second byte equals the backslash, so a byte-wise split at 0x5C would cut
  // inside 表 and ソ. The tree must still show 表 with the single child ソ.
  const int slot = Load(1, "dbcs",
                        {{hyo + "\\", "a", ".txt", 1, 1000, 1},
                         {hyo + "\\" + so + "\\", "b", ".txt", 2, 1000, 2},
                         {hyo + "X\\", "c", ".txt", 3, 1000, 3},
                         {so + "\\", "d", ".txt", 4, 1000, 4}});
  // 表X starts with the same character as 表, which checks that the two siblings stay apart.
  QTreeWidgetItem* base = RootOf(*collection, slot)->child(0);
  QTreeWidgetItem* table = Child(base, U8("表"));
  ASSERT_NE(table, nullptr);
  // Folder order compares a double-byte character as one unit: ソ (0x835C) first.
  EXPECT_EQ(ChildTexts(base), (QStringList{U8("ソ"), U8("表X"), U8("表")}));
  EXPECT_EQ(ChildTexts(table), QStringList{U8("ソ")});

  // The selected folder path is internal, with the trailing backslash.
  Click(1, Child(table, U8("ソ")));
  std::string path;
  // The level counts the base folder as 1, so ソ under 表 is 3. The path comes back in the internal
  // code page, byte for byte as it was loaded.
  EXPECT_EQ(paneUp->GetSelectedFolder(path), 3);
  EXPECT_EQ(path, hyo + "\\" + so + "\\");
  EXPECT_EQ(Column(*paneUp, 0), QStringList{U8("b")});
}

TEST_F(FolderTreeTest, FoldersDifferingInCaseAreTwoNodesEachWithItsOwnFiles) {
  // In folder order Dir\ and dir\ both come before Dir\sub\: the walk finds
  // the node of Dir again instead of making a second one.
  const int slot = Load(1, "case",
                        {{"Dir\\", "a", "", 1, 1000, 1},
                         {"dir\\", "b", "", 2, 1000, 2},
                         {"Dir\\sub\\", "c", "", 3, 1000, 3},
                         {"dir\\sub\\", "d", "", 4, 1000, 4},
                         {"A\\x\\", "e", "", 5, 1000, 5},
                         {"a\\y\\", "f", "", 6, 1000, 6}});
  QTreeWidgetItem* base = RootOf(*collection, slot)->child(0);
  // A and a sit together before Dir and dir, which is not plain byte order, since that would put
  // Dir before a.
  EXPECT_EQ(ChildTexts(base), (QStringList{U8("A"), U8("a"), U8("Dir"), U8("dir")}));
  QTreeWidgetItem* upper = Child(base, U8("Dir"));
  // lower is fetched by position and its text is checked, so upper and lower are surely two
  // different items.
  QTreeWidgetItem* lower = base->child(3);
  ASSERT_EQ(lower->text(0), U8("dir"));
  EXPECT_EQ(ChildTexts(upper), QStringList{U8("sub")});
  EXPECT_EQ(ChildTexts(lower), QStringList{U8("sub")});
  struct Case {
    const char* name;
    QTreeWidgetItem* node;
    QStringList names;
  } cases[] = {
      {"Dir", upper, {U8("a")}},
      {"dir", lower, {U8("b")}},
      {"Dir\\sub", upper->child(0), {U8("c")}},
      {"dir\\sub", lower->child(0), {U8("d")}},
  };
  // Each node must list only its own files; if the two cases were folded together, a would be
  // mixed with b and c with d.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(1, c.node);
    EXPECT_EQ(Column(*paneUp, 0), c.names);
  }
}

TEST_F(FolderTreeTest, SelectedNodeChoosesTheFilesShown) {
  // "top" sits directly in the base folder, and P holds only the sub-folder Q, so P is a folder
  // node with no files of its own.
  const int slot = Load(1, "sel",
                        {{"", "top", ".txt", 1, 1000, 1},
                         {"A\\", "a1", ".txt", 2, 1000, 2},
                         {"A\\", "a2", ".txt", 3, 1000, 3},
                         {"A\\B\\", "b", ".txt", 4, 1000, 4},
                         {"P\\Q\\", "q", ".txt", 5, 1000, 5}});
  QTreeWidgetItem* base = RootOf(*collection, slot)->child(0);
  struct Case {
    const char* name;
    QTreeWidgetItem* node;
    QStringList names;
    int level;
    std::string folder;
  } cases[] = {
      {"base folder", base, {U8("top")}, 1, ""},
      {"folder", Child(base, U8("A")), {U8("a1"), U8("a2")}, 2, "A\\"},
      {"sub-folder", Child(Child(base, U8("A")), U8("B")), {U8("b")}, 3, "A\\B\\"},
      {"folder without files", Child(base, U8("P")), {}, 2, "P\\"},
  };
  // Each case checks the file column, the level from GetSelectedFolder (base 1, one more for each
  // folder below it), the path relative to the base with its trailing backslash (empty for the
  // base) and the n/n count label.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(1, c.node);
    EXPECT_EQ(Column(*paneUp, 0), c.names);
    std::string folder;
    EXPECT_EQ(paneUp->GetSelectedFolder(folder), c.level);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(up->lblFileNum->text(), QStringLiteral("%1/%1").arg(c.names.size()));
  }
}

TEST_F(FolderTreeTest, RenameChangesTheRootNodeOnly) {
  const int slot = Load(1, "old", {{"A\\", "a", ".txt", 1, 1000, 1}});
  // With a last argument of 2, the given name is stored and shown on the root. With 1 (below), the
  // stored name is written into the string argument.
  ASSERT_EQ(collection->RenameList(1, nullptr, QtText::FromUserText(U8("新しい")), 2), 0);
  QTreeWidgetItem* root = RootOf(*collection, slot);
  EXPECT_EQ(root->text(0), U8("新しい"));
  // The base node keeps the text it got at load time; only the root takes the new name.
  EXPECT_EQ(root->child(0)->text(0), U8("old"));
  EXPECT_EQ(collection->mylf[slot]->LFName, QtText::FromUserText(U8("新しい")));
  std::string name;
  EXPECT_EQ(collection->RenameList(1, &name, std::string(), 1), 0);
  EXPECT_EQ(name, QtText::FromUserText(U8("新しい")));
  EXPECT_EQ(up->lblListName->text(), U8("リスト名：old"));  // labels follow at the next showing
}

// Upper: A\B\ holds the files the lower list has directly in its base folder.
TEST_F(FolderTreeTest, PartialComparisonFromALevelThreeNodeMarksOnlyFromThere) {
  const int upper = Load(1, "upper",
                         {{"A\\B\\", "f1", ".txt", 10, 1000, 1},
                          {"A\\B\\", "f2", ".txt", 20, 1000, 2},
                          {"A\\", "g", ".txt", 30, 1000, 3},
                          {"C\\", "h", ".txt", 40, 1000, 4}});
  const int lower = Load(2, "lower", {{"", "f1", ".txt", 10, 1000, 1}, {"", "f2", ".txt", 20, 1000, 2}});
  QTreeWidgetItem* base = RootOf(*collection, upper)->child(0);
  QTreeWidgetItem* a = Child(base, U8("A"));
  // The selected nodes set where the comparison starts: A\B in the upper pane and the root in the
  // lower one.
  Click(1, Child(a, U8("B")));
  Click(2, RootOf(*collection, lower));
  ASSERT_EQ(collection->CompareLists(), 0);

  // Only nodes from the start node down get match images. A, the base and C lie outside the
  // compared range and stay plain, while the upper root shows that it was compared.
  EXPECT_EQ(TreeListView::NodeImage(Child(a, U8("B"))), treeimage::kFolderAllMatch);
  EXPECT_EQ(TreeListView::NodeImage(a), treeimage::kFolder);
  EXPECT_EQ(TreeListView::NodeImage(base), treeimage::kFolder);
  EXPECT_EQ(TreeListView::NodeImage(Child(base, U8("C"))), treeimage::kFolder);
  EXPECT_EQ(TreeListView::NodeImage(RootOf(*collection, upper)), treeimage::kRootFileCompared);
  // compareNodeLevel keeps the start node's level, 3 for A\B (base 1, A 2).
  EXPECT_EQ(collection->mylf[upper]->compareNodeLevel, 3);
  // The counts fit matches, files compared and files in the list: 2 of the 2 files under A\B out
  // of the 4 in the upper list, and 2/2/2 for the whole lower list.
  EXPECT_EQ(up->lblCmp->text(), U8("\"lower\"と部分比較；一致数：2/2/4"));
  EXPECT_EQ(down->lblCmp->text(), U8("\"upper\"と全比較；一致数：2/2/2"));
  QTreeWidgetItem* lowerBase = RootOf(*collection, lower)->child(0);
  EXPECT_EQ(TreeListView::NodeImage(lowerBase), treeimage::kFolderAllMatch);
}

TEST_F(FolderTreeTest, MismatchBelowWinsOverMatchesInTheParent) {
  const std::vector<ListRow> same = {{"S\\a\\", "x", ".txt", 1, 1000, 1}, {"S\\c\\", "z", ".txt", 3, 1000, 3}};
  std::vector<ListRow> upperRows = same;
  std::vector<ListRow> lowerRows = same;
  upperRows.push_back({"S\\b\\", "y", ".txt", 2, 1000, 2});
  lowerRows.push_back({"S\\b\\", "y", ".txt", 5, 1000, 2});
  const int upper = Load(1, "u", upperRows);
  Load(2, "l", lowerRows);
  ASSERT_EQ(collection->CompareLists(), 0);
  QTreeWidgetItem* base = RootOf(*collection, upper)->child(0);
  QTreeWidgetItem* s = Child(base, U8("S"));
  EXPECT_EQ(TreeListView::NodeImage(Child(s, U8("a"))), treeimage::kFolderAllMatch);
  EXPECT_EQ(TreeListView::NodeImage(Child(s, U8("b"))), treeimage::kFolderMismatch);
  EXPECT_EQ(TreeListView::NodeImage(Child(s, U8("c"))), treeimage::kFolderAllMatch);
  // A mismatch in b outweighs the matches in a and c, so S and the base above it take the mismatch
  // image.
  EXPECT_EQ(TreeListView::NodeImage(s), treeimage::kFolderMismatch);
  EXPECT_EQ(TreeListView::NodeImage(base), treeimage::kFolderMismatch);
  // Comparing from the roots is a whole comparison.
  EXPECT_EQ(up->lblCmp->text(), U8("\"l\"と全比較；一致数：2/3/3"));
}

TEST_F(FolderTreeTest, DuplicateSearchMarksFoldersAndSurvivesAMove) {
  const int slot = Load(1, "dups",
                        {{"A\\", "same", ".txt", 10, 1000, 1},
                         {"B\\", "same", ".txt", 10, 1000, 1},
                         {"C\\", "alone", ".txt", 20, 1000, 2},
                         {"C\\D\\", "other", ".txt", 30, 1000, 3}});
  // Per its label, this search matches on name, size and CRC. The two "same" rows in A and B are
  // duplicates, while "alone" and "other" are not. The images this search uses end in 3.
  ASSERT_EQ(collection->FindDuplicates(1, 1), 0);
  QTreeWidgetItem* base = RootOf(*collection, slot)->child(0);
  EXPECT_EQ(TreeListView::NodeImage(Child(base, U8("A"))), treeimage::kFolderDup3);
  // C holds "alone" and, through D, "other", and neither has a duplicate. The base holds
  // duplicates below it, so it takes the duplicate image, as does the root.
  EXPECT_EQ(TreeListView::NodeImage(Child(base, U8("C"))), treeimage::kFolderNoDup3);
  EXPECT_EQ(TreeListView::NodeImage(base), treeimage::kFolderDup3);
  EXPECT_EQ(TreeListView::NodeImage(RootOf(*collection, slot)), treeimage::kRootFileDup3);
  // 2/4 reads as two duplicate files among the four in the list.
  EXPECT_EQ(up->lblCmp->text(), U8("重複ﾌｧｲﾙ数(名前+ｻｲｽﾞ+CRC)：2/4"));

  // A size + CRC search redraws with the other images.
  ASSERT_EQ(collection->FindDuplicates(1, 2), 0);
  EXPECT_EQ(TreeListView::NodeImage(Child(base, U8("B"))), treeimage::kFolderDup2);
  // The second search replaces every image, so B's image and C's no-duplicate image now come from
  // the set ending in 2.
  EXPECT_EQ(TreeListView::NodeImage(Child(base, U8("C"))), treeimage::kFolderNoDup2);

  // MoveList(1) moves the list from the upper pane to the lower one. The same root item changes
  // tree, so the images from the last search stay and FindListByNode still finds the slot. The
  // upper pane is left with no current list.
  ASSERT_EQ(collection->MoveList(1), 0);
  EXPECT_EQ(up->treeView->topLevelItemCount(), 0);
  EXPECT_EQ(paneUp->currentLF, nullptr);
  ASSERT_EQ(down->treeView->topLevelItemCount(), 1);
  QTreeWidgetItem* moved = down->treeView->topLevelItem(0);
  EXPECT_EQ(moved, RootOf(*collection, slot));
  EXPECT_EQ(TreeListView::NodeImage(moved), treeimage::kRootFileDup2);
  EXPECT_EQ(TreeListView::NodeImage(Child(moved->child(0), U8("A"))), treeimage::kFolderDup2);
  EXPECT_EQ(paneDown->currentLF, collection->mylf[slot].get());
  EXPECT_EQ(collection->FindListByNode(moved), slot);
}

}  // namespace
