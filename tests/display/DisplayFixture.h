// The pane controls, two panes and the collection, built the way the main
// window builds them, on real widgets (offscreen). Lists are written as real
// list files into a TempTree and opened through the collection.
#pragma once

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "DisplayMyLF.h"
#include "FolderTreeModel.h"
#include "ListBuilder.h"
#include "ListFormats.h"
#include "MyListFile.h"
#include "PaneControls.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "ReadFolderUnit.h"
#include "StatusPanels.h"
#include "TempTree.h"
#include "TreeListView.h"
#include "UiSeam.h"

// The controls of one pane on real widgets below host, as the main window
// lays them out; the fixture adds the status bar and the property dialogs.
struct TestPane : PaneControls {
  explicit TestPane(QWidget* host) {
    auto* row = new QHBoxLayout;
    treeView = new QTreeView(host);
    listView = new QTreeView(host);
    row->addWidget(treeView);
    row->addWidget(listView, 1);
    static_cast<QVBoxLayout*>(host->layout())->addLayout(row);
    for (QToolButton** b :
         {&btnLast, &btnNext, &btnPrev, &btnFirst, &btnOpen, &btnSave, &btnAll, &btnCompare, &btnDup3, &btnDup2})
      *b = new QToolButton(host);
    for (QLabel** l : {&lblFileNum, &lblCmp, &lblListName, &lblReadFrom}) *l = new QLabel(host);
    popupList = new QMenu(host);
    popupTree = new QMenu(host);
    for (QAction** a : {&miCopyRel, &miCopyAbs, &miJumpTo}) *a = popupList->addAction(QStringLiteral("item"));
    for (QAction** a : {&miProperty, &miTreeSave}) *a = popupTree->addAction(QStringLiteral("item"));
    for (QAction** a : {&miOpen, &miSave, &miSaveEx, &miDisplayAll, &miFind3, &miFind2, &miMoveTree}) {
      *a = new QAction(host);
    }
  }
};

// What the table shows, read from its model.
inline int RowCount(const TreeListView& pane) {
  return pane.listView->model()->rowCount();
}
inline QString Cell(const TreeListView& pane, int row, int column) {
  const QAbstractItemModel* model = pane.listView->model();
  return model->data(model->index(row, column)).toString();
}
inline QStringList Column(const TreeListView& pane, int column) {
  QStringList texts;
  for (int r = 0; r < RowCount(pane); ++r) texts << Cell(pane, r, column);
  return texts;
}
inline QString Caption(const TreeListView& pane, int column) {
  return pane.listView->model()->headerData(column, Qt::Horizontal).toString();
}
inline int Alignment(const TreeListView& pane, int column) {
  return pane.listView->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
         Qt::AlignHorizontal_Mask;
}

class DisplayFixture : public ::testing::Test {
 protected:
  ScopedTimeZone zone{"UTC"};
  UiSeam::TestHook seam;
  TempTree files;
  std::unique_ptr<QWidget> host;
  StatusPanels* panels = nullptr;
  QAction* compareItem = nullptr;
  std::unique_ptr<TestPane> up;
  std::unique_ptr<TestPane> down;
  std::unique_ptr<TreeListView> paneUp;
  std::unique_ptr<TreeListView> paneDown;
  std::unique_ptr<DisplayMyLF> collection;
  TFormReadFolder* readFolder = nullptr;
  TFormProperty* property1 = nullptr;
  TFormProperty* property2 = nullptr;

  void SetUp() override {
    host = std::make_unique<QWidget>();
    host->resize(900, 700);
    auto* layout = new QVBoxLayout(host.get());
    up = std::make_unique<TestPane>(host.get());
    down = std::make_unique<TestPane>(host.get());
    auto* bar = new QStatusBar(host.get());
    layout->addWidget(bar);
    panels = new StatusPanels(bar);
    compareItem = new QAction(host.get());
    readFolder = new TFormReadFolder(host.get());
    property1 = new TFormProperty(host.get());
    property2 = new TFormProperty(host.get());
    paneUp = MakePane(*up);
    paneDown = MakePane(*down);
    collection = std::make_unique<DisplayMyLF>(paneUp.get(), paneDown.get(), compareItem, panels);
    collection->BindDialogs(host.get(), readFolder, property1, property2);
    host->show();
    QApplication::processEvents();
  }

