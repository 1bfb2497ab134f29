// The real main window with all its dialogs, offscreen, for end-to-end
// flows. Every message box and modal dialog goes through the seam's test
// hook: messages are recorded, questions answered from a queue, and modal
// dialogs (open dialog, name dialog) answered by scripted steps.
#pragma once

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppForms.h"
#include "DisplayMyLF.h"
#include "FolderTreeModel.h"
#include "MainUnit.h"
#include "MyListFile.h"
#include "OpenUnit.h"
#include "QtText.h"
#include "QueryNameUnit.h"
#include "Quorv.h"
#include "StatusPanels.h"
#include "TempTree.h"
#include "TreeListView.h"
#include "UiSeam.h"

inline QString U8(const char* text) {
  return QString::fromUtf8(text);
}
inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

class AppFixture : public ::testing::Test {
 protected:
  using Modal = std::function<int(QDialog*)>;

  void SetUp() override {
    char buffer[4096];
    savedCwd_ = getcwd(buffer, sizeof buffer) ? buffer : "/";
    // The program keeps its start directory current; give it one of its own.
    home = work.CreateDir("home");
    EXPECT_EQ(chdir(home.c_str()), 0);
    Start({});
  }

  void TearDown() override {
    main.reset();
    hook.reset();
    EXPECT_EQ(chdir(savedCwd_.c_str()), 0);
  }

  // (Re)creates every form with these command-line parameters and shows the
  // main window, as the program starts.
  void Start(std::vector<std::string> parameters) {
    main.reset();
    hook.reset();  // hooks nest: the old one goes before the new one comes
    hook = std::make_unique<UiSeam::TestHook>();
    hook->onModal = [this](QDialog* dialog) {
      if (modals.empty()) return static_cast<int>(QDialog::Rejected);
      Modal next = std::move(modals.front());
      modals.pop_front();
      return next(dialog);
    };
    main = CreateForms(std::move(parameters));
    main->show();
    QApplication::processEvents();
  }

  static constexpr PaneId kUp = PaneId::kUp;
  static constexpr PaneId kDown = PaneId::kDown;

  Quorv& q() { return *main->Controller(); }
  DisplayMyLF& lists() { return *main->Collection(); }
  TreeListView& pane(PaneId p) { return *main->Pane(p); }
  // A control of the window by its name; the test fails without it.
  template <typename T>
  T* Ui(const char* name) const {
    T* found = main->findChild<T*>(QString::fromLatin1(name));
    if (!found) ADD_FAILURE() << "no control " << name;
    return found;
  }
  QTreeView* tree(PaneId p) { return Ui<QTreeView>(p == kUp ? "TreeViewU" : "TreeViewD"); }
  QTreeView* table(PaneId p) { return Ui<QTreeView>(p == kUp ? "ListViewU" : "ListViewD"); }
  const MyListFile* slot(int i) { return lists().Lists().List(i); }
  QStringList& messages() { return hook->messages; }

  // --- scripted answers of the open dialog and the name dialog ----------------------
  void ChooseFolder(const std::string& folder) {
    modals.push_back([folder](QDialog* dialog) {
      auto* open = qobject_cast<TFormOpen*>(dialog);
      EXPECT_NE(open, nullptr);
      EXPECT_TRUE(open->SetDirectory(QString::fromStdString(folder)));
      return TFormOpen::ResultFolder;
    });
  }
  void ChooseFiles(const std::string& folder, const QStringList& names, std::function<void()> before = nullptr) {
    modals.push_back([folder, names, before](QDialog* dialog) {
      auto* open = qobject_cast<TFormOpen*>(dialog);
      EXPECT_NE(open, nullptr);
      EXPECT_TRUE(open->SetDirectory(QString::fromStdString(folder)));
      open->FileListBox->clearSelection();
      for (int i = 0; i < open->FileListBox->count(); ++i) {
        QListWidgetItem* item = open->FileListBox->item(i);
        if (names.contains(item->text())) item->setSelected(true);
      }
      if (before) before();
      return TFormOpen::ResultFile;
    });
  }
  // Answers the name dialog with text (OK) and records its prompt and text.
  void AnswerName(const QString& text, QStringList* prompts = nullptr, QStringList* shownTexts = nullptr) {
    modals.push_back([=](QDialog* dialog) {
      auto* query = qobject_cast<TFormQueryName*>(dialog);
      EXPECT_NE(query, nullptr);
      if (prompts) prompts->push_back(query->Label->text());
      if (shownTexts) shownTexts->push_back(query->Text());
      query->SetText(text);
      return TFormQueryName::ResultOK;
    });
  }
  void CancelName(QStringList* prompts = nullptr) {
    modals.push_back([=](QDialog* dialog) {
      auto* query = qobject_cast<TFormQueryName*>(dialog);
      EXPECT_NE(query, nullptr);
      if (prompts) prompts->push_back(query->Label->text());
      return TFormQueryName::ResultCancel;
    });
  }

