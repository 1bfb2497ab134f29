/*
 * Carries out the main window's commands on the list collection. Each command runs in a frame:
 * Begin and End count running commands and optionally take the collection's lock, bodies run
 * through CommandGuard, and the follow-up (refreshing command availability, then End) waits
 * through AfterWork until the collection's background work has ended. Long operations start
 * through StartOperation, which stores one continuation that the collection's done signal
 * consumes. Open flows chain such continuations: they ask for another name on a clash and move to
 * the next chosen file only after the previous one ended. idle is emitted when the last running
 * command ends.
 */
#include "Quorv.h"

#include <QApplication>
#include <QFileInfo>
#include <exception>
#include <optional>

#include "CodePage.h"
#include "CommandGuard.h"
#include "DisplayMyLF.h"
#include "DupActionUnit.h"
#include "ListFile.h"
#include "ListFormats.h"
#include "ListNames.h"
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

const char* const kBug = "バグです。";

// True when the last character of an internal text is a single-byte '\'.
bool EndsWithSeparator(const std::string& text) {
  // Without the empty check, an empty text would count as ending in a separator whenever
  // FileNameStart gives 0.
  return !text.empty() && FileNameStart(text) == text.size();
}

}  // namespace

Quorv::Quorv(DisplayMyLF* collection, QWidget* window) : collection(collection), window_(window) {
  // Captured once, in internal form; FinishOpen later sends the open dialog back to this folder.
  workingDir = CodePage::NativePathToInternal(CurrentDirectory());
  collection->UpdateAvailability();
  // One long operation runs at a time: its end belongs to the step that
  // started it.
  connect(collection, &DisplayMyLF::done, this, [this](const OperationResult& result) {
    // std::exchange clears pending_ before the step runs, so the step may start a further
    // operation and store its own continuation; a done with no pending step is dropped.
    if (Done step = std::exchange(pending_, nullptr)) step(result);
  });
}

Quorv::~Quorv() = default;

void Quorv::SetDialogs(TFormOpen* open, TFormQueryName* queryName) {
  formOpen = open;
  formQueryName = queryName;
}

void Quorv::SetCommandLine(std::vector<std::string> parameters) {
  commandLine = std::move(parameters);
}

bool Quorv::IsBusy() const {
  return collection->IsBusy();
}

bool Quorv::IsLocked() const {
  return collection->IsLocked();
}

void Quorv::ReleaseLock() {
  collection->ReleaseLock();
}

void Quorv::Begin(bool locked) {
  // running may exceed one when frames overlap; each Begin needs exactly one End with the same
  // locked flag, or idle never comes or the lock stays taken.
  ++running;
  if (locked) collection->TakeLock();
}

void Quorv::End(bool locked) {
  if (locked) collection->GiveLock();
  if (--running == 0) emit idle();
}

void Quorv::AfterWork(std::function<void()> step) {
  // No work running: the step runs at once, before AfterWork returns.
  if (!collection->IsWorking()) {
    step();
    return;
  }
  // The work's own end may start more work (the next file of an open):
  // the step waits until none runs.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(collection, &DisplayMyLF::workEnded, this, [this, connection, step] {
    // Disconnecting first makes the handler fire once; the shared_ptr lets the lambda reach its
    // own connection. Re-entering AfterWork re-checks, since the end of one piece of work may have
    // started another.
    disconnect(*connection);
    AfterWork(step);
  });
}

// --- the command frame --------------------------------------------------------------

bool Quorv::Guarded(const std::function<void()>& body) {
  return CommandGuard::Run(body);
}

CommandResult Quorv::RunLocked(Frame frame, const std::function<void()>& body) {
  // Busy covers the lock as well as running work, so a locked command is refused while any other
  // locked command is open.
  if (IsBusy()) return CommandResult::kRefused;
  RunFramed(frame, body, true);
  return CommandResult::kDone;
}

