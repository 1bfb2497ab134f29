#include "Quorv.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QSplitter>
#include <QWidget>
#include <exception>

#include "CodePage.h"
#include "DisplayMyLF.h"
#include "ListException.h"
#include "ListFile.h"
#include "ListFormats.h"
#include "ListNames.h"
#include "MainUnit.h"
#include "OpenFailure.h"
#include "OpenUnit.h"
#include "QtText.h"
#include "QueryNameUnit.h"
#include "ScanIssuesUnit.h"
#include "TextHelpers.h"
#include "UiSeam.h"

using QtText::U8;

// Counts a command while it is on the call stack; the last one to leave
// tells the main window (a close agreed to meanwhile is carried out then).
class CommandScope {
 public:
  CommandScope(Quorv& q, bool locked) : q_(q), locked_(locked) {
    ++q_.running;
    if (locked_) ++q_.lockedRunning;
  }
  ~CommandScope() {
    if (locked_) --q_.lockedRunning;
    if (--q_.running == 0 && q_.idleCallback) q_.idleCallback();
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  Quorv& q_;
  bool locked_;
};

namespace {

const char* const kException = "例外が生じました";
const char* const kBug = "バグです。";

// True when the last character of an internal text is a single-byte '\'.
bool EndsWithSeparator(const std::string& text) {
  return !text.empty() && FileNameStart(text) == text.size();
}

// Sets a panel's extent inside the splitter that holds it; the neighbours
// take what is left.
void SetPanelExtent(QWidget* panel, int extent) {
  auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget());
  if (!splitter) {
    panel->resize(panel->width(), extent);
    return;
  }
  const int index = splitter->indexOf(panel);
  QList<int> sizes = splitter->sizes();
  int total = 0;
  for (int s : sizes) total += s;
  if (index < 0 || sizes.size() < 2) return;
  const int other = index == 0 ? 1 : index - 1;
  sizes[index] = extent;
  sizes[other] = std::max(0, total - extent);
  splitter->setSizes(sizes);
}

// Makes every layout of the window follow its new size at once.
void ActivateLayouts(QWidget* window) {
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (window->layout()) window->layout()->activate();
  const QList<QLayout*> layouts = window->findChildren<QLayout*>();
  for (QLayout* layout : layouts) layout->activate();
}

}  // namespace

Quorv::Quorv(TFormMain* mainForm, QWidget* panelUp, QWidget* panelUpL, QWidget* panelDownL, DisplayMyLF* collection,
             QAction* menuShowStatus, QAction* menuUpSaveEx, QAction* menuDownSaveEx)
    : mainForm(mainForm),
      panelUp(panelUp),
      panelUpL(panelUpL),
      panelDownL(panelDownL),
      collection(collection),
      menuShowStatus(menuShowStatus),
      menuUpSaveEx(menuUpSaveEx),
      menuDownSaveEx(menuDownSaveEx) {
  workingDir = CodePage::NativePathToInternal(CurrentDirectory());
  // Delete, move and rename wait while a locked command runs; the count also
  // covers a command whose lock the close question has taken away.
  collection->busy = [this] { return IsBusy(); };
  collection->UpdateAvailability();
  testMode = 0;
  formLocked = 0;
}

// The collection, which holds the busy test, goes before the controller.
Quorv::~Quorv() = default;

void Quorv::SetDialogs(TFormOpen* open, TFormQueryName* queryName) {
  formOpen = open;
  formQueryName = queryName;
}

void Quorv::SetCommandLine(std::vector<std::string> parameters) {
  commandLine = std::move(parameters);
}

void Quorv::SetIdleCallback(std::function<void()> callback) {
  idleCallback = std::move(callback);
}

bool Quorv::IsBusy() const {
  return formLocked != 0 || lockedRunning > 0;
}

// --- the command frame --------------------------------------------------------------

void Quorv::ReportException(XListFile& e) {
  UiSeam::ShowMessage(QString::fromUtf8(ComposeErrorReport(e)));
}

