#include "Quorv.h"

#include <QApplication>
#include <QFileInfo>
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
#include "TreeListView.h"
#include "UiSeam.h"

using QtText::U8;

namespace {

const char* const kException = "例外が生じました";
const char* const kBug = "バグです。";

// True when the last character of an internal text is a single-byte '\'.
bool EndsWithSeparator(const std::string& text) {
  return !text.empty() && FileNameStart(text) == text.size();
}

// Sets a panel's extent inside the splitter that holds it; the neighbours
// take what is left.
}  // namespace

Quorv::Quorv(TFormMain* mainForm, DisplayMyLF* collection) : mainForm(mainForm), collection(collection) {
  workingDir = CodePage::NativePathToInternal(CurrentDirectory());
  collection->UpdateAvailability();
  testMode = 0;
}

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
  return collection->lock.Busy();
}

bool Quorv::IsLocked() const {
  return collection->lock.Locked();
}

void Quorv::ReleaseLock() {
  collection->lock.Release();
}

void Quorv::Begin(bool locked) {
  ++running;
  if (locked) collection->lock.Take();
}

void Quorv::End(bool locked) {
  if (locked) collection->lock.Give();
  if (--running == 0 && idleCallback) idleCallback();
}

void Quorv::AfterWork(std::function<void()> step) {
  BackgroundWork& work = collection->work;
  if (!work.Running()) {
    step();
    return;
  }
  // The work's own end may start more work (the next file of an open):
  // the step waits until none runs.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(&work, &BackgroundWork::ended, &work, [this, connection, step] {
    QObject::disconnect(*connection);
    AfterWork(step);
  });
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
  if (IsBusy()) return kRefused;
  RunFramed(frame, body, true);
  return kDone;
}

int Quorv::RunUnlocked(Frame frame, const std::function<void()>& body) {
  // The lists may be in the worker's hands: nothing reads them meanwhile.
  if (collection->work.Running()) return kRefused;
  RunFramed(frame, body, false);
  return kDone;
}

void Quorv::RunFramed(Frame frame, const std::function<void()>& body, bool locked) {
  Begin(locked);
  if (frame.disableFirst) Guarded([this] { collection->DisableCommands(); });
  Guarded(body);
  AfterWork([this, frame, locked] {
    if (frame.updateAfter) Guarded([this] { collection->UpdateAvailability(); });
    End(locked);
  });
}

Quorv::Done Quorv::ThenReport(std::function<void()> step) {
  return [this, step = std::move(step)](Rc, std::exception_ptr failure) {
    Guarded([&] {
      if (failure) std::rethrow_exception(failure);
      if (step) step();
    });
  };
}