CommandResult Quorv::RunUnlocked(Frame frame, const std::function<void()>& body) {
  // The lists may be in the worker's hands: nothing reads them meanwhile.
  if (collection->IsWorking()) return CommandResult::kRefused;
  RunFramed(frame, body, false);
  return CommandResult::kDone;
}

// Order: count and lock, optionally disable commands, run the body, then wait for any work the
// body started before refreshing availability and ending the frame. An exception in the body is
// absorbed by Guarded and the frame still ends.
void Quorv::RunFramed(Frame frame, const std::function<void()>& body, bool locked) {
  Begin(locked);
  if (frame.disableFirst) Guarded([this] { collection->DisableCommands(); });
  Guarded(body);
  AfterWork([this, frame, locked] {
    if (frame.updateAfter) Guarded([this] { collection->UpdateAvailability(); });
    End(locked);
  });
}

void Quorv::StartOperation(const std::function<void()>& start, Done done) {
  // Stored before start runs, so the step is already in place should the collection emit done
  // before start returns.
  pending_ = std::move(done);
  try {
    start();
  } catch (...) {
    // Thrown before the operation began: its end never comes.
    pending_ = nullptr;
    throw;
  }
}

Quorv::Done Quorv::ThenReport(std::function<void()> step) {
  // Rethrowing the operation's failure inside Guarded treats it like an exception thrown by a
  // command body; the step runs only after a successful operation and may be empty.
  return [step = std::move(step)](const OperationResult& result) {
    Guarded([&] {
      if (result.failure) std::rethrow_exception(result.failure);
      if (step) step();
    });
  };
}

// --- open flows ---------------------------------------------------------------------

void Quorv::LoadOrMake(PaneId pane, const std::string& path, std::string name, OpenKind kind, Next next) {
  // A clash the user answered with a new name (WordOpenResult true) restarts the open under that
  // name; otherwise next gets ok, which is false only when an exception came from the operation or
  // from wording its result. A file that cannot be opened is worded and still counts as ok, so an
  // open of several files goes on.
  auto done = [this, pane, path, name, kind, next](const OperationResult& result) {
    std::string other = name;
    bool again = false;
    const bool ok = Guarded([&] {
      if (result.failure) std::rethrow_exception(result.failure);
      again = WordOpenResult(result.code, path, kind, other);
    });
    if (again)
      LoadOrMake(pane, path, other, kind, next);
    else
      next(ok);
  };
  try {
    // Capturing by reference is sound because start runs inside StartOperation, before this
    // function returns.
    StartOperation(
        [&] {
          if (kind == OpenKind::kFolder)
            collection->MakeListFromFolder(pane, path, name);
          else
            collection->OpenListFile(pane, path, name, kind);
        },
        done);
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
  // When DirPart covers the whole text the folder already ends in a separator and nothing is
  // added; otherwise one byte is counted for it.
  const size_t separator = DirPart(folder).size() == folder.size() ? 0 : 1;
  return folder.size() + separator <= ListFile::kMaxText;
}

// The sentence, then the first file too long (internal, relative to the
// folder) on a line of its own.
QString FileTooLongInside(const std::string& overlong) {
  QString text = U8(kFileTooLongInside);
  // With no overlong path recorded, only the sentence is shown.
  if (!overlong.empty()) text += QStringLiteral("\n") + QtText::ToDisplayPath(overlong);
  return text;
}

}  // namespace