bool Quorv::Guarded(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (XListFile& e) {
    ReportException(e);
  } catch (...) {
    ShowExceptionMessage(kException);
  }
  return false;
}

void Quorv::ShowExceptionMessage(const char* text) {
  try {
    UiSeam::ShowMessage(U8(text));
  } catch (...) {
    // Nothing more can be shown.
  }
}

int Quorv::RunLocked(Frame frame, const std::function<void()>& body) {
  if (formLocked != 0) return kRefused;
  formLocked = 1;
  RunFramed(frame, body, true);
  formLocked = 0;
  return kDone;
}

int Quorv::RunUnlocked(Frame frame, const std::function<void()>& body) {
  RunFramed(frame, body, false);
  return kDone;
}

void Quorv::RunFramed(Frame frame, const std::function<void()>& body, bool locked) {
  CommandScope scope(*this, locked);
  if (frame.disableFirst) Guarded([this] { collection->DisableCommands(); });
  Guarded(body);
  if (frame.updateAfter) Guarded([this] { collection->UpdateAvailability(); });
}

const std::string& Quorv::ComposeErrorReport(XListFile& e) {
  std::string text = "エラーが生じました。バグレポートをして下さい。\n";
  text += "Class Name : " + e.className + "\n";
  text += "Function Name : " + e.functionName + "\n";
  text += "Index : " + std::to_string(e.index) + "\n";
  text += "Message : " + e.message;
  if (text.size() > kReportMax) {
    text.resize(kReportMax);
    // Do not leave half a UTF-8 character at the cut.
    size_t end = text.size();
    size_t lead = end;
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const auto c = static_cast<unsigned char>(text[lead - 1]);
      const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (need > 1 && end - (lead - 1) < need) text.resize(lead - 1);
    }
  }
  e.report = std::move(text);
  return e.report;
}

// --- open flows ---------------------------------------------------------------------

void Quorv::LoadOrMake(int pane, const std::string& path, std::string name, int kind) {
  for (;;) {
    const Rc r = kind == openkind::kFolder ? collection->MakeListFromFolder(pane, path, name)
                                           : collection->OpenListFile(pane, path, name, kind);
    const QString shown = QtText::ToDisplayPath(path);
    // What a scan could not read is reported, not hidden: the report also
    // names the files behind kCrcUnreadable and says why a folder gave no list.
    if (kind == openkind::kFolder && (r == Rc::kOk || r == Rc::kCrcUnreadable || r == Rc::kNoRecords) &&
        !collection->lastScanIssues.empty()) {
      TFormScanIssues report(path, collection->lastScanIssues, mainForm);
      UiSeam::ExecModal(&report);
      return;
    }
    switch (r) {
      case Rc::kOk:
      case Rc::kNoRecords:  // nothing to list: no message
      case Rc::kReported:   // the collection has already said why (all slots in use)
        return;
      case Rc::kCannotOpen:
        // The system's reason tells a missing file from one that may not be read.
        UiSeam::ShowMessage(shown + U8(" は存在しません。") + ReasonSuffix(OpenError(path, kind == openkind::kFolder)));
        return;
      case Rc::kBadFormat: UiSeam::ShowMessage(shown + U8(" のファイル形式が正しくありません。")); return;
      case Rc::kStopped:
        UiSeam::ShowMessage(shown +
                            U8("を読み込み中に中止ボタンが押されました。\n正しくリストファイルを読み直して下さい。"));
        return;
      case Rc::kNameUsed:
        if (!AskOtherName(name)) return;
        break;  // again with the new name
      default: UiSeam::ShowMessage(shown + U8("を読み込み中に原因不明のエラーが発生しました。")); return;
    }
  }
}

