// The pane controls, two panes and the collection, built the way the main
// window builds them, on real widgets (offscreen). Lists are written as real
// list files into a TempTree and opened through the collection.
#pragma once

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "DisplayMyLF.h"
#include "ListBuilder.h"
#include "ListFormats.h"
#include "MyListFile.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "ReadFolderUnit.h"
#include "StatusPanels.h"
#include "TempTree.h"
#include "TreeListView.h"
#include "UiSeam.h"

struct PaneControls {
  QTreeWidget* tree;
  QTreeWidget* list;
  QToolButton* last;
  QToolButton* next;
  QToolButton* prev;
  QToolButton* first;
  QToolButton* open;
  QToolButton* save;
  QToolButton* all;
  QToolButton* cmp;
  QToolButton* dup3;
  QToolButton* dup2;
  QLabel* fileNum;
  QLabel* cmpLabel;
  QLabel* listName;
  QLabel* readFrom;
  QMenu* popupList;
  QMenu* popupTree;
  QAction* copyRel;
  QAction* copyAbs;
  QAction* jumpTo;
  QAction* treeSave;
  QAction* property;
  QAction* miOpen;
  QAction* miSave;
  QAction* miSaveEx;
  QAction* miDisplayAll;
  QAction* miFind3;
  QAction* miFind2;
  QAction* miMoveTree;

  explicit PaneControls(QWidget* host) {
    auto* row = new QHBoxLayout;
    tree = new QTreeWidget(host);
    list = new QTreeWidget(host);
    row->addWidget(tree);
    row->addWidget(list, 1);
    static_cast<QVBoxLayout*>(host->layout())->addLayout(row);
    for (QToolButton** b : {&last, &next, &prev, &first, &open, &save, &all, &cmp, &dup3, &dup2})
      *b = new QToolButton(host);
    for (QLabel** l : {&fileNum, &cmpLabel, &listName, &readFrom}) *l = new QLabel(host);
    popupList = new QMenu(host);
    popupTree = new QMenu(host);
    for (QAction** a : {&copyRel, &copyAbs, &jumpTo}) *a = popupList->addAction(QStringLiteral("item"));
    for (QAction** a : {&property, &treeSave}) *a = popupTree->addAction(QStringLiteral("item"));
    for (QAction** a : {&miOpen, &miSave, &miSaveEx, &miDisplayAll, &miFind3, &miFind2, &miMoveTree}) {
      *a = new QAction(host);
    }
  }
};

class DisplayFixture : public ::testing::Test {
 protected:
  ScopedTimeZone zone{"UTC"};
  UiSeam::TestHook seam;
  TempTree files;
  std::unique_ptr<QWidget> host;
  StatusPanels* panels = nullptr;
  QAction* compareItem = nullptr;
  std::unique_ptr<PaneControls> up;
  std::unique_ptr<PaneControls> down;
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
    up = std::make_unique<PaneControls>(host.get());
    down = std::make_unique<PaneControls>(host.get());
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

  std::unique_ptr<TreeListView> MakePane(PaneControls& c) {
    auto pane = std::make_unique<TreeListView>(c.tree, c.list, c.last, c.next, c.prev, c.first, c.open, c.save, c.all,
                                               c.cmp, c.dup3, c.dup2, c.fileNum, c.cmpLabel, c.listName, c.readFrom);
    pane->Bind(c.popupList, c.popupTree, c.copyRel, c.copyAbs, c.jumpTo, c.treeSave, c.property, c.miOpen, c.miSave,
               c.miSaveEx, c.miDisplayAll, c.miFind3, c.miFind2, c.miMoveTree, panels, property1, property2);
    return pane;
  }

  // Internal path of a file below the temporary folder.
  std::string InternalPath(const std::string& rel) const { return CodePage::NativePathToInternal(files.Path(rel)); }

  // Writes rows as a list table named <name>.lft (name UTF-8) and returns its
  // internal path.
  std::string WriteListFile(const std::string& name, const std::vector<ListRow>& rows, int8_t state = 1) {
    auto list = ListBuilder(CodePage::NativeToInternal(name)).AddRows(rows).State(state).Build();
    const std::string path = InternalPath(name + ".lft");
    EXPECT_EQ(SaveListFile(*list, path, format::kListTable, 1), 0);
    return path;
  }

  // Writes and opens a list (name UTF-8) into the pane mask; returns the slot or -1.
  int Load(int panes, const std::string& name, const std::vector<ListRow>& rows) {
    const std::string path = WriteListFile(name, rows);
    const int r = collection->OpenListFile(panes, path, CodePage::NativeToInternal(name), openkind::kListTable);
    EXPECT_EQ(r, 0) << name;
    return r == 0 ? collection->lfNowN - 1 : -1;
  }

  TreeListView& Pane(int panes) { return panes == 1 ? *paneUp : *paneDown; }
  PaneControls& Controls(int panes) { return panes == 1 ? *up : *down; }

  // The node reached from a list's root by child texts (display texts).
  static QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; node && i < node->childCount(); ++i) {
      if (node->child(i)->text(0) == text) return node->child(i);
    }
    return nullptr;
  }
  static QStringList ChildTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i) texts << node->child(i)->text(0);
    return texts;
  }

  // Selects node in the pane's tree and shows its files, as a click does.
  void Click(int panes, QTreeWidgetItem* node) {
    Pane(panes).treeView->setCurrentItem(node);
    collection->ShowSelectedList(panes);
  }

  // Selects and focuses row r of the pane's table.
  void SelectRow(int panes, int r) {
    QTreeWidgetItem* row = Pane(panes).listView->topLevelItem(r);
    ASSERT_NE(row, nullptr);
    Pane(panes).listView->setCurrentItem(row);
    row->setSelected(true);
  }

  static QString Cell(const TreeListView& pane, int row, int column) {
    const QTreeWidgetItem* item = pane.listView->topLevelItem(row);
    return item ? item->text(column) : QString();
  }
  static QStringList Column(const TreeListView& pane, int column) {
    QStringList texts;
    for (int r = 0; r < pane.listView->topLevelItemCount(); ++r) texts << pane.listView->topLevelItem(r)->text(column);
    return texts;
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