const std::string& Quorv::ComposeErrorReport(XListFile& e) {
  std::string text = QtText::ToUtf8(U8("エラーが生じました。バグレポートをして下さい。\n"));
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

void Quorv::LoadOrMake(PaneId pane, const std::string& path, std::string name, int kind, Next next) {
  auto done = [this, pane, path, name, kind, next](Rc r, std::exception_ptr failure) {
    std::string other = name;
    bool again = false;
    const bool ok = Guarded([&] {
      if (failure) std::rethrow_exception(failure);
      again = WordOpenResult(r, path, kind, other);
    });
    if (again)
      LoadOrMake(pane, path, other, kind, next);
    else
      next(ok);
  };
  try {
    // The result comes to done.
    if (kind == openkind::kFolder)
      (void)collection->MakeListFromFolder(pane, path, name, done);
    else
      (void)collection->OpenListFile(pane, path, name, kind, done);
  } catch (...) {
    // Thrown before the open began: its end never comes.
    Guarded([] { throw; });
    next(false);
  }
}

namespace {

constexpr const char* kFolderPathTooLong = " : フォルダのパスが長すぎます（255バイトまで）。";
constexpr const char* kFileTooLongInside =
    " の中に、フォルダ名・ファイル名・拡張子の合計が260バイトを超えるファイルがあります。";

// Whether a list can hold the folder itself as its base folder (with the
// separator it gets).
bool FolderPathFits(const std::string& folder) {
  const size_t separator = DirPart(folder).size() == folder.size() ? 0 : 1;
  return folder.size() + separator <= ListFile::kMaxText;
}

}  // namespace

bool Quorv::WordOpenResult(Rc r, const std::string& path, int kind, std::string& name) {
  const QString shown = QtText::ToDisplayPath(path);
  // What a scan could not read is reported, not hidden: the report also
  // names the files behind kCrcUnreadable and says why a folder gave no list.
  if (kind == openkind::kFolder && (r == Rc::kOk || r == Rc::kCrcUnreadable || r == Rc::kNoRecords) &&
      !collection->lastScanIssues.empty()) {
    TFormScanIssues report(path, collection->lastScanIssues, mainForm);
    UiSeam::ExecModal(&report);
    return false;
  }
  switch (r) {
    case Rc::kOk:
    case Rc::kNoRecords:  // nothing to list: no message
    case Rc::kReported:   // the collection has already said why (all slots in use)
      return false;
    case Rc::kCannotOpen:
      // The system's reason tells a missing file from one that may not be read.
      UiSeam::ShowMessage(shown + U8(" は存在しません。") + ReasonSuffix(OpenError(path, kind == openkind::kFolder)));
      return false;
    case Rc::kBadFormat: UiSeam::ShowMessage(shown + U8(" のファイル形式が正しくありません。")); return false;
    case Rc::kStopped:
      UiSeam::ShowMessage(shown +
                          U8("を読み込み中に中止ボタンが押されました。\n正しくリストファイルを読み直して下さい。"));
      return false;
    case Rc::kNameUsed: return AskOtherName(name);  // again with the new name
    case Rc::kNameTooLong:
      if (kind != openkind::kFolder) break;
      UiSeam::ShowMessage(shown + U8(FolderPathFits(path) ? kFileTooLongInside : kFolderPathTooLong));
      return false;
    default: break;
  }
  UiSeam::ShowMessage(shown + U8("を読み込み中に原因不明のエラーが発生しました。"));
  return false;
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
}

void Quorv::OpenEach(PaneId pane, std::shared_ptr<std::vector<OpenItem>> items, size_t at, Next end) {
  if (at >= items->size()) {
    end(true);
    return;
  }
  const OpenItem& item = (*items)[at];
  LoadOrMake(pane, item.path, item.name, item.kind, [this, pane, items, at, end](bool ok) {
    if (!ok) {
      end(false);  // an exception ends the command: the other files stay unread
      return;
    }
    OpenEach(pane, items, at + 1, end);
  });
}

void Quorv::OpenChosenFiles(PaneId pane, Next end) {
  auto items = std::make_shared<std::vector<OpenItem>>();
  const bool ok = Guarded([&] {
    for (int i = 0; i < formOpen->FileCount(); ++i) {
      if (!formOpen->IsFileSelected(i)) continue;
      // Native bytes all the way: a name that is not UTF-8 still opens.
      const std::string entry = formOpen->FileNativeName(i);
      std::string folder = formOpen->NativeDirectory();
      if (folder.empty() || folder.back() != '/') folder += '/';
      OpenItem item;
      item.path = CodePage::NativePathToInternal(folder + entry);
      item.name = ListNameOfFile(item.path);
      item.kind = OpenKindForFile(item.path.substr(FileNameStart(item.path)), testMode == 1);
      items->push_back(std::move(item));
    }
  });
  if (!ok) {
    end(false);
    return;
  }
  OpenEach(pane, items, 0, end);
}

void Quorv::MakeFromChosenFolder(PaneId pane, Next end) {
  std::string folder;
  std::string name;
  const bool ok = Guarded([&] {
    folder = CodePage::NativePathToInternal(formOpen->NativeDirectory());
    if (!EndsWithSeparator(folder)) folder += '\\';
    name = ListNameOfFolder(folder);
  });
  if (!ok) {
    end(false);
    return;
  }
  LoadOrMake(pane, folder, name, openkind::kFolder, end);
}

// The end of an open command, and what the command returns: 1 after a
// reported exception when the command ended before returning.
Quorv::Next Quorv::OpenCommandEnd(std::shared_ptr<bool> failed) {
  return [this, failed](bool ok) {
    *failed = !ok;
    FinishOpen();
    End(true);
  };
}

int Quorv::CmdOpen(PaneId pane) {
  if (IsBusy()) return kRefused;
  Begin(true);
  auto failed = std::make_shared<bool>(false);
  Next end = OpenCommandEnd(failed);
  int chosen = TFormOpen::ResultCancel;
  if (!Guarded([&] {
        if (formOpen) chosen = formOpen->ShowModal();
      })) {
    end(false);
  } else if (chosen == TFormOpen::ResultFile) {
    OpenChosenFiles(pane, end);
  } else if (chosen == TFormOpen::ResultFolder) {
    MakeFromChosenFolder(pane, end);
  } else {
    end(true);
  }
  return *failed ? kRefused : kDone;
}

int Quorv::CmdDropFile(const std::string& nativePath) {
  if (IsBusy()) return kRefused;
  Begin(true);
  auto failed = std::make_shared<bool>(false);
  Next end = OpenCommandEnd(failed);
  std::string path;
  std::string name;
  int kind = 0;
  const bool ok = Guarded([&] {
    // A path is kept in a buffer of 256 bytes; a longer one is cut.
    path = ListFile::CutText(CodePage::NativePathToInternal(nativePath));
    name = ListNameOfFile(path);
    kind = OpenKindForFile(path.substr(FileNameStart(path)), false);
  });
  if (ok)
    LoadOrMake(PaneId::kUp, path, name, kind, end);
  else
    end(false);
  return *failed ? kRefused : kDone;
}

int Quorv::OpenStartupFile() {
  if (startupDone) return kDone;
  startupDone = true;
  if (commandLine.empty()) return kDone;
  size_t index = 0;
  if (commandLine[0] == "/mdebug") {
    if (mainForm) mainForm->ShowStatusViewerItem();
    if (commandLine.size() == 1) return kDone;
    index = 1;
  }
  if (IsBusy()) return kRefused;
  Begin(true);
  // The result goes back to the caller when the open ended before the call
  // returned; an open that ends later closes the window itself on failure.
  struct Outcome {
    bool returned = false;
    int result = kDone;
  };
  auto outcome = std::make_shared<Outcome>();
  auto finish = [this, outcome](int result) {
    End(true);
    if (!outcome->returned)
      outcome->result = result;
    else if (result == kStartupFailed && mainForm)
      mainForm->close();
  };
  auto fail = [this, finish] {
    ShowExceptionMessage("例外が生じました。異常終了します。");
    finish(kStartupFailed);
  };
  try {
    // The parameter's own bytes: a name that is not UTF-8 still opens.
    std::string native = commandLine[index];
    if (native.empty() || native[0] != '/') native = CurrentDirectory() + "/" + native;
    const std::string path = CodePage::NativePathToInternal(native);
    const int kind = StartupKindForFile(path.substr(FileNameStart(path)));
    if (kind < 0) {
      finish(kStartupIgnored);
    } else {
      (void)collection->OpenListFile(
          PaneId::kUp, path, ListNameOfFile(path), kind, [this, path, finish, fail](Rc r, std::exception_ptr failure) {
            if (failure) return fail();
            if (r != Rc::kOk) {
              UiSeam::ShowMessage(
                  U8("読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。") +
                  (r == Rc::kCannotOpen ? ReasonSuffix(OpenError(path, false)) : QString()));
              return finish(kStartupIgnored);
            }
            try {
              collection->UpdateAvailability();
              if (formOpen) formOpen->SetNativeDirectory(CodePage::InternalPathToNative(workingDir));
            } catch (...) {
              return fail();
            }
            finish(kDone);
          });
    }
  } catch (...) {
    fail();
  }
  outcome->returned = true;
  return outcome->result;
}

// --- locked commands -------------------------------------------------------------------

void Quorv::Handle(PaneId pane, const PaneRequest& r) {
  switch (r.command) {
    case PaneCommand::kOpen: CmdOpen(pane); break;
    case PaneCommand::kSave: CmdSave(pane); break;
    case PaneCommand::kSaveWithComparison: CmdSaveWithComparison(pane); break;
    case PaneCommand::kMoveTree: CmdMoveTree(pane); break;
    case PaneCommand::kDisplayAllButton: CmdDisplayAllButton(pane); break;
    case PaneCommand::kDisplayAllMenu: CmdDisplayAllMenu(pane); break;
    case PaneCommand::kCompare: CmdCompare(); break;
    case PaneCommand::kFindDuplicates: CmdFindDuplicates(pane, r.argument); break;
    case PaneCommand::kPage: CmdPage(pane, r.argument); break;
    case PaneCommand::kSortColumn: CmdSortColumn(pane, r.argument); break;
    case PaneCommand::kTreeClick: CmdTreeClick(pane); break;
    case PaneCommand::kListClick: CmdListClick(pane); break;
    case PaneCommand::kListDoubleClick: CmdListDoubleClick(pane); break;
    case PaneCommand::kTreeMouseUp: CmdTreeMouseUp(pane, r.button, r.at.x(), r.at.y()); break;
    case PaneCommand::kListMouseUp: CmdListMouseUp(pane, r.button, r.at.x(), r.at.y()); break;
    case PaneCommand::kCopyRelative: CmdCopyRelative(pane); break;
    case PaneCommand::kCopyAbsolute: CmdCopyAbsolute(pane); break;
    case PaneCommand::kJumpToDuplicate: CmdJumpToDuplicate(pane); break;
    case PaneCommand::kProperties: CmdProperties(pane); break;
    case PaneCommand::kSaveFromTree: CmdSaveFromTree(pane); break;
    case PaneCommand::kRename: CmdRename(pane); break;
    case PaneCommand::kDelete: CmdDelete(pane); break;
  }
}

int Quorv::CmdSave(PaneId pane) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).Save(); });
}