bool Quorv::AskOtherName(std::string& name) {
  if (!formQueryName) return false;
  const QString shown = QtText::ToDisplay(name);
  formQueryName->SetPrompt(QStringLiteral("\"") + shown + QStringLiteral("\"") +
                           U8("と同じ名前のリストファイルが\n既に読み込まれています。\n違う名前を入力して下さい。"));
  formQueryName->SetText(shown);
  if (formQueryName->ShowModal() != TFormQueryName::ResultOK) return false;
  name = QtText::FromUserText(formQueryName->Text());
  return true;
}

void Quorv::FinishOpen() {
  Guarded([this] { collection->UpdateAvailability(); });
  Guarded([this] {
    if (formOpen) formOpen->SetNativeDirectory(CodePage::InternalPathToNative(workingDir));
  });
  formLocked = 0;
}

void Quorv::OpenChosenFiles(int pane) {
  for (int i = 0; i < formOpen->FileCount(); ++i) {
    if (!formOpen->IsFileSelected(i)) continue;
    // Native bytes all the way: a name that is not UTF-8 still opens.
    const std::string entry = formOpen->FileNativeName(i);
    std::string folder = formOpen->NativeDirectory();
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string path = CodePage::NativePathToInternal(folder + entry);
    const int kind = OpenKindForFile(path.substr(FileNameStart(path)), testMode == 1);
    LoadOrMake(pane, path, ListNameOfFile(path), kind);
  }
}

void Quorv::MakeFromChosenFolder(int pane) {
  std::string folder = CodePage::NativePathToInternal(formOpen->NativeDirectory());
  if (!EndsWithSeparator(folder)) folder += '\\';
  LoadOrMake(pane, folder, ListNameOfFolder(folder), openkind::kFolder);
}

int Quorv::CmdOpen(int pane) {
  if (formLocked != 0) return kRefused;
  formLocked = 1;
  CommandScope scope(*this, true);
  const bool ok = Guarded([&] {
    if (!formOpen) return;
    const int result = formOpen->ShowModal();
    if (result == TFormOpen::ResultFile)
      OpenChosenFiles(pane);
    else if (result == TFormOpen::ResultFolder)
      MakeFromChosenFolder(pane);
  });
  FinishOpen();
  return ok ? kDone : kRefused;
}

int Quorv::CmdDropFile(const std::string& nativePath) {
  if (formLocked != 0) return kRefused;
  formLocked = 1;
  CommandScope scope(*this, true);
  const bool ok = Guarded([&] {
    // A path is kept in a buffer of 256 bytes; a longer one is cut.
    const std::string path = ListFile::CutText(CodePage::NativePathToInternal(nativePath));
    LoadOrMake(1, path, ListNameOfFile(path), OpenKindForFile(path.substr(FileNameStart(path)), false));
  });
  FinishOpen();
  return ok ? kDone : kRefused;
}

int Quorv::OpenStartupFile() {
  if (startupDone) return kDone;
  startupDone = true;
  if (commandLine.empty()) return kDone;
  size_t index = 0;
  if (commandLine[0] == "/mdebug") {
    if (menuShowStatus) menuShowStatus->setVisible(true);
    if (commandLine.size() == 1) return kDone;
    index = 1;
  }
  if (formLocked != 0) return kRefused;
  formLocked = 1;
  CommandScope scope(*this, true);
  int result = 0;
  try {
    // The parameter's own bytes: a name that is not UTF-8 still opens.
    std::string native = commandLine[index];
    if (native.empty() || native[0] != '/') native = CurrentDirectory() + "/" + native;
    const std::string path = CodePage::NativePathToInternal(native);
    const int kind = StartupKindForFile(path.substr(FileNameStart(path)));
    if (kind < 0) {
      result = kStartupIgnored;
    } else if (const Rc r = collection->OpenListFile(1, path, ListNameOfFile(path), kind); r != Rc::kOk) {
      UiSeam::ShowMessage(U8("読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。") +
                          (r == Rc::kCannotOpen ? ReasonSuffix(OpenError(path, false)) : QString()));
      result = kStartupIgnored;
    } else {
      collection->UpdateAvailability();
      if (formOpen) formOpen->SetNativeDirectory(CodePage::InternalPathToNative(workingDir));
    }
  } catch (...) {
    ShowExceptionMessage("例外が生じました。異常終了します。");
    result = kStartupFailed;
  }
  formLocked = 0;
  return result;
}

