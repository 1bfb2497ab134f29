/*
 * Routes every message box, yes/no question, save dialog and modal run through one file-scope hook
 * pointer. While a TestHook lives, each call records itself in the hook's lists and answers from
 * its queues instead of showing anything. The TestHook constructor installs itself and keeps the
 * hook it replaced; the destructor puts that one back, so hooks nest like a stack and must end in
 * reverse order of creation. Real boxes are parented on the window given to SetParentWindow while
 * it is visible, else on the active window.
 */
#include "UiSeam.h"
#include "FileDialogTexts.h"
#include "QtText.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QTreeView>

namespace UiSeam {
namespace {

// The newest live TestHook, or null when boxes are really shown; older hooks are reached only
// through each hook's previous_.
TestHook* hook = nullptr;
// QPointer turns null when the widget is destroyed, so a deleted main window falls back to the
// active window instead of leaving a dangling parent.
QPointer<QWidget> parentWindow;

// A hidden main window is passed over as well, so a box never attaches to a window that is not on
// screen.
QWidget* Parent() {
  if (parentWindow && parentWindow->isVisible()) return parentWindow;
  return QApplication::activeWindow();
}

}  // namespace

QString Title() {
  return QStringLiteral("Quorvane");
}

void SetParentWindow(QWidget* parent) {
  parentWindow = parent;
}

void ShowMessage(const QString& text) {
  if (hook) {
    hook->shown.push_back({TestHook::Kind::kMessage, text});
    hook->messages << text;
    if (hook->onMessage) hook->onMessage(text);
    return;
  }
  QMessageBox::information(Parent(), Title(), text, QMessageBox::Ok);
}

bool AskYesNo(const QString& text) {
  if (hook) {
    hook->shown.push_back({TestHook::Kind::kYesNo, text});
    hook->questions << text;
    // An empty queue answers No, the same as the real box, whose default button is No.
    if (hook->yesNoAnswers.empty()) return false;
    const bool answer = hook->yesNoAnswers.front();
    hook->yesNoAnswers.pop_front();
    return answer;
  }
  return QMessageBox::question(Parent(), Title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

std::unique_ptr<QFileDialog> NewSaveDialog(QWidget* parent, const QString& initialName, const QString& initialFolder) {
  // QFileDialog works on its own directory, never on the process's current one.
  auto dialog = std::make_unique<QFileDialog>(parent, Title(), initialFolder);
  SpeakWindowLanguage(*dialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters({QtText::U8("リストテーブル(*.lft)"), QtText::U8("旧リストファイル(*.lf)")});
  dialog->setDefaultSuffix(QStringLiteral("lf"));
  // The file-exists question belongs to the save command, which asks it itself.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setOption(QFileDialog::ReadOnly, false);
  dialog->selectFile(initialName);
  // Qt's own dialog (no desktop one) gives its size, type and date columns
  // a fixed width: they follow their texts instead, the name takes the rest.
  if (auto* table = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = table->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  return dialog;
}

// A queued nullopt stands for a cancelled dialog, and a queue that has run out also cancels.
std::optional<QString> AskSaveFileName(const QString& initialName, const QString& initialFolder) {
  if (hook) {
    hook->shown.push_back({TestHook::Kind::kSaveFile, initialName});
    hook->saveFolders << initialFolder;
    if (hook->saveAnswers.empty()) return std::nullopt;
    const bool chosen = hook->saveAnswers.front().has_value();
    const QString path = chosen ? *hook->saveAnswers.front() : QString();
    hook->saveAnswers.pop_front();
    if (!chosen) return std::nullopt;
    return path;
  }
  // The unique_ptr deletes the dialog on return; an accepted dialog with no selected file still
  // counts as cancelled.
  const std::unique_ptr<QFileDialog> dialog = NewSaveDialog(Parent(), initialName, initialFolder);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

int ExecModal(QDialog* dialog) {
  if (hook) {
    hook->shown.push_back({TestHook::Kind::kModal, dialog->windowTitle()});
    // Without onModal every dialog is rejected, so the code under test sees a cancel.
    return hook->onModal ? hook->onModal(dialog) : static_cast<int>(QDialog::Rejected);
  }
  return dialog->exec();
}

bool WaitsForWork() {
  return hook && hook->waitForWork;
}

std::function<void(const ProgressEvent&)> WorkerProgressHook() {
  return hook ? hook->onWorkerProgress : nullptr;
}

// Hooks must be created and destroyed in stack order: the destructor restores exactly the hook
// this one replaced.
TestHook::TestHook() : previous_(hook) {
  hook = this;
}

TestHook::~TestHook() {
  hook = previous_;
}

}  // namespace UiSeam
