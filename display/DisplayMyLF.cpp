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

// A job's number as what it stands for: a count, or a code.
Counted CountedOfValue(int32_t value) {
  return value >= 0 ? Counted::Of(value) : Counted(static_cast<Rc>(value));
}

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
  auto pass = std::make_shared<int64_t>(0);
  auto last = std::make_shared<int64_t>(0);
  return [progress = std::move(progress), pass, last](const ProgressEvent& e) {
    if (!progress) return 0;
    if (e.phase != ProgressPhase::kCompare || e.total <= 0) return progress(e);
    if (e.done <= *last && *pass == 0) *pass = 1;
    *last = e.done;
    constexpr int64_t kHalf = 1000;
    return progress(ProgressEvent{e.phase, *pass * kHalf + e.done * kHalf / e.total, 2 * kHalf, e.path});
  };
}

}  // namespace

DisplayMyLF::DisplayMyLF(TreeListView* up, TreeListView* down, StatusPanels* status)
    : paneUp(up), paneDown(down), statusBar(status) {
  QObject::connect(&work, &BackgroundWork::progressed, &work, [this](const WorkProgress& progress) {
    if (making_) ShowFolderProgress(progress);
    if (digesting_) ShowDigestProgress(progress);
    if (comparing_ && progress.phase == ProgressPhase::kCompare && progress.total > 0)
      ShowStatus(U8("比較中…") + QString::number(progress.done * 100 / progress.total) + QStringLiteral("%"));
  });
}

// The work may be comparing lists of the slots, which go before it.
DisplayMyLF::~DisplayMyLF() {
  work.Cancel();
}

void DisplayMyLF::ShowProgress(const ProgressView& view) {
  if (progressShown) progressShown(view);
}

void DisplayMyLF::HideProgress() {
  if (progressHidden) progressHidden();
}

int DisplayMyLF::IsNameUsed(const std::string& name) const {
  for (int i = 0; i < lfNowN; ++i) {
    if (mylf[i] && CompareText(mylf[i]->LFName, name) == 0) return 1;
  }
  return 0;
}

int DisplayMyLF::FindListByNode(TreeNode node) const {
  int found = -1;
  for (int i = 0; i < lfNowN; ++i) {
    const MyListFile* list = mylf[i].get();
    if (!list || list->maxTreeNode <= 0 || list->GetTreeNode(0) != node || !node) continue;
    if (found >= 0) return -2;
    found = i;
  }
  return found;
}

int DisplayMyLF::IsAnyModified() const {
  for (int i = 0; i < lfNowN; ++i) {
    if (mylf[i] && mylf[i]->modified != 0) return 1;
  }
  return 0;
}

void DisplayMyLF::ShowStatus(const QString& text) {
  if (statusBar) statusBar->ShowStatus(text);
}

void DisplayMyLF::ShowInfo(const QString& text) {
  if (statusBar) statusBar->ShowInfo(text);
}

bool DisplayMyLF::IsBusy() const {
  return lock.Busy();
}

Rc DisplayMyLF::EndNow(Rc result, const Done& done) {
  if (done) done(result, nullptr);
  return result;
}

Rc DisplayMyLF::RunWork(BackgroundWork::Job job, Apply apply, const Done& done) {
  struct Outcome {
    bool ended = false;
    Rc result = Rc::kOk;
    std::exception_ptr failure;
  };
  auto outcome = std::make_shared<Outcome>();
  for (TreeListView* pane : {paneUp, paneDown}) pane->FreezeTable(true);
  work.Start(std::move(job),
             [this, apply = std::move(apply), done, outcome](int32_t value, std::exception_ptr failure) {
               for (TreeListView* pane : {paneUp, paneDown}) pane->FreezeTable(false);
               Rc r = Rc::kOk;
               try {
                 r = apply(value, failure);
               } catch (...) {
                 failure = std::current_exception();
               }
               *outcome = Outcome{true, r, failure};
               if (done) done(r, failure);
             });
  if (!outcome->ended) return kWorking;
  if (outcome->failure && !done) std::rethrow_exception(outcome->failure);
  return outcome->result;
}