bool Quorv::WordOpenResult(Rc r, const std::string& path, OpenKind kind, std::string& name) {
  const QString shown = QtText::ToDisplayPath(path);
  // What a scan could not read is reported, not hidden: the report also
  // names the files behind kCrcUnreadable and says why a folder gave no list.
  if (kind == OpenKind::kFolder && (r == Rc::kOk || r == Rc::kCrcUnreadable || r == Rc::kNoRecords) &&
      !collection->LastScanIssues().empty()) {
    TFormScanIssues report(path, collection->LastScanIssues(), window_);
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
      UiSeam::ShowMessage(shown + U8(" は存在しません。") + ReasonSuffix(OpenError(path, kind == OpenKind::kFolder)));
      return false;
    case Rc::kBadFormat: UiSeam::ShowMessage(shown + U8(" のファイル形式が正しくありません。")); return false;
    case Rc::kStopped:
      UiSeam::ShowMessage(shown +
                          U8("を読み込み中に中止ボタンが押されました。\n正しくリストファイルを読み直して下さい。"));
      return false;
    // True only when the user confirmed a new name; LoadOrMake then opens again with it.
    case Rc::kNameUsed: return AskOtherName(name);  // again with the new name
    case Rc::kNameTooLong:
      // A too-long name from a list file falls through to the unknown-error message.
      if (kind != OpenKind::kFolder) break;
      UiSeam::ShowMessage(
          shown + (FolderPathFits(path) ? FileTooLongInside(collection->LastOverlongPath()) : U8(kFolderPathTooLong)));
      return false;
    default: break;
  }
  UiSeam::ShowMessage(shown + U8("を読み込み中に原因不明のエラーが発生しました。"));
  return false;
}

bool Quorv::AskOtherName(std::string& name) {
  // Without the name dialog a clash ends the open with no retry.
  if (!formQueryName) return false;
  const QString shown = QtText::ToDisplay(name);
  formQueryName->SetPrompt(QStringLiteral("\"") + shown + QStringLiteral("\"") +
                           U8("と同じ名前のリストファイルが\n既に読み込まれています。\n違う名前を入力して下さい。"));
  formQueryName->SetText(shown);
  if (formQueryName->ShowModal() != TFormQueryName::ResultOK) return false;
  // The caller's name changes only after OK; the user's text is converted back to the internal
  // form.
  name = QtText::FromUserText(formQueryName->Text());
  return true;
}

// Two separate guards, so a failure while refreshing availability does not keep the open dialog
// from being reset.
void Quorv::FinishOpen() {
  Guarded([this] { collection->UpdateAvailability(); });
  Guarded([this] {
    // SetNativeDirectory also makes that folder the process's current directory again, undoing
    // whatever folder the dialog moved to.
    if (formOpen) formOpen->SetNativeDirectory(CodePage::InternalPathToNative(workingDir));
  });
}

// Files open one at a time: each recursion starts from the previous file's continuation. The
// shared vector keeps the items alive across those steps.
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
    // All selected entries are collected before anything opens, in the dialog's display order.
    for (int i = 0; i < formOpen->FileCount(); ++i) {
      if (!formOpen->IsFileSelected(i)) continue;
      // Native bytes all the way: a name that is not UTF-8 still opens.
      const std::string entry = formOpen->FileNativeName(i);
      std::string folder = formOpen->NativeDirectory();
      // The root "/" keeps its single slash: "/" and "a.lft" give "/a.lft", while "/home" and
      // "a.lft" give "/home/a.lft".
      if (folder.empty() || folder.back() != '/') folder += '/';
      OpenItem item;
      item.path = CodePage::NativePathToInternal(folder + entry);
      item.name = ListNameOfFile(item.path);
      // The kind comes from the file name part alone, with the current test mode passed along.
      item.kind = OpenKindForFile(item.path.substr(FileNameStart(item.path)), testMode);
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
    // Internal paths use '\'; the folder gets a trailing one before the list name is taken from it
    // and the scan starts.
    if (!EndsWithSeparator(folder)) folder += '\\';
    name = ListNameOfFolder(folder);
  });
  if (!ok) {
    end(false);
    return;
  }
  LoadOrMake(pane, folder, name, OpenKind::kFolder, end);
}

