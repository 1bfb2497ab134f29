// The pane's folder tree: the common-prefix walk, node texts, the range a
// selected node shows, renaming, moving and the images after a comparison or
// a duplicate search.
#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <map>
#include <set>

#include "DisplayFixture.h"
#include "TreeImages.h"

namespace {

using FolderTreeModelTest = DisplayFixture;

// The tree is built from rows in folder order. After A\C\, the walk goes back up to the common
// folder (the base) before it adds D, so A's children are B and C and D is a sibling of A.
TEST_F(FolderTreeModelTest, WalkUpToTheCommonFolderBeforeAddingTheNextOne) {
  const int slot = Load(kUp, "walk",
                        {{"A\\", "a", ".txt", 1, 1000, 1},
                         {"A\\B\\", "b", ".txt", 2, 1000, 2},
                         {"A\\C\\", "c", ".txt", 3, 1000, 3},
                         {"D\\", "d", ".txt", 4, 1000, 4}});
  const QModelIndex root = Root(slot);
  ASSERT_TRUE(root.isValid());
  EXPECT_EQ(root.data().toString(), U8("walk"));
  EXPECT_EQ(up->treeView->currentIndex(), root);  // the new list's root is selected
  const QModelIndex base = First(root);
  // The root has one child, the base node, and it carries the list's name too.
  EXPECT_EQ(ChildTexts(root), QStringList{U8("walk")});
  EXPECT_EQ(ChildTexts(base), (QStringList{U8("A"), U8("D")}));
  EXPECT_EQ(ChildTexts(Child(base, U8("A"))), (QStringList{U8("B"), U8("C")}));
  EXPECT_TRUE(ChildTexts(Child(base, U8("D"))).isEmpty());
  // Every folder id names its node.
  const MyListFile& list = *Slot(slot);
  EXPECT_EQ(list.maxTreeNode, 5);
  // Folder id 1 is A, the first folder in row order, because the list has no rows in the base
  // folder itself.
  EXPECT_EQ(Index(list.GetTreeNode(1)), Child(base, U8("A")));
  EXPECT_EQ(Index(list.GetTreeNode(4)), Child(base, U8("D")));
  EXPECT_EQ(Image(root), treeimage::kRootFile);
  EXPECT_EQ(Image(base), treeimage::kFolder);
}

// Both trees stay sound models through what a session does to them, and a
// node held across the removal of another list still names the same folder.
TEST_F(FolderTreeModelTest, TreesStayConsistentModelsThroughLoadCompareMoveAndDelete) {
  using Tester = QAbstractItemModelTester;
  // Both testers stop the test at the first inconsistency in either model, through every step
  // below.
  const Tester upperTester(up->treeView->model(), Tester::FailureReportingMode::Fatal);
  const Tester lowerTester(down->treeView->model(), Tester::FailureReportingMode::Fatal);
  const std::vector<ListRow> rows = {{"A\\", "a", ".txt", 1, 1000, 1},
                                     {"A\\B\\", "b", ".txt", 2, 1000, 2},
                                     {"C\\D\\", "d", ".txt", 3, 1000, 3},
                                     {"C\\D\\", "e", ".txt", 3, 1000, 3}};
  const int one = Load(kUp, "one", rows);
  const int two = Load(kUp, "two", rows);
  Load(kDown, "three", rows);
  // The persistent index to B in list two is held across the deletion of list one.
  const QPersistentModelIndex held(Child(Child(First(Root(two)), U8("A")), U8("B")));
  ASSERT_EQ(Compare(), Rc::kOk);
  ASSERT_EQ(Duplicates(kDown, DuplicateSearch::kSizeCrc), Rc::kOk);
  // The rename acts on the shown list, which is "two", the last one loaded.
  ASSERT_EQ(collection->RenameList(kUp, "renamed"), Rc::kOk);

  // Selecting list one's root makes it the list to delete.
  Click(kUp, Root(one));
  ASSERT_EQ(collection->DeleteList(kUp), Rc::kOk);
  ASSERT_EQ(RootCount(kUp), 1);
  ASSERT_TRUE(held.isValid());
  EXPECT_EQ(held.data().toString(), U8("B"));
  // Three parents up from B is the upper tree's only root left, the renamed list.
  EXPECT_EQ(held.parent().parent().parent(), up->treeView->model()->index(0, 0));
  EXPECT_EQ(up->treeView->model()->index(0, 0).data().toString(), U8("renamed"));

  // A node inside the renamed list is selected, so the move takes that list.
  Click(kUp, QModelIndex(held));
  ASSERT_EQ(collection->MoveList(kUp), Rc::kOk);
  // The held index becomes invalid once its list leaves the upper tree.
  EXPECT_FALSE(held.isValid());
  EXPECT_EQ(RootCount(kUp), 0);
  ASSERT_EQ(RootCount(kDown), 2);
  // The moved list is added after "three", as the lower tree's second root.
  const QModelIndex moved = down->treeView->model()->index(1, 0);
  EXPECT_EQ(ChildTexts(First(moved)), (QStringList{U8("A"), U8("C")}));
  // The moved root keeps the compared image.
  EXPECT_EQ(Image(moved), treeimage::kRootFileCompared);
  Click(kDown, moved);
  ASSERT_EQ(collection->DeleteList(kDown), Rc::kOk);
  EXPECT_EQ(RootCount(kDown), 1);
}

TEST_F(FolderTreeModelTest, FilesOnlyInTheBaseFolderGiveTwoNodes) {
  const int slot = Load(kUp, "flat", {{"", "a", ".txt", 1, 1000, 1}, {"", "b", "", 2, 1000, 2}});
  const QModelIndex root = Root(slot);
  ASSERT_EQ(root.model()->rowCount(root), 1);
  EXPECT_EQ(root.model()->rowCount(First(root)), 0);
  // With files only in the base folder, folder id 1 is the base node.
  EXPECT_EQ(Index(Slot(slot)->GetTreeNode(1)), First(root));
  // The root shows nothing, the base-folder node its files.
  EXPECT_EQ(up->lblFileNum->text(), U8("0/0"));
  Click(kUp, First(root));
  EXPECT_EQ(up->lblFileNum->text(), U8("2/2"));
  EXPECT_EQ(Column(*paneUp, 0), (QStringList{U8("a"), U8("b")}));
}

TEST_F(FolderTreeModelTest, DoubleByteNamesWithABackslashSecondByteStayWhole) {
  // 表 is 0x95 0x5C and ソ is 0x83 0x5C in the internal code page.
  const std::string hyo = "\x95\x5C";
  const std::string so = "\x83\x5C";
  const int slot = Load(kUp, "dbcs",
                        {{hyo + "\\", "a", ".txt", 1, 1000, 1},
                         {hyo + "\\" + so + "\\", "b", ".txt", 2, 1000, 2},
                         {hyo + "X\\", "c", ".txt", 3, 1000, 3},
                         {so + "\\", "d", ".txt", 4, 1000, 4}});
  const QModelIndex base = First(Root(slot));
  // The node is looked up by its text shown in UTF-8.
  const QModelIndex table = Child(base, U8("表"));
  ASSERT_TRUE(table.isValid());
  // Folder order compares a double-byte character as one unit: ソ (0x835C) first.
  EXPECT_EQ(ChildTexts(base), (QStringList{U8("ソ"), U8("表X"), U8("表")}));
  EXPECT_EQ(ChildTexts(table), QStringList{U8("ソ")});

  // The selected folder path is internal, with the trailing backslash.
  Click(kUp, Child(table, U8("ソ")));
  std::string path;
  // The folder is at level 3: base 1, 表 2, ソ 3.
  EXPECT_EQ(paneUp->GetSelectedFolder(path), 3);
  // The path keeps each 0x5C second byte, and each is followed by the real backslash separator.
  EXPECT_EQ(path, hyo + "\\" + so + "\\");
  EXPECT_EQ(Column(*paneUp, 0), QStringList{U8("b")});
}

TEST_F(FolderTreeModelTest, FoldersDifferingInCaseAreTwoNodesEachWithItsOwnFiles) {
  // In folder order Dir\ and dir\ both come before Dir\sub\: the walk finds
  // the node of Dir again instead of making a second one.
  const int slot = Load(kUp, "case",
                        {{"Dir\\", "a", "", 1, 1000, 1},
                         {"dir\\", "b", "", 2, 1000, 2},
                         {"Dir\\sub\\", "c", "", 3, 1000, 3},
                         {"dir\\sub\\", "d", "", 4, 1000, 4},
                         {"A\\x\\", "e", "", 5, 1000, 5},
                         {"a\\y\\", "f", "", 6, 1000, 6}});
  const QModelIndex base = First(Root(slot));
  // Names that differ only in case sit side by side, the upper-case one first.
  EXPECT_EQ(ChildTexts(base), (QStringList{U8("A"), U8("a"), U8("Dir"), U8("dir")}));
  const QModelIndex upper = Child(base, U8("Dir"));
  // The lower-case node is taken by its row, not looked up by its text.
  const QModelIndex lower = base.model()->index(3, 0, base);
  ASSERT_EQ(lower.data().toString(), U8("dir"));
  EXPECT_EQ(ChildTexts(upper), QStringList{U8("sub")});
  EXPECT_EQ(ChildTexts(lower), QStringList{U8("sub")});
  struct Case {
    const char* name;
    QModelIndex node;
    QStringList names;
  } cases[] = {
      {"Dir", upper, {U8("a")}},
      {"dir", lower, {U8("b")}},
      {"Dir\\sub", First(upper), {U8("c")}},
      {"dir\\sub", First(lower), {U8("d")}},
  };
  // Clicking each node shows only that node's own file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(kUp, c.node);
    EXPECT_EQ(Column(*paneUp, 0), c.names);
  }
}

