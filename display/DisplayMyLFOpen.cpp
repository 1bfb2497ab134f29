// The collection's open flows (list file, folder) and the progress dialog
// of a folder being made.

#include "DigestFileWarning.h"
#include "DisplayMyLF.h"
#include "QtText.h"
#include "TextHelpers.h"
#include "TreeListView.h"
#include "UiSeam.h"

using QtText::U8;

bool DisplayMyLF::SlotsFull() {
  if (lfNowN < lfDatN) return false;
  UiSeam::ShowMessage(U8(kFullMessage));
  return true;
}

Rc DisplayMyLF::OpenListFile(PaneId id, const std::string& path, const std::string& name, int kind, Done done) {
  TreeListView* pane = &Pane(id);
  if (work.Running()) return EndNow(Rc::kReported, done);
  if (SlotsFull()) return EndNow(Rc::kReported, done);
  if (IsNameUsed(name)) return EndNow(Rc::kNameUsed, done);
  // The list joins the slots only when it has been read: until then it is
  // the worker's alone.
  auto list = std::make_shared<std::unique_ptr<MyListFile>>(std::make_unique<MyListFile>(lfNowN));
  ShowStatus(U8("ファイル読込中..."));
  auto job = [list, path, name, kind](const Progress& progress) {
    return RcValue((*list)->ReadListByKind(path, name, kind, progress));
  };
  auto apply = [this, pane, list](int32_t value, std::exception_ptr& failure) {
    ShowStatus(U8("ファイル読込終了."));
    const Rc r = static_cast<Rc>(value);
    if (failure || r != Rc::kOk) return r;
    const int slot = lfNowN;
    mylf[slot] = std::move(*list);
    try {
      // A list lives in exactly one pane.
      (void)pane->BuildTree(mylf[slot].get());  // the list has records
      pane->ShowList(mylf[slot].get());
    } catch (...) {
      pane->RemoveTree(mylf[slot].get());
      if (pane->currentLF == mylf[slot].get()) pane->ShowList(nullptr);
      mylf[slot].reset();
      throw;
    }
    ++lfNowN;
    WarnDigestFile(*mylf[slot]);
    return Rc::kOk;
  };
  return RunWork(job, apply, done);
}

Rc DisplayMyLF::MakeListFromFolder(PaneId id, const std::string& folder, const std::string& name, Done done) {
  TreeListView* pane = &Pane(id);
  if (work.Running()) return EndNow(Rc::kReported, done);
  if (SlotsFull()) return EndNow(Rc::kReported, done);
  if (IsNameUsed(name)) return EndNow(Rc::kNameUsed, done);
  auto list = std::make_shared<std::unique_ptr<MyListFile>>(std::make_unique<MyListFile>(lfNowN));
  lastScanIssues.clear();
  making_ = list->get();
  if (windowAside) windowAside(true);
  ShowProgress({});
  MakeListOptions options;
  options.folder = folder;
  options.name = name;
  options.digest = digestKind;
  auto job = [list, options](const Progress& progress) {
    MakeListCalls calls;
    calls.walk = progress;
    calls.crc = [progress](int64_t) { return progress; };  // the pass's events carry its total
    return RcValue((*list)->Make(options, calls).result);
  };
  auto apply = [this, pane, list](int32_t value, std::exception_ptr& failure) {
    const Rc r = static_cast<Rc>(value);
    // Whatever happened, the windows come back.
    making_ = nullptr;
    HideProgress();
    if (windowAside) windowAside(false);
    if (failure) {
      failure = nullptr;
      return Rc::kMakeException;
    }
    MyListFile* made = list->get();
    lastScanIssues = made->scanIssues;
    // Stopped during the CRC pass (kStopped) or with unreadable files
    // (kCrcUnreadable), the list is kept without the CRCs it could not get.
    if (made->NowN < 1 || !made->treeNodes) return r;
    const int slot = lfNowN;
    mylf[slot] = std::move(*list);
    try {
      (void)pane->BuildTree(made);  // the list has records
      pane->ShowList(made);
    } catch (...) {
      pane->RemoveTree(made);
      if (pane->currentLF == made) pane->ShowList(nullptr);
      mylf[slot].reset();
      return Rc::kMakeException;
    }
    ++lfNowN;
    return r;
  };
  return RunWork(job, apply, done);
}

void DisplayMyLF::ShowFolderProgress(const WorkProgress& progress) {
  if (progress.phase == ProgressPhase::kScan) ShowScanProgress(progress.done);
  if (progress.phase == ProgressPhase::kCrc) ShowCrcProgress(progress.done, progress.total);
}

void DisplayMyLF::ShowScanProgress(int64_t files) {
  ShowProgress({U8("ファイル検索中：") + QString::number(files)});
}

// The CRC pass reports only after the scan has ended, and the report
// reaches this thread through the work's hand-over: the list's count and
// base folder, which the pass does not change, may be read here.
void DisplayMyLF::ShowCrcProgress(int64_t done, int64_t total) {
  const int64_t doneK = done / 1024;
  const int64_t totalK = total / 1024;
  ShowProgress({U8("CRC読み込み中\n読込元：") + QtText::ToDisplayPath(making_->CurDir) + U8("\n総ファイル数：") +
                    QString::fromStdString(FormatGrouped64(making_->NowN)) + QStringLiteral("\n") +
                    QString::fromStdString(FormatGrouped64(doneK)) + QStringLiteral("k/") +
                    QString::fromStdString(FormatGrouped64(totalK)) + QStringLiteral("k"),
                ShareOf(doneK, totalK)});
}