int Quorv::CmdCompare() {
  return RunLocked({true, true},
                   [&] { (void)collection->CompareLists(ThenReport([this] { collection->RefreshProperties(); })); });
}

int Quorv::CmdFindDuplicates(PaneId pane, int kind) {
  return RunLocked({true, true}, [&] {
    (void)collection->FindDuplicates(pane, kind, ThenReport([this] { collection->RefreshProperties(); }));
  });
}

int Quorv::CmdTreeClick(PaneId pane) {
  return RunLocked({false, true}, [&] {
    collection->ShowSelectedList(pane);
    collection->RefreshProperties();
  });
}

int Quorv::CmdSync() {
  return RunLocked({false, false}, [&] { collection->RefreshProperties(); });
}

int Quorv::CmdSortColumn(PaneId pane, int column) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).SortByColumn(column); });
}

int Quorv::CmdPage(PaneId pane, int direction) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).MovePage(direction); });
}

int Quorv::CmdDisplayAllButton(PaneId pane) {
  return RunLocked({true, true}, [&] { collection->ToggleDisplayAll(pane, 0); });
}

int Quorv::CmdDisplayAllMenu(PaneId pane) {
  return RunLocked({true, true}, [&] { collection->ToggleDisplayAll(pane, 1); });
}

int Quorv::CmdDifferencesOnly(bool on) {
  return RunLocked({true, true}, [&] { collection->ShowDifferencesOnly(on); });
}