TEST_F(FolderTreeModelTest, SelectedNodeChoosesTheFilesShown) {
  const int slot = Load(kUp, "sel",
                        {{"", "top", ".txt", 1, 1000, 1},
                         {"A\\", "a1", ".txt", 2, 1000, 2},
                         {"A\\", "a2", ".txt", 3, 1000, 3},
                         {"A\\B\\", "b", ".txt", 4, 1000, 4},
                         {"P\\Q\\", "q", ".txt", 5, 1000, 5}});
  const QModelIndex base = First(Root(slot));
  // Each case gives the node to click, the names it shows, and the level and folder path that
  // GetSelectedFolder returns.
  struct Case {
    const char* name;
    QModelIndex node;
    QStringList names;
    int level;
    std::string folder;
  } cases[] = {
      {"base folder", base, {U8("top")}, 1, ""},
      {"folder", Child(base, U8("A")), {U8("a1"), U8("a2")}, 2, "A\\"},
      {"sub-folder", Child(Child(base, U8("A")), U8("B")), {U8("b")}, 3, "A\\B\\"},
      {"folder without files", Child(base, U8("P")), {}, 2, "P\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(kUp, c.node);
    EXPECT_EQ(Column(*paneUp, 0), c.names);
    std::string folder;
    EXPECT_EQ(paneUp->GetSelectedFolder(folder), c.level);
    EXPECT_EQ(folder, c.folder);
    // The file count label shows the number of names shown, twice.
    EXPECT_EQ(up->lblFileNum->text(), QStringLiteral("%1/%1").arg(c.names.size()));
  }
}

TEST_F(FolderTreeModelTest, RenameChangesTheRootNodeOnly) {
  const int slot = Load(kUp, "old", {{"A\\", "a", ".txt", 1, 1000, 1}});
  // The typed name is turned into the internal code page, as the list name is stored.
  ASSERT_EQ(collection->RenameList(kUp, QtText::FromUserText(U8("新しい"))), Rc::kOk);
  const QModelIndex root = Root(slot);
  EXPECT_EQ(root.data().toString(), U8("新しい"));
  // Only the root takes the new name. The base node keeps the old one.
  EXPECT_EQ(First(root).data().toString(), U8("old"));
  EXPECT_EQ(Slot(slot)->LFName, QtText::FromUserText(U8("新しい")));
  std::string name;
  EXPECT_EQ(collection->CurrentListName(kUp, name), Rc::kOk);
  EXPECT_EQ(name, QtText::FromUserText(U8("新しい")));
  EXPECT_EQ(up->lblListName->text(), U8("リスト名：old"));  // labels follow at the next showing
}

// Upper: A\B\ holds the files the lower list has directly in its base folder.
TEST_F(FolderTreeModelTest, PartialComparisonFromALevelThreeNodeMarksOnlyFromThere) {
  const int upper = Load(kUp, "upper",
                         {{"A\\B\\", "f1", ".txt", 10, 1000, 1},
                          {"A\\B\\", "f2", ".txt", 20, 1000, 2},
                          {"A\\", "g", ".txt", 30, 1000, 3},
                          {"C\\", "h", ".txt", 40, 1000, 4}});
  const int lower = Load(kDown, "lower", {{"", "f1", ".txt", 10, 1000, 1}, {"", "f2", ".txt", 20, 1000, 2}});
  const QModelIndex base = First(Root(upper));
  const QModelIndex a = Child(base, U8("A"));
  // Selecting A\B in the upper tree and the lower list's root makes the comparison start from a
  // level-3 node.
  Click(kUp, Child(a, U8("B")));
  Click(kDown, Root(lower));
  ASSERT_EQ(Compare(), Rc::kOk);

  // Only the compared node B gets the match image. Its ancestors and C keep the plain folder
  // image.
  EXPECT_EQ(Image(Child(a, U8("B"))), treeimage::kFolderAllMatch);
  EXPECT_EQ(Image(a), treeimage::kFolder);
  EXPECT_EQ(Image(base), treeimage::kFolder);
  EXPECT_EQ(Image(Child(base, U8("C"))), treeimage::kFolder);
  EXPECT_EQ(Image(Root(upper)), treeimage::kRootFileCompared);
  EXPECT_EQ(Slot(upper)->compareNodeLevel, 3);
  // The upper label's last number is its four files, the lower label's is its two.
  EXPECT_EQ(up->lblCmp->text(), U8("\"lower\"と部分比較；一致数：2/2/4"));
  EXPECT_EQ(down->lblCmp->text(), U8("\"upper\"と全比較；一致数：2/2/2"));
  const QModelIndex lowerBase = First(Root(lower));
  EXPECT_EQ(Image(lowerBase), treeimage::kFolderAllMatch);
}

TEST_F(FolderTreeModelTest, MismatchBelowWinsOverMatchesInTheParent) {
  const std::vector<ListRow> same = {{"S\\a\\", "x", ".txt", 1, 1000, 1}, {"S\\c\\", "z", ".txt", 3, 1000, 3}};
  std::vector<ListRow> upperRows = same;
  std::vector<ListRow> lowerRows = same;
  upperRows.push_back({"S\\b\\", "y", ".txt", 2, 1000, 2});
  // Only y differs between the lists, with size 2 in the upper list and 5 in the lower.
  lowerRows.push_back({"S\\b\\", "y", ".txt", 5, 1000, 2});
  const int upper = Load(kUp, "u", upperRows);
  Load(kDown, "l", lowerRows);
  ASSERT_EQ(Compare(), Rc::kOk);
  const QModelIndex base = First(Root(upper));
  const QModelIndex s = Child(base, U8("S"));
  EXPECT_EQ(Image(Child(s, U8("a"))), treeimage::kFolderAllMatch);
  EXPECT_EQ(Image(Child(s, U8("b"))), treeimage::kFolderMismatch);
  EXPECT_EQ(Image(Child(s, U8("c"))), treeimage::kFolderAllMatch);
  // The mismatch below b carries up through S to the base, even though a and c match.
  EXPECT_EQ(Image(s), treeimage::kFolderMismatch);
  EXPECT_EQ(Image(base), treeimage::kFolderMismatch);
  // Comparing from the roots is a whole comparison.
  EXPECT_EQ(up->lblCmp->text(), U8("\"l\"と全比較；一致数：2/3/3"));
}

// Marking sends one dataChanged per parent, over its changed rows, and
// leaves no changed node unannounced, so views redraw every image.
TEST_F(FolderTreeModelTest, ChangedImagesAreAnnouncedOncePerParent) {
  // The two "same" files match in every field, so the search makes them duplicates. "alone" and
  // "other" are unique.
  const int slot = Load(kUp, "marks",
                        {{"A\\X\\", "same", ".txt", 10, 1000, 1},
                         {"A\\Y\\", "alone", ".txt", 20, 1000, 2},
                         {"B\\", "same", ".txt", 10, 1000, 1},
                         {"C\\", "other", ".txt", 30, 1000, 3}});
  const QAbstractItemModel* model = up->treeView->model();
  // An iterative walk over the whole tree maps each node's internalId to its image.
  const auto images = [&] {
    std::map<quintptr, int> all;
    std::vector<QModelIndex> todo{Root(slot)};
    while (!todo.empty()) {
      const QModelIndex node = todo.back();
      todo.pop_back();
      all[node.internalId()] = Image(node);
      for (int row = 0; row < model->rowCount(node); ++row) todo.push_back(model->index(row, 0, node));
    }
    return all;
  };
  const std::map<quintptr, int> before = images();
  // The spy is attached before the search, so it catches every announcement the search makes.
  QSignalSpy spy(model, &QAbstractItemModel::dataChanged);
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kSizeCrc), Rc::kOk);
  const std::map<quintptr, int> after = images();

  std::set<quintptr> parents;
  std::set<quintptr> announced;
  for (const QList<QVariant>& signal : spy) {
    const auto first = signal[0].value<QModelIndex>();
    const auto last = signal[1].value<QModelIndex>();
    // Each signal covers a range of siblings under one parent.
    ASSERT_EQ(first.parent(), last.parent());
    // A second signal for the same parent fails the insert.
    EXPECT_TRUE(parents.insert(first.parent().internalId()).second) << "one signal per parent";
    // Every row from first to last counts as announced.
    for (int row = first.row(); row <= last.row(); ++row) announced.insert(first.siblingAtRow(row).internalId());
  }
  int changed = 0;
  for (const auto& [node, image] : after) {
    // Nodes whose image did not change need no announcement.
    if (before.at(node) == image) continue;
    ++changed;
    EXPECT_TRUE(announced.count(node)) << "node " << node << " changed unannounced";
  }
  EXPECT_EQ(changed, 7);      // root, base, A, X, Y, B, C
  EXPECT_EQ(spy.count(), 4);  // below nothing, the root, the base and A
}