  void TearDown() override {
    collection.reset();
    paneDown.reset();
    paneUp.reset();
    host.reset();
  }

  std::unique_ptr<TreeListView> MakePane(const TestPane& widgets) {
    PaneControls controls = widgets;
    controls.statusBar = panels;
    controls.property1 = property1;
    controls.property2 = property2;
    return std::make_unique<TreeListView>(controls);
  }

  // Internal path of a file below the temporary folder.
  std::string InternalPath(const std::string& rel) const { return CodePage::NativePathToInternal(files.Path(rel)); }

  // Writes rows as a list table named <name>.lft (name UTF-8) and returns its
  // internal path.
  std::string WriteListFile(const std::string& name, const std::vector<ListRow>& rows,
                            Origin state = Origin::kListFile) {
    auto list = ListBuilder(CodePage::NativeToInternal(name)).AddRows(rows).State(state).Build();
    const std::string path = InternalPath(name + ".lft");
    EXPECT_EQ(SaveListFile(*list, path, format::kListTable, 1), Rc::kOk);
    return path;
  }

  // Writes and opens a list (name UTF-8) into the pane mask; returns the slot or -1.
  int Load(int panes, const std::string& name, const std::vector<ListRow>& rows) {
    const std::string path = WriteListFile(name, rows);
    const Rc r = collection->OpenListFile(panes, path, CodePage::NativeToInternal(name), openkind::kListTable);
    EXPECT_EQ(r, Rc::kOk) << name;
    return r == Rc::kOk ? collection->lfNowN - 1 : -1;
  }

  TreeListView& Pane(int panes) { return panes == 1 ? *paneUp : *paneDown; }
  TestPane& Controls(int panes) { return panes == 1 ? *up : *down; }

  // A node of the pane's tree as its model index.
  QModelIndex Node(int panes, TreeNode node) { return Pane(panes).TreeModel()->IndexOf(node); }
  // A node in whichever pane shows it (keys are unique across panes).
  QModelIndex Index(TreeNode node) {
    const QModelIndex upper = Node(1, node);
    return upper.isValid() ? upper : Node(2, node);
  }
  QModelIndex Root(int slot) { return Index(collection->mylf[slot]->GetTreeNode(0)); }
  static QModelIndex First(const QModelIndex& node) { return node.model()->index(0, 0, node); }
  // The roots in the pane's tree.
  int RootCount(int panes) { return Pane(panes).TreeModel()->rowCount(); }
  // The node reached from a list's root by child texts (display texts).
  static QModelIndex Child(const QModelIndex& node, const QString& text) {
    const QAbstractItemModel* model = node.model();
    for (int i = 0; model && i < model->rowCount(node); ++i) {
      if (model->index(i, 0, node).data().toString() == text) return model->index(i, 0, node);
    }
    return {};
  }
  static QStringList ChildTexts(const QModelIndex& node) {
    QStringList texts;
    const QAbstractItemModel* model = node.model();
    for (int i = 0; model && i < model->rowCount(node); ++i) texts << model->index(i, 0, node).data().toString();
    return texts;
  }
  // The normal image index of a node, -1 for none.
  static int Image(const QModelIndex& node) {
    return node.isValid() ? node.data(FolderTreeModel::kImageRole).toInt() : -1;
  }

  // Selects node in the pane's tree and shows its files, as a click does.
  void Click(int panes, const QModelIndex& node) {
    Pane(panes).treeView->setCurrentIndex(node);
    collection->ShowSelectedList(panes);
  }
  void Click(int panes, TreeNode node) { Click(panes, Node(panes, node)); }

  // Selects and focuses row r of the pane's table.
  void SelectRow(int panes, int r) {
    const QModelIndex index = Pane(panes).listView->model()->index(r, 0);
    ASSERT_TRUE(index.isValid());
    Pane(panes).listView->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  static QString U8(const char* text) { return QString::fromUtf8(text); }
};

// n files "f0000" .. in folder, sizes 1.., one CRC each.
inline std::vector<ListRow> ManyFiles(const std::string& folder, int n, int firstSize = 1) {
  std::vector<ListRow> rows;
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%04d", i);
    rows.push_back({folder, name, ".txt", firstSize + i, 1000000000 + i, static_cast<uint16_t>(i)});
  }
  return rows;
}
