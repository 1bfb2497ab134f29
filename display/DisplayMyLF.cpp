/*
 * Implements the collection's slot lookup and removal, the pane commands that span slots, and the
 * compare and duplicate-search operations. Each long operation first refuses while work_ runs. It
 * then builds a job run on the worker and an apply run on the screen thread, and hands both to
 * RunWork. RunWork freezes both tables, thaws them at the end and emits done with apply's result.
 * State that job and apply share lives in shared_ptrs captured by both. The slots stay packed:
 * mylf_[0] up to mylf_[lfNowN_ - 1] hold the lists.
 */
#include "DisplayMyLF.h"

#include <QCursor>
#include <QGuiApplication>
#include <memory>

#include "CodePage.h"
#include "DigestPass.h"
#include "FolderTreeModel.h"
#include "ListKinds.h"
#include "QtText.h"
#include "StatusPanels.h"
#include "TextHelpers.h"
#include "TreeListView.h"
#include "UiSeam.h"

using QtText::U8;

namespace {

// Characters a list name may not contain. The internal text is searched
// character by character, and its decoded form too, since the code page
// layer stores '\', '|' and ':' typed by the user as escapes.
bool HasRefusedCharacter(const std::string& name) {
  static const char kRefused[] = "\\/:,;*?\"<>|";
  const std::string decoded = CodePage::InternalToUtf8(name);
  for (const char* c = kRefused; *c; ++c) {
    if (FindChar(name, *c) >= 0) return true;
    // In UTF-8 an ASCII byte is always a character of its own.
    if (decoded.find(*c) != std::string::npos) return true;
  }
  return false;
}

// The arrow cursor shows busy until End (or the end of the object).
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
  ~BusyCursor() { End(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  // End runs twice in a comparison: once from apply, then from the destructor. on_ makes sure the
  // override cursor pushed by the constructor is restored only once.
  void End() {
    if (!on_) return;
    on_ = false;
    QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool on_ = true;
};

// A comparison runs once in each direction, each pass counting its own
// records from 1: reported as one share of the whole, the first pass the
// first half, so that it never goes back.
Progress BothWaysAsOne(Progress progress) {
  // pass and last live in shared_ptrs so that every copy of the returned callable updates one
  // count.
  auto pass = std::make_shared<int64_t>(0);
  auto last = std::make_shared<int64_t>(0);
  return [progress = std::move(progress), pass, last](const ProgressEvent& e) {
    if (!progress) return 0;
    // Events of other phases, and events with no total, pass through unchanged. Without a progress
    // callable the wrapper reports nothing and returns 0.
    if (e.phase != ProgressPhase::kCompare || e.total <= 0) return progress(e);
    // A done not above the last one seen means the counter restarted, so the second direction
    // began. pass only ever goes from 0 to 1, so a later restart does not move it further.
    if (e.done <= *last && *pass == 0) *pass = 1;
    *last = e.done;
    constexpr int64_t kHalf = 1000;
    // Example with total 200: the first pass at done 100 reports 0 + 100*1000/200 = 500 of 2000,
    // and the second pass at done 100 reports 1000 + 500 = 1500 of 2000.
    return progress(ProgressEvent{e.phase, *pass * kHalf + e.done * kHalf / e.total, 2 * kHalf, e.path});
  };
}

}  // namespace

DisplayMyLF::DisplayMyLF(TreeListView* up, TreeListView* down, StatusPanels* status, QObject* parent)
    : QObject(parent), paneUp_(up), paneDown_(down), statusBar_(status) {
  // A report is passed to each display whose flag is set. The comparison percentage goes only to
  // the status bar.
  connect(&work_, &BackgroundWork::progressed, this, [this](const WorkProgress& progress) {
    if (making_) ShowFolderProgress(progress);
    if (digesting_) ShowDigestProgress(progress);
    if (comparing_ && progress.phase == ProgressPhase::kCompare && progress.total > 0)
      ShowStatus(U8("比較中…") + QString::number(progress.done * 100 / progress.total) + QStringLiteral("%"));
  });
  connect(&work_, &BackgroundWork::ended, this, &DisplayMyLF::workEnded);
  for (TreeListView* pane : {paneUp_, paneDown_}) pane->ShareLock(&lock_, &work_);
}

DisplayMyLF::~DisplayMyLF() {
  // mylf_ is declared after work_ and is therefore destroyed first, so the work is cancelled here,
  // before any member goes.
  work_.Cancel();
}

bool DisplayMyLF::IsNameUsed(const std::string& name) const {
  // Null slots inside the used range are skipped. Names match when CompareText returns 0.
  for (int i = 0; i < lfNowN_; ++i) {
    if (mylf_[i] && CompareText(mylf_[i]->LFName, name) == 0) return true;
  }
  return false;
}

int DisplayMyLF::FindListByNode(TreeNode node) const {
  return ListsView(mylf_, lfNowN_, kSlots).FindListByNode(node);
}

bool DisplayMyLF::IsAnyModified() const {
  for (int i = 0; i < lfNowN_; ++i) {
    if (mylf_[i] && mylf_[i]->modified != 0) return true;
  }
  return false;
}

void DisplayMyLF::ShowStatus(const QString& text) {
  if (statusBar_) statusBar_->ShowStatus(text);
}

void DisplayMyLF::EndNow(Rc result) {
  // Emitted at once, on the calling thread, with no failure.
  emit done({result, nullptr});
}

void DisplayMyLF::RunWork(BackgroundWork::Job job, Apply apply) {
  // Frozen before the work starts, so the tables keep showing what they showed while the worker
  // changes the lists.
  for (TreeListView* pane : {paneUp_, paneDown_}) pane->FreezeTable(true);
  work_.Start(std::move(job), [this, apply = std::move(apply)](Counted value, std::exception_ptr failure) {
    for (TreeListView* pane : {paneUp_, paneDown_}) pane->FreezeTable(false);
    Rc r = Rc::kOk;
    // If apply throws, r stays kOk and the exception becomes the failure that done carries.
    try {
      r = apply(value, failure);
    } catch (...) {
      failure = std::current_exception();
    }
    emit done({r, failure});
  });
}

Rc DisplayMyLF::MapResult(Counted r) {
  // Any code other than the two named ones shows the generic message. kReported tells the caller
  // that the user has already been told.
  if (r.ok()) return Rc::kOk;
  const char* text;
  switch (r.code()) {
    case Rc::kNoList: text = "リストが選ばれていません"; break;
    case Rc::kEmptyList: text = "データがありません"; break;
    default: text = "原因不明のエラーです"; break;
  }
  UiSeam::ShowMessage(U8(text));
  return Rc::kReported;
}

void DisplayMyLF::CompareLists() {
  if (work_.Running()) return EndNow(Rc::kReported);
  // Sorting and comparing a million records takes seconds: the cursor and
  // the status bar say so until the end.
  auto busy = std::make_shared<BusyCursor>();
  // Filled here on the screen thread, run on the worker, and shown in apply.
  auto comparison = std::make_shared<TreeListView::Comparison>();
  // Prepared before the job starts. A failed preparation still lets the job read digests and sort,
  // and the job then returns this code.
  const Rc prepared = paneUp_->PrepareComparison(*paneDown_, *comparison);
  ShowStatus(U8("比較中…"));
  comparing_ = true;
  // FAT disks keep times in 2-second steps.
  constexpr int64_t kFatWindow = 2;
  TimeTolerance tolerance;
  // When the option is off, the tolerance keeps its default window.
  if (timeWindow_) tolerance.windowSeconds = kFatWindow;
  std::vector<MyListFile*> shown;
  for (TreeListView* pane : {paneUp_, paneDown_}) {
    if (pane->currentLF) shown.push_back(pane->currentLF);
  }
  DigestKind digestKind = DigestKind::kNone;
  MyListFile* digestList = DigestsNeeded(digestKind);
  auto digestsStopped = std::make_shared<bool>(false);  // written by the job, read after it
  if (digestList) {
    // Setting digesting_ sends CRC-phase reports to ShowDigestProgress while the digests are read.
    digesting_ = digestList;
    emit progressShown({QString(), 0});
  }
  auto job = [shown, comparison, prepared, tolerance, digestList, digestKind,
              digestsStopped](const Progress& progress) -> Counted {
    // A stopped digest read ends the job as kOk without comparing. apply then sees digestsStopped
    // and reports the stop instead.
    if (digestList && AddDigests(*digestList, digestKind, progress) == Rc::kStopped) {
      *digestsStopped = true;
      return Rc::kOk;
    }
    for (MyListFile* list : shown) list->ClearCompare();
    for (MyListFile* list : shown) {
      // Lists without records are skipped, since NowN - 1 would be -1. A list already sorted by
      // that key is left as it is.
      if (list->NowN > 0 && list->sortKey[View::kDuplicates] != SortKey::kFolderNameExt)
        (void)list->Sort(SortKey::kFolderNameExt, View::kDuplicates, 0, list->NowN - 1);
    }
    if (prepared != Rc::kOk) return prepared;
    return TreeListView::RunComparison(*comparison, BothWaysAsOne(progress), tolerance);
  };
  auto apply = [this, comparison, prepared, digestsStopped, busy](Counted result, std::exception_ptr& failure) {
    // The cursor and the flags are reset before any early return, so every ending clears them.
    busy->End();
    comparing_ = false;
    if (digesting_) emit progressHidden();
    digesting_ = nullptr;
    // done then carries the failure; the code it reports says nothing.
    if (failure) return Rc::kReported;
    if (*digestsStopped) {
      ShowStatus(U8("比較中止"));
      return Rc::kOk;
    }
    if (prepared == Rc::kOk) paneUp_->ShowComparison(*paneDown_, *comparison);
    ShowStatus(U8("比較終了"));
    return MapResult(result);
  };
  RunWork(job, apply);
}

void DisplayMyLF::FindDuplicates(PaneId id, DuplicateSearch search) {
  if (work_.Running()) return EndNow(Rc::kReported);
  TreeListView* pane = &Pane(id);
  ShowStatus(U8("重複検索中…"));
  MyListFile* list = pane->currentLF;
  const Rc prepared = pane->PrepareDuplicates(search);
  auto job = [list, search, prepared](const Progress& progress) -> Counted {
    // The list is cleared even when preparation failed. The search runs only when it succeeded.
    if (list) list->ClearCompare();
    if (prepared != Rc::kOk) return prepared;
    return ::FindDuplicates(*list, static_cast<int>(search), progress);
  };
  auto apply = [this, pane, list, prepared](Counted result, std::exception_ptr& failure) {
    if (failure) return Rc::kReported;
    if (prepared == Rc::kOk) pane->ShowDuplicates(list);
    ShowStatus(U8("重複検索終了"));
    return MapResult(result);
  };
  RunWork(job, apply);
}

int DisplayMyLF::ShowSelectedList(PaneId id) {
  TreeListView* pane = &Pane(id);
  const TreeNode node = pane->SelectedNode();
  // No selected node: the pane shows no list and the call counts as done.
  if (!node) {
    pane->ShowList(nullptr);
    return 0;
  }
  const int s = FindListByNode(FolderTreeModel::RootOf(node));
  // The pane keeps what it showed.
  if (s < 0) return s;
  pane->ShowList(mylf_[s].get());
  return 0;
}

void DisplayMyLF::Statistics(PaneId id, PaneStatistics& out) const {
  const TreeListView& pane = Pane(id);
  int s = -1;
  // With no selection, or no list for its root, the pane is given null.
  if (const TreeNode node = pane.SelectedNode()) s = FindListByNode(FolderTreeModel::RootOf(node));
  pane.GetStatistics(s >= 0 ? mylf_[s].get() : nullptr, out);
}

void DisplayMyLF::SetMenuStates(const MenuStates& states) {
  menuStates_ = states;
  // Emitted on every call, even when the states are unchanged.
  emit menuStatesChanged(menuStates_);
}

void DisplayMyLF::UpdateAvailability() {
  const bool comparePossible = paneUp_->currentLF && paneDown_->currentLF;
  // The second argument allows opening while a slot is free.
  paneDown_->EnableCommands(comparePossible, lfNowN_ < kSlots);
  paneUp_->EnableCommands(comparePossible, lfNowN_ < kSlots);
  // Only differences of a comparison can be shown: without a compared list
  // in either pane the item goes off and stays off.
  auto compared = [](const TreeListView* pane) {
    return pane->currentLF && pane->currentLF->Compared == CompareState::kCompared;
  };
  const bool anyCompared = compared(paneUp_) || compared(paneDown_);
  // Turning the mode off also clears differencesOnly_, so the states built below show it
  // unchecked.
  if (!anyCompared && differencesOnly_) ShowDifferencesOnly(false);
  // The item acts on display-all mode only: in folder mode it would be
  // ticked without changing what is shown.
  auto acts = [&](const TreeListView* pane) { return compared(pane) && pane->lvFldON; };
  SetMenuStates({comparePossible, acts(paneUp_) || acts(paneDown_), differencesOnly_});
}

void DisplayMyLF::ShowDifferencesOnly(bool on) {
  differencesOnly_ = on;
  paneUp_->SetDifferencesOnly(on);
  paneDown_->SetDifferencesOnly(on);
  MenuStates states = menuStates_;
  // Only the tick changes. Whether the item is enabled stays as UpdateAvailability last set it.
  states.differencesChecked = on;
  SetMenuStates(states);
}

void DisplayMyLF::DisableCommands() {
  MenuStates states = menuStates_;
  // Only the compare item goes off; the differences item keeps its states.
  states.compare = false;
  SetMenuStates(states);
  paneDown_->DisableCommands();
  paneUp_->DisableCommands();
}

Rc DisplayMyLF::CurrentListName(PaneId id, std::string& name) const {
  return Pane(id).CurrentListName(name);
}

Rc DisplayMyLF::RenameList(PaneId id, const std::string& newName) {
  if (IsBusy()) return Rc::kReported;
  // A list name is never empty: it names the list's nodes and files.
  if (newName.empty() || IsNameUsed(newName) || HasRefusedCharacter(newName)) return Rc::kNameUsed;
  return Pane(id).RenameCurrentList(newName);
}

void DisplayMyLF::DestroySlot(int slot) {
  // A slot outside the used range is ignored.
  if (slot < 0 || slot >= lfNowN_) return;
  mylf_[slot].reset();
  // Later lists move down one place. Example: with 3 lists and slot 0 removed, lists 1 and 2 move
  // to 0 and 1, and the count becomes 2.
  for (int i = slot; i + 1 < lfNowN_; ++i) mylf_[i] = std::move(mylf_[i + 1]);
  --lfNowN_;
}

Rc DisplayMyLF::DeleteList(PaneId id) {
  if (IsBusy()) return Rc::kReported;
  TreeListView* pane = &Pane(id);
  const TreeNode node = pane->SelectedNode();
  if (!node) return Rc::kNoSelection;
  const int s = FindListByNode(FolderTreeModel::RootOf(node));
  if (s < 0) return Rc::kNoSelection;
  // The pane gives the list up first. If it fails, the slot and the list are kept.
  const Rc r = pane->DeleteList(mylf_[s].get());
  if (r != Rc::kOk) return r;
  DestroySlot(s);
  (void)ShowSelectedList(id);  // the list just shown is found
  UpdateAvailability();
  return Rc::kOk;
}

Rc DisplayMyLF::MoveList(PaneId id) {
  if (IsBusy()) return Rc::kReported;
  // DetachList may return null. The pane then shows its selected list and the other pane gets
  // nothing.
  MyListFile* list = Pane(id).DetachList();
  ShowSelectedList(id);
  if (list) Pane(OtherPane(id)).AttachList(list);
  UpdateAvailability();
  return Rc::kOk;
}

int DisplayMyLF::ToggleDisplayAll(PaneId id, DisplayAllToggle toggle) {
  // The mode is set first, so ShowSelectedList shows the list in the new mode.
  Pane(id).SetDisplayAll(toggle);
  return ShowSelectedList(id);
}