// The end of an open command, and what the command returns: 1 after a
// reported exception when the command ended before returning.
Quorv::Next Quorv::OpenCommandEnd(std::shared_ptr<bool> failed) {
  // failed is written when the flow ends; the command's return value sees it only if that happened
  // before the command returned.
  return [this, failed](bool ok) {
    *failed = !ok;
    FinishOpen();
    // Releases the lock and count taken by CmdOpen or CmdDropFile. This runs from the last open's
    // continuation, so no AfterWork wait is needed.
    End(true);
  };
}

CommandResult Quorv::CmdOpen(PaneId pane) {
  if (IsBusy()) return CommandResult::kRefused;
  Begin(true);
  auto failed = std::make_shared<bool>(false);
  Next end = OpenCommandEnd(failed);
  // Cancel by default, so a missing dialog ends the command at once as successful.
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
  return *failed ? CommandResult::kRefused : CommandResult::kDone;
}

CommandResult Quorv::CmdDropFile(const std::string& nativePath) {
  if (IsBusy()) return CommandResult::kRefused;
  Begin(true);
  auto failed = std::make_shared<bool>(false);
  Next end = OpenCommandEnd(failed);
  std::string path;
  std::string name;
  OpenKind kind = OpenKind::kListTable;
  const bool ok = Guarded([&] {
    // A path is kept in a buffer of 256 bytes; a longer one is cut.
    path = ListFile::CutText(CodePage::NativePathToInternal(nativePath));
    name = ListNameOfFile(path);
    // Dropped files are always typed as in normal mode and always go to the upper pane.
    kind = OpenKindForFile(path.substr(FileNameStart(path)), false);
  });
  if (ok)
    LoadOrMake(PaneId::kUp, path, name, kind, end);
  else
    end(false);
  return *failed ? CommandResult::kRefused : CommandResult::kDone;
}

StartupResult Quorv::OpenStartupFile() {
  if (startupDone) return StartupResult::kDone;
  // Marked before the busy check, so even a refused call is not repeated by a later one.
  startupDone = true;
  if (commandLine.empty()) return StartupResult::kDone;
  size_t index = 0;
  // "/mdebug" is recognised only as the first parameter; only the parameter after it, if any, is
  // opened, and any further ones are ignored.
  if (commandLine[0] == "/mdebug") {
    emit statusViewerOffered();
    if (commandLine.size() == 1) return StartupResult::kDone;
    index = 1;
  }
  if (IsBusy()) return StartupResult::kRefused;
  Begin(true);
  // The result goes back to the caller when the open ended before the call
  // returned; a failure is signalled whenever it comes.
  struct Outcome {
    bool returned = false;
    StartupResult result = StartupResult::kDone;
  };
  auto outcome = std::make_shared<Outcome>();
  // Every path to the end goes through finish exactly once: it ends the frame, records the result
  // only while the call is still running, and signals a failure whether or not the call has
  // returned.
  auto finish = [this, outcome](StartupResult result) {
    End(true);
    if (!outcome->returned) outcome->result = result;
    if (result == StartupResult::kFailed) emit startupFailed();
  };
  auto fail = [finish] {
    CommandGuard::ShowExceptionMessage("例外が生じました。異常終了します。");
    finish(StartupResult::kFailed);
  };
  try {
    // The parameter's own bytes: a name that is not UTF-8 still opens.
    std::string native = commandLine[index];
    // A relative parameter is taken from the current directory: "a.lft" in "/home/u" becomes
    // "/home/u/a.lft".
    if (native.empty() || native[0] != '/') native = CurrentDirectory() + "/" + native;
    const std::string path = CodePage::NativePathToInternal(native);
    const std::optional<OpenKind> kind = StartupKindForFile(path.substr(FileNameStart(path)));
    // A file whose name gives no startup kind is ignored without a message.
    if (!kind) {
      finish(StartupResult::kIgnored);
    } else {
      StartOperation([&] { collection->OpenListFile(PaneId::kUp, path, ListNameOfFile(path), *kind); },
                     [this, path, finish, fail](const OperationResult& result) {
                       if (result.failure) return fail();
                       if (result.code != Rc::kOk) {
                         UiSeam::ShowMessage(
                             U8("読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。") +
                             (result.code == Rc::kCannotOpen ? ReasonSuffix(OpenError(path, false)) : QString()));
                         return finish(StartupResult::kIgnored);
                       }
                       try {
                         collection->UpdateAvailability();
                         if (formOpen) formOpen->SetNativeDirectory(CodePage::InternalPathToNative(workingDir));
                       } catch (...) {
                         return fail();
                       }
                       finish(StartupResult::kDone);
                     });
    }
  } catch (...) {
    fail();
  }
  // From here on finish no longer changes the result; if the open is still running, the call
  // returns kDone and a later failure arrives only as startupFailed.
  outcome->returned = true;
  return outcome->result;
}