Rc DisplayMyLF::MapResult(Counted r) {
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

Rc DisplayMyLF::CompareLists(Done done) {
  if (work.Running()) return EndNow(Rc::kReported, done);
  // Sorting and comparing a million records takes seconds: the cursor and
  // the status bar say so until the end.
  auto busy = std::make_shared<BusyCursor>();
  auto comparison = std::make_shared<TreeListView::Comparison>();
  const Rc prepared = paneUp->PrepareComparison(*paneDown, *comparison);
  ShowStatus(U8("比較中…"));
  comparing_ = true;
  // FAT disks keep times in 2-second steps.
  constexpr int64_t kFatWindow = 2;
  TimeTolerance tolerance;
  if (timeWindow) tolerance.windowSeconds = kFatWindow;
  std::vector<MyListFile*> shown;
  for (TreeListView* pane : {paneUp, paneDown}) {
    if (pane->currentLF) shown.push_back(pane->currentLF);
  }
  DigestKind digestKind = DigestKind::kNone;
  MyListFile* digestList = DigestsNeeded(digestKind);
  auto digestsStopped = std::make_shared<bool>(false);  // written by the job, read after it
  if (digestList) {
    digesting_ = digestList;
    ShowProgress({QString(), 0});
  }
  auto job = [shown, comparison, prepared, tolerance, digestList, digestKind,
              digestsStopped](const Progress& progress) {
    if (digestList && AddDigests(*digestList, digestKind, progress) == Rc::kStopped) {
      *digestsStopped = true;
      return RcValue(Rc::kOk);
    }
    for (MyListFile* list : shown) list->ClearCompare();
    for (MyListFile* list : shown) {
      if (list->NowN > 0 && list->sortKey[View::kDuplicates] != SortKey::kFolderNameExt)
        (void)list->Sort(SortKey::kFolderNameExt, View::kDuplicates, 0, list->NowN - 1);
    }
    if (prepared != Rc::kOk) return RcValue(prepared);
    return TreeListView::RunComparison(*comparison, BothWaysAsOne(progress), tolerance).value();
  };
  auto apply = [this, comparison, prepared, digestsStopped, busy](int32_t value, std::exception_ptr& failure) {
    busy->End();
    comparing_ = false;
    if (digesting_) HideProgress();
    digesting_ = nullptr;
    if (failure) return Rc::kReported;
    if (*digestsStopped) {
      ShowStatus(U8("比較中止"));
      return Rc::kOk;
    }
    if (prepared == Rc::kOk) paneUp->ShowComparison(*paneDown, *comparison);
    ShowStatus(U8("比較終了"));
    return MapResult(CountedOfValue(value));
  };
  return RunWork(job, apply, done);
}

Rc DisplayMyLF::FindDuplicates(PaneId id, int kind, Done done) {
  if (work.Running()) return EndNow(Rc::kReported, done);
  TreeListView* pane = &Pane(id);
  ShowStatus(U8("重複検索中…"));
  MyListFile* list = pane->currentLF;
  const Rc prepared = pane->PrepareDuplicates(kind);
  auto job = [list, kind, prepared](const Progress& progress) {
    if (list) list->ClearCompare();
    if (prepared != Rc::kOk) return RcValue(prepared);
    return ::FindDuplicates(*list, kind, progress).value();
  };
  auto apply = [this, pane, list, prepared](int32_t value, std::exception_ptr& failure) {
    if (failure) return Rc::kReported;
    if (prepared == Rc::kOk) pane->ShowDuplicates(list);
    ShowStatus(U8("重複検索終了"));
    return MapResult(CountedOfValue(value));
  };
  return RunWork(job, apply, done);
}

int DisplayMyLF::ShowSelectedList(PaneId id) {
  TreeListView* pane = &Pane(id);
  const TreeNode node = pane->SelectedNode();
  if (!node) {
    pane->ShowList(nullptr);
    return 0;
  }
  const int s = FindListByNode(FolderTreeModel::RootOf(node));
  if (s < 0) return s;
  pane->ShowList(mylf[s].get());
  return 0;
}

void DisplayMyLF::Statistics(PaneId id, PaneStatistics& out) const {
  const TreeListView& pane = Pane(id);
  int s = -1;
  if (const TreeNode node = pane.SelectedNode()) s = FindListByNode(FolderTreeModel::RootOf(node));
  pane.GetStatistics(s >= 0 ? mylf[s].get() : nullptr, out);
}

void DisplayMyLF::ShowProperties(PaneId id) {
  if (propertiesShown) propertiesShown(id);
}

void DisplayMyLF::RefreshProperties() {
  if (propertiesRefreshed) propertiesRefreshed();
}

void DisplayMyLF::SetMenuStates(const MenuStates& states) {
  menuStates_ = states;
  if (menuStatesChanged) menuStatesChanged(menuStates_);
}

void DisplayMyLF::UpdateAvailability() {
  const bool comparePossible = paneUp->currentLF && paneDown->currentLF;
  paneDown->EnableCommands(comparePossible, lfNowN < lfDatN);
  paneUp->EnableCommands(comparePossible, lfNowN < lfDatN);
  // Only differences of a comparison can be shown: without a compared list
  // in either pane the item goes off and stays off.
  auto compared = [](const TreeListView* pane) {
    return pane->currentLF && pane->currentLF->Compared == CompareState::kCompared;
  };
  const bool anyCompared = compared(paneUp) || compared(paneDown);
  if (!anyCompared && differencesOnly_) ShowDifferencesOnly(false);
  // The item acts on display-all mode only: in folder mode it would be
  // ticked without changing what is shown.
  auto acts = [&](const TreeListView* pane) { return compared(pane) && pane->lvFldON; };
  SetMenuStates({comparePossible, acts(paneUp) || acts(paneDown), differencesOnly_});
}

int DisplayMyLF::ShowDifferencesOnly(bool on) {
  differencesOnly_ = on;
  paneUp->SetDifferencesOnly(on);
  paneDown->SetDifferencesOnly(on);
  MenuStates states = menuStates_;
  states.differencesChecked = on;
  SetMenuStates(states);
  return 0;
}

void DisplayMyLF::DisableCommands() {
  MenuStates states = menuStates_;
  states.compare = false;
  SetMenuStates(states);
  paneDown->DisableCommands();
  paneUp->DisableCommands();
}

Rc DisplayMyLF::RenameList(PaneId id, std::string* nameOut, const std::string& newName, int mode) {
  if (mode != 1 && mode != 2) return Rc::kBadArgument;
  TreeListView* pane = &Pane(id);
  if (mode == 1) {
    std::string name;
    const Rc r = pane->ListName(name, 1);
    if (r == Rc::kOk && nameOut) *nameOut = name;
    return r;
  }
  if (IsBusy()) return Rc::kReported;
  // A list name is never empty: it names the list's nodes and files.
  if (newName.empty() || IsNameUsed(newName) || HasRefusedCharacter(newName)) return Rc::kNameUsed;
  std::string name = newName;
  return pane->ListName(name, 2);
}

void DisplayMyLF::DestroySlot(int slot) {
  if (slot < 0 || slot >= lfNowN) return;
  mylf[slot].reset();
  for (int i = slot; i + 1 < lfNowN; ++i) mylf[i] = std::move(mylf[i + 1]);
  --lfNowN;
}

Rc DisplayMyLF::DeleteList(PaneId id) {
  if (IsBusy()) return Rc::kReported;
  TreeListView* pane = &Pane(id);
  const TreeNode node = pane->SelectedNode();
  if (!node) return Rc::kNoSelection;
  const int s = FindListByNode(FolderTreeModel::RootOf(node));
  if (s < 0) return Rc::kNoSelection;
  const Rc r = pane->DeleteList(mylf[s].get());
  if (r != Rc::kOk) return r;
  DestroySlot(s);
  ShowSelectedList(id);
  UpdateAvailability();
  return Rc::kOk;
}

Rc DisplayMyLF::MoveList(PaneId id) {
  if (IsBusy()) return Rc::kReported;
  MyListFile* list = Pane(id).DetachList();
  ShowSelectedList(id);
  if (list) Pane(OtherPane(id)).AttachList(list);
  UpdateAvailability();
  return Rc::kOk;
}

int DisplayMyLF::ToggleDisplayAll(PaneId id, int toggleButton) {
  Pane(id).SetDisplayAll(toggleButton);
  return ShowSelectedList(id);
}

std::string DisplayMyLF::StatusText() const {
  std::string text = "lfNowN:\t" + std::to_string(lfNowN) + "\nlfDatN:\t" + std::to_string(lfDatN);
  for (int i = 0; i < lfNowN; ++i) {
    text += "\nmylf_" + std::to_string(i) + ":\t" + (mylf[i] ? CodePage::InternalToUtf8(mylf[i]->LFName) : "");
  }
  return text;
}