// --- locked commands -------------------------------------------------------------------

int Quorv::CmdSave(int pane) {
  return RunLocked({false, true}, [&] { collection->SaveList(pane); });
}

int Quorv::CmdCompare() {
  return RunLocked({true, true}, [&] {
    (void)collection->CompareLists();  // a failure has been shown
    collection->RefreshProperties();
  });
}

int Quorv::CmdFindDuplicates(int pane, int kind) {
  return RunLocked({true, true}, [&] {
    (void)collection->FindDuplicates(pane, kind);  // a failure has been shown
    collection->RefreshProperties();
  });
}

int Quorv::CmdTreeClick(int pane) {
  return RunLocked({false, true}, [&] {
    collection->ShowSelectedList(pane);
    collection->RefreshProperties();
  });
}

int Quorv::CmdSync() {
  return RunLocked({false, false}, [&] { collection->RefreshProperties(); });
}

int Quorv::CmdSortColumn(int pane, int column) {
  return RunLocked({false, true}, [&] { collection->SortByColumn(pane, column); });
}

int Quorv::CmdPage(int pane, int direction) {
  return RunLocked({false, true}, [&] { collection->MovePage(pane, direction); });
}

int Quorv::CmdDisplayAllButton(int pane) {
  return RunLocked({true, true}, [&] { collection->ToggleDisplayAll(pane, 0); });
}

int Quorv::CmdDisplayAllMenu(int pane) {
  return RunLocked({true, true}, [&] { collection->ToggleDisplayAll(pane, 1); });
}

int Quorv::CmdDifferencesOnly(bool on) {
  return RunLocked({true, true}, [&] { collection->ShowDifferencesOnly(on); });
}

int Quorv::CmdToggleTestMode() {
  return RunLocked({false, false}, [&] {
    if (testMode == 1) {
      testMode = 0;
      if (menuUpSaveEx) menuUpSaveEx->setVisible(false);
      if (menuDownSaveEx) menuDownSaveEx->setVisible(false);
      UiSeam::ShowMessage(U8("通常モードに入ります。"));
    } else {
      testMode = 1;
      if (menuUpSaveEx) menuUpSaveEx->setVisible(true);
      if (menuDownSaveEx) menuDownSaveEx->setVisible(true);
      UiSeam::ShowMessage(U8("リストの比較結果を保存読込できる機能を使えるようにします") +
                          U8("（テスト中の機能です）。\nファイルメニューから選んで下さい。"));
    }
  });
}

int Quorv::CmdListMouseUp(int pane, Qt::MouseButton button, int x, int y) {
  return RunLocked({false, true}, [&] { collection->ListPopup(pane, button, x, y); });
}

int Quorv::CmdTreeMouseUp(int pane, Qt::MouseButton button, int x, int y) {
  return RunLocked({false, true}, [&] { collection->TreePopup(pane, button, x, y); });
}

int Quorv::CmdListDoubleClick(int pane) {
  return RunLocked({false, true}, [&] {
    (void)collection->JumpToDuplicate(pane);  // no duplicate to jump to: nothing happens
    collection->RefreshProperties();
  });
}

// --- unlocked commands -------------------------------------------------------------

int Quorv::CmdListClick(int pane) {
  return RunUnlocked({false, false}, [&] { collection->ShowSelectedPath(pane); });
}

int Quorv::CmdCopyRelative(int pane) {
  return RunUnlocked({false, false}, [&] { collection->CopyRelativePath(pane); });
}

int Quorv::CmdCopyAbsolute(int pane) {
  return RunUnlocked({false, false}, [&] { collection->CopyAbsolutePath(pane); });
}

int Quorv::CmdRename(int pane) {
  if (IsBusy()) return kRefused;
  return RunUnlocked({true, true}, [&] { RenameFlow(pane); });
}