// --- locked commands -------------------------------------------------------------------

void Quorv::Handle(PaneId pane, const PaneRequest& r) {
  // Command results are dropped here; a refused command simply does nothing. The five cases that
  // break at once are handled by the pane itself.
  switch (r.command) {
    case PaneCommand::kOpen: CmdOpen(pane); break;
    case PaneCommand::kSave: CmdSave(pane); break;
    case PaneCommand::kSaveWithComparison: CmdSaveWithComparison(pane); break;
    case PaneCommand::kMoveTree: CmdMoveTree(pane); break;
    case PaneCommand::kDisplayAllButton: CmdDisplayAllButton(pane); break;
    case PaneCommand::kDisplayAllMenu: CmdDisplayAllMenu(pane); break;
    case PaneCommand::kCompare: CmdCompare(); break;
    case PaneCommand::kFindDuplicates: CmdFindDuplicates(pane, r.search); break;
    case PaneCommand::kTreeClick: CmdTreeClick(pane); break;
    case PaneCommand::kListDoubleClick: CmdListDoubleClick(pane); break;
    case PaneCommand::kTreeMouseUp: CmdTreeMouseUp(pane, r.button, r.at.x(), r.at.y()); break;
    case PaneCommand::kListMouseUp: CmdListMouseUp(pane, r.button, r.at.x(), r.at.y()); break;
    case PaneCommand::kPage:
    case PaneCommand::kSortColumn:
    case PaneCommand::kListClick:
    case PaneCommand::kCopyRelative:
    case PaneCommand::kCopyAbsolute: break;  // the pane's own
    case PaneCommand::kJumpToDuplicate: CmdJumpToDuplicate(pane); break;
    case PaneCommand::kTrashDuplicates: CmdActOnDuplicates(pane, DuplicateAction::kTrash); break;
    case PaneCommand::kLinkDuplicates: CmdActOnDuplicates(pane, DuplicateAction::kLink); break;
    case PaneCommand::kProperties: CmdProperties(pane); break;
    case PaneCommand::kSaveFromTree: CmdSaveFromTree(pane); break;
    case PaneCommand::kRename: CmdRename(pane); break;
    case PaneCommand::kDelete: CmdDelete(pane); break;
  }
}

CommandResult Quorv::CmdSave(PaneId pane) {
  // The frame's first flag disables commands before the body and the second refreshes availability
  // afterwards.
  return RunLocked({false, true}, [&] { collection->Pane(pane).Save(); });
}

CommandResult Quorv::CmdCompare() {
  return RunLocked({true, true}, [&] {
    StartOperation([&] { collection->CompareLists(); }, ThenReport([this] { collection->RefreshProperties(); }));
  });
}

CommandResult Quorv::CmdFindDuplicates(PaneId pane, DuplicateSearch search) {
  return RunLocked({true, true}, [&] {
    StartOperation([&] { collection->FindDuplicates(pane, search); },
                   ThenReport([this] { collection->RefreshProperties(); }));
  });
}