TEST_F(FolderTreeModelTest, DuplicateSearchMarksFoldersAndSurvivesAMove) {
  const int slot = Load(kUp, "dups",
                        {{"A\\", "same", ".txt", 10, 1000, 1},
                         {"B\\", "same", ".txt", 10, 1000, 1},
                         {"C\\", "alone", ".txt", 20, 1000, 2},
                         {"C\\D\\", "other", ".txt", 30, 1000, 3}});
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kNameSizeCrc), Rc::kOk);
  const QModelIndex base = First(Root(slot));
  // A and B hold the duplicated file. C holds only unique files, so it gets the no-duplicate
  // image.
  EXPECT_EQ(Image(Child(base, U8("A"))), treeimage::kFolderDup3);
  EXPECT_EQ(Image(Child(base, U8("C"))), treeimage::kFolderNoDup3);
  EXPECT_EQ(Image(base), treeimage::kFolderDup3);
  EXPECT_EQ(Image(Root(slot)), treeimage::kRootFileDup3);
  // 2 of the 4 files are duplicates by name, size and CRC.
  EXPECT_EQ(up->lblCmp->text(), U8("重複ﾌｧｲﾙ数(名前+ｻｲｽﾞ+CRC)：2/4"));

  // A size + CRC search redraws with the other images.
  ASSERT_EQ(Duplicates(kUp, DuplicateSearch::kSizeCrc), Rc::kOk);
  // After the second search the images are those of the size + CRC search.
  EXPECT_EQ(Image(Child(base, U8("B"))), treeimage::kFolderDup2);
  EXPECT_EQ(Image(Child(base, U8("C"))), treeimage::kFolderNoDup2);

  // The move takes the upper pane's only list and leaves that pane with no current list.
  ASSERT_EQ(collection->MoveList(kUp), Rc::kOk);
  EXPECT_EQ(RootCount(kUp), 0);
  EXPECT_EQ(paneUp->currentLF, nullptr);
  ASSERT_EQ(RootCount(kDown), 1);
  const QModelIndex moved = down->treeView->model()->index(0, 0);
  // Root(slot) finds the list's root by its slot, whichever pane holds it.
  EXPECT_EQ(moved, Root(slot));
  EXPECT_EQ(Image(moved), treeimage::kRootFileDup2);
  EXPECT_EQ(Image(Child(First(moved), U8("A"))), treeimage::kFolderDup2);
  // The lower pane shows the moved list, and its images came with it.
  EXPECT_EQ(paneDown->currentLF, Slot(slot));
  EXPECT_EQ(collection->Lists().FindListByNode(FolderTreeModel::NodeOf(moved)), slot);
}

}  // namespace