int Quorv::CmdToggleTestMode() {
  return RunLocked({false, false}, [&] {
    if (testMode == 1) {
      testMode = 0;
      for (PaneId pane : {PaneId::kUp, PaneId::kDown}) collection->Pane(pane).SetTestMode(false);
      UiSeam::ShowMessage(U8("通常モードに入ります。"));
    } else {
      testMode = 1;
      for (PaneId pane : {PaneId::kUp, PaneId::kDown}) collection->Pane(pane).SetTestMode(true);
      UiSeam::ShowMessage(U8("リストの比較結果を保存読込できる機能を使えるようにします") +
                          U8("（テスト中の機能です）。\nファイルメニューから選んで下さい。"));
    }
  });
}

int Quorv::CmdListMouseUp(PaneId pane, Qt::MouseButton button, int x, int y) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).ListPopup(button, x, y); });
}

int Quorv::CmdTreeMouseUp(PaneId pane, Qt::MouseButton button, int x, int y) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).TreePopup(button, x, y); });
}

int Quorv::CmdListDoubleClick(PaneId pane) {
  return RunLocked({false, true}, [&] {
    (void)collection->Pane(pane).JumpToDuplicate();  // no duplicate to jump to: nothing happens
    collection->RefreshProperties();
  });
}

// --- unlocked commands -------------------------------------------------------------