void Quorv::RenameFlow(int pane) {
  std::string current;
  Rc r = collection->RenameList(pane, &current, std::string(), 1);
  if (r == Rc::kNoList) {
    UiSeam::ShowMessage(U8("ツリーが正しく選択されていません。"));
    return;
  }
  if (r == Rc::kReported) return;  // a command is still working on the list
  if (r != Rc::kOk) {
    UiSeam::ShowMessage(U8(kBug));
    return;
  }
  if (!formQueryName) return;
  const QString prompt =
      U8("新しい名前を入力してください。\nただし「") + U8("\\/:,;*?\"<>|") + U8("」の文字は使えません。");
  for (;;) {
    formQueryName->SetPrompt(prompt);
    formQueryName->SetText(QtText::ToDisplay(current));
    if (formQueryName->ShowModal() != TFormQueryName::ResultOK) return;
    r = collection->RenameList(pane, nullptr, QtText::FromUserText(formQueryName->Text()), 2);
    if (r == Rc::kNameUsed) {
      UiSeam::ShowMessage(U8("名前が重複しているか、使えない文字を使っています"));
      continue;
    }
    if (r != Rc::kOk && r != Rc::kReported) UiSeam::ShowMessage(U8(kBug));
    return;
  }
}

int Quorv::CmdDelete(int pane) {
  if (IsBusy()) return kRefused;
  return RunUnlocked({false, false}, [&] {
    (void)collection->DeleteList(pane);  // nothing selected or busy: nothing to delete
    collection->RefreshProperties();
  });
}

int Quorv::CmdMoveTree(int pane) {
  if (IsBusy()) return kRefused;
  return RunUnlocked({false, false}, [&] {
    (void)collection->MoveList(pane);  // busy: the list stays
    collection->RefreshProperties();
  });
}

int Quorv::CmdJumpToDuplicate(int pane) {
  return RunUnlocked({false, false}, [&] {
    (void)collection->JumpToDuplicate(pane);  // no duplicate to jump to: nothing happens
    collection->RefreshProperties();
  });
}

int Quorv::CmdSaveFromTree(int pane) {
  return RunUnlocked({false, false}, [&] { collection->SaveList(pane); });
}

int Quorv::CmdSaveWithComparison(int pane) {
  return RunUnlocked({false, false}, [&] { collection->SaveListWithComparison(pane); });
}

int Quorv::CmdProperties(int pane) {
  return RunUnlocked({false, false}, [&] { collection->ShowProperties(pane); });
}

int Quorv::CmdDisplaySize(int size) {
  struct Size {
    int height, width, panelUpHeight, panelUpLWidth;
  };
  static constexpr Size kSizes[3] = {{454, 580, 193, 170}, {574, 721, 253, 217}, {740, 820, 336, 250}};
  if (size < 1 || size > 3) return kDone;
  CommandScope scope(*this, false);
  try {
    const Size& s = kSizes[size - 1];
    QWidget* window = mainForm;
    // The same measure as the window's designed size at start-up (without
    // the frame the window manager adds), so that size 2 gives it back.
    window->resize(s.width, s.height);
    ActivateLayouts(window);
    SetPanelExtent(panelUp, s.panelUpHeight);
    SetPanelExtent(panelUpL, s.panelUpLWidth);
    SetPanelExtent(panelDownL, panelUpL->width());
  } catch (...) {
    ShowExceptionMessage(kException);
  }
  return kDone;
}

int Quorv::HasUnsavedLists() {
  CommandScope scope(*this, false);
  try {
    return collection->IsAnyModified();
  } catch (XListFile& e) {
    ReportException(e);
  } catch (...) {
    ShowExceptionMessage(kException);
  }
  return 0;
}

std::string Quorv::StatusText() const {
  return "workingDir:\t" + CodePage::InternalPathToUtf8(workingDir) + "\nformLocked:\t" + std::to_string(formLocked);
}