CommandResult Quorv::CmdActOnDuplicates(PaneId pane, DuplicateAction action) {
  return RunLocked({true, true}, [&] {
    // Planning runs as an operation; the confirmation comes only after the plan is ready.
    StartOperation([&] { collection->PlanDuplicateAction(pane, action); },
                   ThenReport([this] { ConfirmDuplicateAction(); }));
  });
}

void Quorv::ConfirmDuplicateAction() {
  const GroupAction* planned = collection->PlannedDuplicateAction();
  if (!planned) return;  // nothing to act on: the collection has said why
  TFormDupAction confirmation(*planned, window_);
  if (UiSeam::ExecModal(&confirmation) != QDialog::Accepted) {
    // Declining drops the plan so nothing is acted on.
    collection->CancelDuplicateAction();
    return;
  }
  // This second operation starts from the first one's continuation, after pending_ has been
  // cleared. The frame's AfterWork waits for it too, so the lock holds until acting ends.
  StartOperation([this] { collection->ActOnPlannedDuplicates(); },
                 ThenReport([this] { collection->RefreshProperties(); }));
}

CommandResult Quorv::CmdTreeClick(PaneId pane) {
  return RunLocked({false, true}, [&] {
    collection->ShowSelectedList(pane);
    collection->RefreshProperties();
  });
}

CommandResult Quorv::CmdSync() {
  // Neither disables nor refreshes availability around the refresh.
  return RunLocked({false, false}, [&] { collection->RefreshProperties(); });
}

CommandResult Quorv::CmdDisplayAllButton(PaneId pane) {
  return RunLocked({true, true}, [&] { collection->ToggleDisplayAll(pane, DisplayAllToggle::kButton); });
}

CommandResult Quorv::CmdDisplayAllMenu(PaneId pane) {
  return RunLocked({true, true}, [&] { collection->ToggleDisplayAll(pane, DisplayAllToggle::kMenu); });
}

CommandResult Quorv::CmdDifferencesOnly(bool on) {
  return RunLocked({true, true}, [&] { collection->ShowDifferencesOnly(on); });
}

CommandResult Quorv::CmdToggleTestMode() {
  return RunLocked({false, false}, [&] {
    if (testMode) {
      testMode = false;
      // Both panes always follow the controller's flag, which is also passed when typing chosen
      // files.
      for (PaneId pane : {PaneId::kUp, PaneId::kDown}) collection->Pane(pane).SetTestMode(false);
      UiSeam::ShowMessage(U8("通常モードに入ります。"));
    } else {
      testMode = true;
      for (PaneId pane : {PaneId::kUp, PaneId::kDown}) collection->Pane(pane).SetTestMode(true);
      UiSeam::ShowMessage(U8("リストの比較結果を保存読込できる機能を使えるようにします") +
                          U8("（テスト中の機能です）。\nファイルメニューから選んで下さい。"));
    }
  });
}

CommandResult Quorv::CmdListMouseUp(PaneId pane, Qt::MouseButton button, int x, int y) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).ListPopup(button, x, y); });
}

CommandResult Quorv::CmdTreeMouseUp(PaneId pane, Qt::MouseButton button, int x, int y) {
  return RunLocked({false, true}, [&] { collection->Pane(pane).TreePopup(button, x, y); });
}

CommandResult Quorv::CmdListDoubleClick(PaneId pane) {
  return RunLocked({false, true}, [&] {
    (void)collection->Pane(pane).JumpToDuplicate();  // no duplicate to jump to: nothing happens
    collection->RefreshProperties();
  });
}

// --- unlocked commands -------------------------------------------------------------

CommandResult Quorv::CmdRename(PaneId pane) {
  if (IsBusy()) return CommandResult::kRefused;
  // With the IsBusy check above, renaming is refused both while the lock is held and while work
  // runs.
  return RunUnlocked({true, true}, [&] { RenameFlow(pane); });
}

