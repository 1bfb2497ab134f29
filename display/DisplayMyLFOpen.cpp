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
  if (lfNowN_ < kSlots) return false;
  UiSeam::ShowMessage(U8(kFullMessage));
  return true;
}

void DisplayMyLF::KeepList(TreeListView& pane, std::unique_ptr<MyListFile> list) {
  MyListFile* kept = list.get();
  const int slot = lfNowN_;
  mylf_[slot] = std::move(list);
  try {
    // A list lives in exactly one pane.
    (void)pane.BuildTree(kept);  // the list has records
    pane.ShowList(kept);
  } catch (...) {
    pane.RemoveTree(kept);
    if (pane.currentLF == kept) pane.ShowList(nullptr);
    mylf_[slot].reset();
    throw;
  }
  ++lfNowN_;
}

void DisplayMyLF::OpenListFile(PaneId id, const std::string& path, const std::string& name, OpenKind kind) {
  TreeListView* pane = &Pane(id);
  if (work_.Running()) return EndNow(Rc::kReported);
  if (SlotsFull()) return EndNow(Rc::kReported);
  if (IsNameUsed(name)) return EndNow(Rc::kNameUsed);
  // The list joins the slots only when it has been read: until then it is
  // the worker's alone.
  auto list = std::make_shared<std::unique_ptr<MyListFile>>(std::make_unique<MyListFile>(lfNowN_));
  ShowStatus(U8("ファイル読込中..."));
  auto job = [list, path, name, kind](const Progress& progress) -> Counted {
    return (*list)->ReadListByKind(path, name, kind, progress);
  };
  auto apply = [this, pane, list](Counted result, std::exception_ptr& failure) {
    ShowStatus(U8("ファイル読込終了."));
    const Rc r = result.code();
    if (failure || r != Rc::kOk) return r;
    KeepList(*pane, std::move(*list));
    WarnDigestFile(*mylf_[lfNowN_ - 1]);
    return Rc::kOk;
  };
  RunWork(job, apply);
}

void DisplayMyLF::MakeListFromFolder(PaneId id, const std::string& folder, const std::string& name) {
  TreeListView* pane = &Pane(id);
  if (work_.Running()) return EndNow(Rc::kReported);
  if (SlotsFull()) return EndNow(Rc::kReported);
  if (IsNameUsed(name)) return EndNow(Rc::kNameUsed);
  auto list = std::make_shared<std::unique_ptr<MyListFile>>(std::make_unique<MyListFile>(lfNowN_));
  lastScanIssues_.clear();
  lastOverlongPath_.clear();
  making_ = list->get();
  emit windowAside(true);
  emit progressShown({});
  MakeListOptions options;
  options.folder = folder;
  options.name = name;
  options.digest = digestKind_;
  auto job = [list, options](const Progress& progress) -> Counted {
    MakeListCalls calls;
    calls.walk = progress;
    calls.crc = [progress](int64_t) { return progress; };  // the pass's events carry its total
    return (*list)->Make(options, calls).result;
  };
  auto apply = [this, pane, list](Counted result, std::exception_ptr& failure) {
    const Rc r = result.code();
    // Whatever happened, the windows come back.
    making_ = nullptr;
    emit progressHidden();
    emit windowAside(false);
    if (failure) {
      failure = nullptr;
      return Rc::kMakeException;
    }
    const MyListFile* made = list->get();
    lastScanIssues_ = made->scanIssues;
    lastOverlongPath_ = made->overlongPath;
    // Stopped during the CRC pass (kStopped) or with unreadable files
    // (kCrcUnreadable), the list is kept without the CRCs it could not get.
    if (made->NowN < 1 || !made->treeNodes) return r;
    try {
      KeepList(*pane, std::move(*list));
    } catch (...) {
      return Rc::kMakeException;
    }
    return r;
  };
  RunWork(job, apply);
}

void DisplayMyLF::ShowFolderProgress(const WorkProgress& progress) {
  if (progress.phase == ProgressPhase::kScan) ShowScanProgress(progress.done);
  if (progress.phase == ProgressPhase::kCrc) ShowCrcProgress(progress.done, progress.total);
}

void DisplayMyLF::ShowScanProgress(int64_t files) {
  emit progressShown({U8("ファイル検索中：") + QString::number(files)});
}

// The CRC pass reports only after the scan has ended, and the report
// reaches this thread through the work's hand-over: the list's count and
// base folder, which the pass does not change, may be read here.
void DisplayMyLF::ShowCrcProgress(int64_t done, int64_t total) {
  const int64_t doneK = done / 1024;
  const int64_t totalK = total / 1024;
  emit progressShown({U8("CRC読み込み中\n読込元：") + QtText::ToDisplayPath(making_->CurDir) + U8("\n総ファイル数：") +
                    QString::fromStdString(FormatGrouped64(making_->NowN)) + QStringLiteral("\n") +
                    QString::fromStdString(FormatGrouped64(doneK)) + QStringLiteral("k/") +
                    QString::fromStdString(FormatGrouped64(totalK)) + QStringLiteral("k"),
                ShareOf(doneK, totalK)});
}
