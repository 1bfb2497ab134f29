// The one seam through which every message box and modal dialog of the
// program goes. The real program shows QMessageBox / QFileDialog titled
// "Quorvane"; while a UiSeam::TestHook lives, nothing is shown: the hook
// records what would have been shown and answers from its queues, so tests
// run without a person. The hook also makes the window's background work
// (BackgroundWork) end before the call that started it returns.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Progress.h"

class QDialog;
class QFileDialog;
class QWidget;

namespace UiSeam {

// The application title that every box carries.
QString Title();

// Parent window of the boxes (the main window). Without one, the active
// window is used.
void SetParentWindow(QWidget* parent);

// Information box with an OK button.
void ShowMessage(const QString& text);

// Yes/No question; true for Yes.
bool AskYesNo(const QString& text);

// The save dialog of the list files: file name initialName in the native
// folder initialFolder, filters "リストテーブル(*.lft)" and "旧リストファイル(*.lf)",
// default suffix "lf", read-only box hidden; the process's current directory
// is not changed. Returns the chosen native path, or nothing when cancelled.
std::optional<QString> AskSaveFileName(const QString& initialName, const QString& initialFolder);
// That dialog, not yet shown.
std::unique_ptr<QFileDialog> NewSaveDialog(QWidget* parent, const QString& initialName, const QString& initialFolder);

// Runs dialog modally and returns its result (QDialog::Accepted, Rejected,
// or the value given to done()).
int ExecModal(QDialog* dialog);

// True while a test hook asks background work to be waited for.
bool WaitsForWork();
// The test hook's worker-side progress function (empty without one); a copy,
// taken on the screen thread when a job starts.
std::function<void(const ProgressEvent&)> WorkerProgressHook();

// While an object of this class lives, the functions above show nothing and
// record their calls here. Hooks nest: the newest one answers.
class TestHook {
 public:
  enum class Kind { kMessage, kYesNo, kSaveFile, kModal };
  struct Shown {
    Kind kind;
    QString text;  // message / question text; for kSaveFile the initial name
  };

  TestHook();
  ~TestHook();
  TestHook(const TestHook&) = delete;
  TestHook& operator=(const TestHook&) = delete;

  std::vector<Shown> shown;  // every call in order
  QStringList messages;      // texts of ShowMessage
  QStringList questions;     // texts of AskYesNo
  QStringList saveFolders;   // initial folders of AskSaveFileName

  std::deque<bool> yesNoAnswers;                   // next answers; No when empty
  std::deque<std::optional<QString>> saveAnswers;  // next chosen paths; cancel when empty
  // Called with each message while it would be on screen.
  std::function<void(const QString&)> onMessage;
  // Answers ExecModal (may set the dialog's fields first); Rejected when unset.
  std::function<int(QDialog*)> onModal;
  // Background work is waited for (in a local event loop) while true.
  bool waitForWork = true;
  // Called on the worker thread at every progress call of a job started
  // while this hook answers, before the stop request is read.
  std::function<void(const ProgressEvent&)> onWorkerProgress;

 private:
  TestHook* previous_;
};

}  // namespace UiSeam