void Quorv::RenameFlow(PaneId pane) {
  std::string current;
  Rc r = collection->CurrentListName(pane, current);
  if (r == Rc::kNoList) {
    UiSeam::ShowMessage(U8("ツリーが正しく選択されていません。"));
    return;
  }
  if (!formQueryName) return;
  const QString prompt =
      U8("新しい名前を入力してください。\nただし「") + U8("\\/:,;*?\"<>|") + U8("」の文字は使えません。");
  // Each pass restores the original name in the edit field; a clash or forbidden character asks
  // again, and cancel ends the loop with the list unchanged.
  for (;;) {
    formQueryName->SetPrompt(prompt);
    formQueryName->SetText(QtText::ToDisplay(current));
    if (formQueryName->ShowModal() != TFormQueryName::ResultOK) return;
    r = collection->RenameList(pane, QtText::FromUserText(formQueryName->Text()));
    if (r == Rc::kNameUsed) {
      UiSeam::ShowMessage(U8("名前が重複しているか、使えない文字を使っています"));
      continue;
    }
    // kReported means the collection has already shown its own message; any other code than kOk
    // gets the generic one.
    if (r != Rc::kOk && r != Rc::kReported) UiSeam::ShowMessage(U8(kBug));
    return;
  }
}

CommandResult Quorv::CmdDelete(PaneId pane) {
  if (IsBusy()) return CommandResult::kRefused;
  return RunUnlocked({false, false}, [&] {
    (void)collection->DeleteList(pane);  // nothing selected or busy: nothing to delete
    collection->RefreshProperties();
  });
}

CommandResult Quorv::CmdMoveTree(PaneId pane) {
  if (IsBusy()) return CommandResult::kRefused;
  return RunUnlocked({false, false}, [&] {
    (void)collection->MoveList(pane);  // busy: the list stays
    collection->RefreshProperties();
  });
}

CommandResult Quorv::CmdJumpToDuplicate(PaneId pane) {
  // Unlike the double click, this has no IsBusy check, so it runs under the lock and is refused
  // only while work runs.
  return RunUnlocked({false, false}, [&] {
    (void)collection->Pane(pane).JumpToDuplicate();  // no duplicate to jump to: nothing happens
    collection->RefreshProperties();
  });
}

CommandResult Quorv::CmdSaveFromTree(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).Save(); });
}

CommandResult Quorv::CmdSaveWithComparison(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->Pane(pane).SaveWithComparison(); });
}

CommandResult Quorv::CmdProperties(PaneId pane) {
  return RunUnlocked({false, false}, [&] { collection->ShowProperties(pane); });
}

CommandResult Quorv::CmdDisplaySize(DisplaySize size) {
  static constexpr WindowSize kSmall{580, 454, 193, 170};
  static constexpr WindowSize kNormal{721, 574, 253, 217};
  static constexpr WindowSize kLarge{820, 740, 336, 250};
  // A bare frame: nothing is disabled, there is no wait for work, and the emit runs before End.
  Begin(false);
  Guarded([&] {
    switch (size) {
      case DisplaySize::kSmall: emit displaySizeChosen(kSmall); break;
      case DisplaySize::kNormal: emit displaySizeChosen(kNormal); break;
      case DisplaySize::kLarge: emit displaySizeChosen(kLarge); break;
    }
  });
  End(false);
  return CommandResult::kDone;
}

bool Quorv::HasUnsavedLists() {
  Begin(false);
  bool modified = false;
  // An exception while checking leaves modified false, so the answer is then that nothing is
  // unsaved.
  Guarded([&] { modified = collection->IsAnyModified(); });
  End(false);
  return modified;
}

std::string Quorv::StatusText() const {
  // One tab-separated name and value per line; the lock shows as 1 or 0.
  return "workingDir:\t" + CodePage::InternalPathToUtf8(workingDir) + "\nformLocked:\t" + (IsLocked() ? "1" : "0");
}