int Quorv::CmdListClick(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).ShowSelectedPath(); });
}

int Quorv::CmdCopyRelative(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).CopyRelativePath(); });
}

int Quorv::CmdCopyAbsolute(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).CopyAbsolutePath(); });
}

int Quorv::CmdRename(PaneId pane) {
  if (IsBusy()) return kRefused;
  return RunUnlocked({true, true}, [&] { RenameFlow(pane); });
}

void Quorv::RenameFlow(PaneId pane) {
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

int Quorv::CmdDelete(PaneId pane) {
  if (IsBusy()) return kRefused;
  return RunUnlocked({false, false}, [&] {
    (void)collection->DeleteList(pane);  // nothing selected or busy: nothing to delete
    collection->RefreshProperties();
  });
}

int Quorv::CmdMoveTree(PaneId pane) {
  if (IsBusy()) return kRefused;
  return RunUnlocked({false, false}, [&] {
    (void)collection->MoveList(pane);  // busy: the list stays
    collection->RefreshProperties();
  });
}

int Quorv::CmdJumpToDuplicate(PaneId pane) {
  return RunUnlocked({false, false}, [&] {
    (void)collection->Pane(pane).JumpToDuplicate();  // no duplicate to jump to: nothing happens
    collection->RefreshProperties();
  });
}

int Quorv::CmdSaveFromTree(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).Save(); });
}

int Quorv::CmdSaveWithComparison(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).SaveWithComparison(); });
}

int Quorv::CmdProperties(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->ShowProperties(pane); });
}

int Quorv::CmdDisplaySize(int size) {
  struct Size {
    int height, width, panelUpHeight, panelUpLWidth;
  };
  static constexpr Size kSizes[3] = {{454, 580, 193, 170}, {574, 721, 253, 217}, {740, 820, 336, 250}};
  if (size < 1 || size > 3) return kDone;
  Begin(false);
  try {
    const Size& s = kSizes[size - 1];
    if (mainForm) mainForm->SetDisplaySize(s.width, s.height, s.panelUpHeight, s.panelUpLWidth);
  } catch (...) {
    ShowExceptionMessage(kException);
  }
  End(false);
  return kDone;
}

int Quorv::HasUnsavedLists() {
  Begin(false);
  int modified = 0;
  Guarded([&] { modified = collection->IsAnyModified(); });
  End(false);
  return modified;
}

std::string Quorv::StatusText() const {
  return "workingDir:\t" + CodePage::InternalPathToUtf8(workingDir) + "\nformLocked:\t" + (IsLocked() ? "1" : "0");
}