  // --- fixtures and steps -----------------------------------------------------------
  // A small folder tree with fixed times: base/readme.txt, A/one.txt,
  // A/B/two.txt, A/C/three.dat, D/four.txt.
  std::string MakeTree(const std::string& rel) {
    const time_t t = 1600000000;
    work.CreateFile(rel + "/readme.txt", "hello", t);
    work.CreateFile(rel + "/A/one.txt", "1111", t);
    work.CreateFile(rel + "/A/B/two.txt", "22", t);
    work.CreateFile(rel + "/A/C/three.dat", "333", t);
    work.CreateFile(rel + "/D/four.txt", "4444", t);
    return work.Path(rel);
  }

  // Makes a list from folder into pane p through the open dialog.
  void MakeList(PaneId p, const std::string& folder) {
    ChooseFolder(folder);
    EXPECT_EQ(q().CmdOpen(p), CommandResult::kDone);
  }

  // Saves the current list of pane p to path (no questions).
  void SaveList(PaneId p, const std::string& path) {
    hook->saveAnswers.push_back(QString::fromStdString(path));
    EXPECT_EQ(q().CmdSave(p), CommandResult::kDone);
  }

  // The child of node with the text, or an invalid index.
  static QModelIndex Child(const QModelIndex& node, const QString& text) {
    const QAbstractItemModel* model = node.model();
    for (int i = 0; model && i < model->rowCount(node); ++i) {
      if (model->index(i, 0, node).data().toString() == text) return model->index(i, 0, node);
    }
    return {};
  }
  // The roots of pane p's tree, root i, and a node's first child.
  int Roots(PaneId p) { return tree(p)->model()->rowCount(); }
  QModelIndex Root(PaneId p, int i) { return tree(p)->model()->index(i, 0); }
  static QModelIndex First(const QModelIndex& node) { return node.model()->index(0, 0, node); }
  // The normal image index of a node, -1 for none.
  static int Image(const QModelIndex& node) {
    return node.isValid() ? node.data(FolderTreeModel::kImageRole).toInt() : -1;
  }
  // The node reached from the first root's base-folder node by folder names.
  QModelIndex Folder(PaneId p, const QStringList& names, int root = 0) {
    const QAbstractItemModel* model = tree(p)->model();
    QModelIndex node = model->index(0, 0, model->index(root, 0));
    for (const QString& name : names) node = Child(node, name);
    return node;
  }
  // Selects node and clicks the tree, as the user does.
  void Click(PaneId p, const QModelIndex& node) {
    ASSERT_TRUE(node.isValid());
    tree(p)->setCurrentIndex(node);
    q().CmdTreeClick(p);
  }

  // The names shown in the file table, top to bottom (column 1 in
  // display-all mode, after the folder).
  QStringList TableNames(PaneId p, int column = 0) {
    QStringList names;
    const QAbstractItemModel* model = table(p)->model();
    for (int i = 0; i < model->rowCount(); ++i) names << model->data(model->index(i, column)).toString();
    return names;
  }

  // The record of a list by its file name (first match), or null.
  static FileData* Record(const ListFile* list, std::string_view name) {
    for (int i = 0; list && i < list->NowN; ++i) {
      FileData* r = list->RecordAt(i, View::kAsRead);
      if (r->Name() == name) return r;
    }
    return nullptr;
  }

  TempTree work;
  std::string home;
  std::unique_ptr<UiSeam::TestHook> hook;
  std::unique_ptr<TFormMain> main;
  std::deque<Modal> modals;

 private:
  std::string savedCwd_;
};
