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
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "DisplayMyLF.h"
#include "FolderTreeModel.h"
#include "ListBuilder.h"
#include "ListFormats.h"
#include "MyListFile.h"
#include "PaneControls.h"
#include "PropertyDialogs.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "ReadFolderUnit.h"
#include "StatusPanels.h"
#include "TempTree.h"
#include "TreeListView.h"
#include "UiSeam.h"

// A pane's controls, found below its half by their names, as a user finds
// them on the screen.
struct TestPane : PaneControls {
  explicit TestPane(const TreeListView& pane) {
    const bool up = pane.Id() == PaneId::kUp;
    QWidget* half = pane.Panel();
    const auto find = [&](auto*& field, const char* pattern) {
      QString name = QString::fromLatin1(pattern);
      name.replace(QStringLiteral("%"), up ? QStringLiteral("Up") : QStringLiteral("Down"));
      name.replace(QLatin1Char('#'), up ? QLatin1Char('U') : QLatin1Char('D'));
      field = half->findChild<std::remove_reference_t<decltype(*field)>*>(name);
      if (!field) ADD_FAILURE() << "no control " << name.toStdString();
    };
    panel = half;
    find(treeView, "TreeView#");
    find(listView, "ListView#");
    find(btnLast, "SpeedButton#RR");
    find(btnNext, "SpeedButton#R");
    find(btnPrev, "SpeedButton#L");
    find(btnFirst, "SpeedButton#LL");
    find(btnOpen, "SpeedButton#Open");
    find(btnSave, "SpeedButton#Save");
    find(btnAll, "SpeedButton#All");
    find(btnCompare, "SpeedButton#Cmp");
    find(btnDup3, "SpeedButton#Double3");
    find(btnDup2, "SpeedButton#Double2");
    find(lblFileNum, "Label#FileNum");
    find(lblCmp, "Label#Cmp");
    find(lblListName, "Label#ListName");
    find(lblReadFrom, "Label#ReadFrom");
    find(popupList, "PopupMenu%List");
    find(popupTree, "PopupMenu%Tree");
    find(miCopyRel, "PopupMenu%ListCopyRel");
    find(miCopyAbs, "PopupMenu%ListCopyAbs");
    find(miJumpTo, "PopupMenu%ListJumpTo");
    find(miTreeSave, "PopupMenu%TreeSave");
    find(miProperty, "PopupMenu%Property");
    find(miOpen, "Menu%Open");
    find(miSave, "Menu%Save");
    find(miSaveEx, "Menu%SaveEx");
    find(miDisplayAll, "Menu%DisplayAll");
    find(miFind3, "Menu%Find3");
    find(miFind2, "Menu%Find2");
    find(miMoveTree, "Menu%MoveTree");
  }
};

// What the table shows, read from its model.
inline int RowCount(const TreeListView& pane) {
  return pane.Model()->rowCount();
}
inline QString Cell(const TreeListView& pane, int row, int column) {
  const QAbstractItemModel* model = pane.Model();
  return model->data(model->index(row, column)).toString();
}
inline QStringList Column(const TreeListView& pane, int column) {
  QStringList texts;
  for (int r = 0; r < RowCount(pane); ++r) texts << Cell(pane, r, column);
  return texts;
}
inline QString Caption(const TreeListView& pane, int column) {
  return pane.Model()->headerData(column, Qt::Horizontal).toString();
}
inline int Alignment(const TreeListView& pane, int column) {
  return pane.Model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
}

class DisplayFixture : public ::testing::Test {
 protected:
  ScopedTimeZone zone{"UTC"};
  UiSeam::TestHook seam;
  TempTree files;
  std::unique_ptr<QWidget> host;
  static constexpr PaneId kUp = PaneId::kUp;
  static constexpr PaneId kDown = PaneId::kDown;
  StatusPanels* panels = nullptr;
  std::unique_ptr<TreeListView> paneUp;
  std::unique_ptr<TreeListView> paneDown;
  std::unique_ptr<TestPane> up;
  std::unique_ptr<TestPane> down;
  // What the collection last told the window's menu items, and each time it
  // asked the window to step aside (true) and come back (false).
  DisplayMyLF::MenuStates menuStates;
  std::vector<bool> asides;
  std::unique_ptr<DisplayMyLF> collection;
  // The ends of the collection's long operations, in their order.
  std::vector<OperationResult> ended;
  // How many operations Await has taken the end of.
  size_t awaited = 0;
  std::unique_ptr<PropertyDialogs> properties;
  TFormReadFolder* readFolder = nullptr;
  TFormProperty* property1 = nullptr;
  TFormProperty* property2 = nullptr;

  void SetUp() override {
    host = std::make_unique<QWidget>();
    host->resize(900, 700);
    auto* layout = new QVBoxLayout(host.get());
    auto* bar = new QStatusBar;
    panels = new StatusPanels(bar);
    readFolder = new TFormReadFolder(host.get());
    property1 = new TFormProperty(host.get());
    property2 = new TFormProperty(host.get());
    paneUp = MakePane(kUp);
    paneDown = MakePane(kDown);
    layout->addWidget(bar);
    up = std::make_unique<TestPane>(*paneUp);
    down = std::make_unique<TestPane>(*paneDown);
    collection = std::make_unique<DisplayMyLF>(paneUp.get(), paneDown.get(), panels);
    DisplayMyLF* c = collection.get();
    QObject::connect(c, &DisplayMyLF::menuStatesChanged, [this](const DisplayMyLF::MenuStates& s) { menuStates = s; });
    properties = std::make_unique<PropertyDialogs>(
        property1, property2, [this](PaneId pane, PaneStatistics& out) { collection->Statistics(pane, out); });
    QObject::connect(c, &DisplayMyLF::propertiesShown, [this](PaneId pane) { properties->Show(pane); });
    QObject::connect(c, &DisplayMyLF::propertiesRefreshed, [this] { properties->Refresh(); });
    QObject::connect(c, &DisplayMyLF::progressShown, readFolder, &TFormReadFolder::ShowProgress);
    QObject::connect(c, &DisplayMyLF::progressHidden, readFolder, &QWidget::hide);
    QObject::connect(readFolder, &TFormReadFolder::abortRequested, c, &DisplayMyLF::RequestStop);
    QObject::connect(c, &DisplayMyLF::windowAside, [this](bool aside) { asides.push_back(aside); });
    QObject::connect(c, &DisplayMyLF::done, [this](const OperationResult& result) { ended.push_back(result); });
    host->show();
    QApplication::processEvents();
  }

  void TearDown() override {
    collection.reset();
    paneDown.reset();
    paneUp.reset();
    host.reset();
  }

  std::unique_ptr<TreeListView> MakePane(PaneId id) {
    auto pane = std::make_unique<TreeListView>(id, panels);
    pane->SetPropertyDialogs(property1, property2);
    host->layout()->addWidget(pane->Panel());
    return pane;
  }

  // Internal path of a file below the temporary folder.
  std::string InternalPath(const std::string& rel) const { return CodePage::NativePathToInternal(files.Path(rel)); }

  // Writes rows as a list table named <name>.lft (name UTF-8) and returns its
  // internal path.
  std::string WriteListFile(const std::string& name, const std::vector<ListRow>& rows,
                            Origin state = Origin::kListFile) {
    auto list = ListBuilder(CodePage::NativeToInternal(name)).AddRows(rows).State(state).Build();
    const std::string path = InternalPath(name + ".lft");
    EXPECT_EQ(SaveListFile(*list, files.Path(name + ".lft"), format::kListTable, 1), Rc::kOk);
    return path;
  }

  // The result of the long operation start starts (the test hook waits for
  // its end); its exception is thrown. Operations started meanwhile through
  // Await (from a progress hook) take their own ends.
  Rc Await(const std::function<void()>& start) {
    const size_t before = ended.size();
    const size_t awaitedBefore = awaited;
    start();
    const size_t own = ended.size() - before - (awaited - awaitedBefore);
    ++awaited;
    if (own != 1) {
      ADD_FAILURE() << "the operation ended " << own << " times";
      return Rc::kBadArgument;
    }
    const OperationResult result = ended.back();
    if (result.failure) std::rethrow_exception(result.failure);
    return result.code;
  }
  Rc Open(PaneId panes, const std::string& path, const std::string& name, OpenKind kind) {
    return Await([&] { collection->OpenListFile(panes, path, name, kind); });
  }
  Rc Make(PaneId panes, const std::string& folder, const std::string& name) {
    return Await([&] { collection->MakeListFromFolder(panes, folder, name); });
  }
  Rc Compare() {
    return Await([&] { collection->CompareLists(); });
  }
  Rc Duplicates(PaneId panes, DuplicateSearch search) {
    return Await([&] { collection->FindDuplicates(panes, search); });
  }
  // The list in slot (null for none).
  const MyListFile* Slot(int slot) const { return collection->Lists().List(slot); }
  int SlotCount() const { return collection->Lists().Count(); }

  // Writes and opens a list (name UTF-8) into the pane mask; returns the slot or -1.
  int Load(PaneId panes, const std::string& name, const std::vector<ListRow>& rows) {
    const std::string path = WriteListFile(name, rows);
    const Rc r = Open(panes, path, CodePage::NativeToInternal(name), OpenKind::kListTable);
    EXPECT_EQ(r, Rc::kOk) << name;
    return r == Rc::kOk ? SlotCount() - 1 : -1;
  }

  TreeListView& Pane(PaneId panes) { return panes == kUp ? *paneUp : *paneDown; }
  TestPane& Controls(PaneId panes) { return panes == kUp ? *up : *down; }

  // A node of the pane's tree as its model index.
  QModelIndex Node(PaneId panes, TreeNode node) { return Pane(panes).TreeModel()->IndexOf(node); }
  // A node in whichever pane shows it (keys are unique across panes).
  QModelIndex Index(TreeNode node) {
    const QModelIndex upper = Node(kUp, node);
    return upper.isValid() ? upper : Node(kDown, node);
  }
  QModelIndex Root(int slot) { return Index(Slot(slot)->GetTreeNode(0)); }
  static QModelIndex First(const QModelIndex& node) { return node.model()->index(0, 0, node); }
  // The roots in the pane's tree.
  int RootCount(PaneId panes) { return Pane(panes).TreeModel()->rowCount(); }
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
  void Click(PaneId panes, const QModelIndex& node) {
    Controls(panes).treeView->setCurrentIndex(node);
    collection->ShowSelectedList(panes);
  }
  void Click(PaneId panes, TreeNode node) { Click(panes, Node(panes, node)); }

  // Selects and focuses row r of the pane's table.
  void SelectRow(PaneId panes, int r) {
    const QModelIndex index = Controls(panes).listView->model()->index(r, 0);
    ASSERT_TRUE(index.isValid());
    Controls(panes).listView->selectionModel()->setCurrentIndex(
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
