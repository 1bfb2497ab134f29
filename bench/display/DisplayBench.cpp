// Speed of the panes on real (offscreen) widgets with a list of 1,000,000
// files in 100,000 folders: the whole open of the list (read, folder index,
// tree, first page) with TZ set and unset, building the tree, marking its
// images, display-all mode's first screen, turning pages, and sorting all
// records by every column in display-all mode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "CodePage.h"
#include "FolderTreeModel.h"
#include "ListFormats.h"
#include "ListKinds.h"
#include "MyListFile.h"
#include "TreeImages.h"
#include "TreeListView.h"

namespace {

constexpr int kTop = 1000;
constexpr int kSub = 100;  // 1000 x 100 = 100,000 folders
constexpr int kFilesPerFolder = 10;

// A list table of the benchmark list, written once into /tmp.
std::string ListPath() {
  static std::string path;
  if (!path.empty()) return path;
  char folder[] = "/tmp/quorvane-bench-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  path = CodePage::NativePathToInternal(std::string(folder) + "/big.lft");
  ListFile list(0);
  char dir[32];
  char name[32];
  int serial = 0;
  for (int t = 0; t < kTop; ++t) {
    for (int s = 0; s < kSub; ++s) {
      std::snprintf(dir, sizeof dir, "D%04d\\S%02d\\", t, s);
      for (int f = 0; f < kFilesPerFolder; ++f, ++serial) {
        std::snprintf(name, sizeof name, "file%06d", (serial * 7919) % 1000003);
        FileData* record = list.NewRecord();
        if (record->SetNames(dir, name, ".dat") != Rc::kOk) std::abort();
        record->size = (serial * 2654435761u) % 100000000;
        record->mtime = 1600000000 + serial;
        record->crc = static_cast<uint16_t>(serial * 40503u);
        record->SetValid(field::kSize | field::kTime | field::kCrc);
        list.Append(record);
      }
    }
  }
  list.CopyViewZeroToOne();
  list.LFState = Origin::kListFile;
  list.LFName = "big";
  list.CurDir = "\\data\\";
  list.validFields = field::kAllData;
  if (SaveListFile(list, CodePage::InternalPathToNative(path), format::kListTable, 1) != Rc::kOk) std::abort();
  return path;
}

struct Pane {
  QWidget host;
  QTreeView* tree;
  QTreeView* table;
  std::unique_ptr<TreeListView> pane;
  std::unique_ptr<MyListFile> list;

  Pane() {
    auto* layout = new QHBoxLayout(&host);
    pane = std::make_unique<TreeListView>(PaneId::kUp, nullptr);
    layout->addWidget(pane->Panel());
    pane->SetTreePartWidth(217, 900);
    tree = host.findChild<QTreeView*>(QStringLiteral("TreeViewU"));
    table = host.findChild<QTreeView*>(QStringLiteral("ListViewU"));
    host.resize(900, 600);
    host.show();
    list = std::make_unique<MyListFile>(0);
    if (list->ReadListByKind(ListPath(), "big", OpenKind::kListTable, NoProgress) != Rc::kOk) std::abort();
    QApplication::processEvents();
  }
};

// Made on first use and gone before the QApplication, whose widgets it holds.
std::unique_ptr<Pane> shared;

Pane& Shared() {
  if (!shared) shared = std::make_unique<Pane>();
  return *shared;
}

void RemoveTree(Pane& p) {
  p.pane->ShowList(nullptr);
  p.pane->RemoveTree(p.list.get());
  QApplication::processEvents();
}

void BM_BuildTreeAndShowFirstPage(benchmark::State& state) {
  Pane& p = Shared();
  if (p.pane->lvFldON) p.pane->SetColumns(0);
  for (auto _ : state) {
    if (p.pane->BuildTree(p.list.get()) != Rc::kOk) std::abort();
    p.pane->SelectNode(p.list->GetTreeNode(1));
    p.pane->ShowList(p.list.get());
    QApplication::processEvents();  // layout and paint
    state.PauseTiming();
    RemoveTree(p);
    state.ResumeTiming();
  }
  state.counters["folders"] = p.list->maxTreeNode - 1;
}
BENCHMARK(BM_BuildTreeAndShowFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// Marking the tree after a duplicate search: every folder node of the
// built tree gets a new image (the two kinds of search alternate, so each
// round changes all 100,000 nodes). Argument: the top folders expanded
// besides the root and base folder (each shows its 100 subfolders), as a
// user leaves them open; the view looks up every changed node among them.
void BM_MarkTreeImages(benchmark::State& state) {
  Pane& p = Shared();
  if (p.pane->lvFldON) p.pane->SetColumns(0);
  if (p.pane->BuildTree(p.list.get()) != Rc::kOk) std::abort();
  p.pane->SelectNode(p.list->GetTreeNode(1));
  p.pane->ShowList(p.list.get());
  const QAbstractItemModel* model = p.tree->model();
  const QModelIndex base = model->index(0, 0, model->index(0, 0));
  for (int row = 0; row < state.range(0); ++row) p.tree->expand(model->index(row, 0, base));
  QApplication::processEvents();
  bool byName = true;
  for (auto _ : state) {
    p.list->Compared = byName ? CompareState::kDuplicatesNameSizeCrc : CompareState::kDuplicatesSizeCrc;
    p.pane->ShowTreeMarks(p.list.get());
    QApplication::processEvents();  // repaint
    byName = !byName;
  }
  p.list->Compared = CompareState::kNone;
  RemoveTree(p);
  state.counters["folders"] = p.list->maxTreeNode - 1;
}
BENCHMARK(BM_MarkTreeImages)->Unit(benchmark::kMillisecond)->Iterations(4)->Arg(0)->Arg(100);

// The cost of the announcements alone: every node's image set, each change
// announced by itself (argument 1 = 0) or held and announced once per parent
// (1), with argument 0 top folders expanded as above.
void BM_AnnounceImages(benchmark::State& state) {
  Pane& p = Shared();
  if (p.pane->lvFldON) p.pane->SetColumns(0);
  if (p.pane->BuildTree(p.list.get()) != Rc::kOk) std::abort();
  auto* model = qobject_cast<FolderTreeModel*>(p.tree->model());
  const QModelIndex base = model->index(0, 0, model->index(0, 0));
  for (int row = 0; row < state.range(0); ++row) p.tree->expand(model->index(row, 0, base));
  QApplication::processEvents();
  const std::vector<TreeNode> nodes = model->NodesBelowRoot(p.list->GetTreeNode(0));
  bool byName = true;
  for (auto _ : state) {
    const int image = byName ? treeimage::kFolderNoDup3 : treeimage::kFolderNoDup2;
    if (state.range(1)) {
      const FolderTreeModel::ImageChanges changes(*model);
      for (TreeNode n : nodes) model->SetImage(n, image);
    } else {
      for (TreeNode n : nodes) model->SetImage(n, image);
    }
    QApplication::processEvents();
    byName = !byName;
  }
  RemoveTree(p);
}
BENCHMARK(BM_AnnounceImages)->Unit(benchmark::kMillisecond)->Iterations(4)->ArgsProduct({{0, 100}, {0, 1}});

// Sets TZ (or unsets it) for one benchmark and restores it after.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    if (zone)
      setenv("TZ", zone, 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ~TimeZone() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// The whole open of the list file as the collection does it: read, folder
// index, tree and first page; argument 1 with TZ set, 0 with TZ unset.
void BM_ReadBuildAndShow(benchmark::State& state) {
  Pane& p = Shared();
  if (p.pane->lvFldON) p.pane->SetColumns(0);
  const TimeZone zone(state.range(0) ? "Asia/Tokyo" : nullptr);
  for (auto _ : state) {
    MyListFile list(1);
    if (list.ReadListByKind(ListPath(), "again", OpenKind::kListTable, NoProgress) != Rc::kOk) std::abort();
    if (p.pane->BuildTree(&list) != Rc::kOk) std::abort();
    p.pane->SelectNode(list.GetTreeNode(1));
    p.pane->ShowList(&list);
    QApplication::processEvents();
    state.PauseTiming();
    p.pane->ShowList(nullptr);
    p.pane->RemoveTree(&list);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadBuildAndShow)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1)->Arg(0);

// The steps of the open before the tree: the list file read (argument 0),
// and read with its folder index and tree ids (1), as the collection's
// worker does it. TZ unset.
void BM_ReadListSteps(benchmark::State& state) {
  const TimeZone zone(nullptr);
  for (auto _ : state) {
    auto list = std::make_unique<MyListFile>(1);
    const std::string native = CodePage::InternalPathToNative(ListPath());
    if (state.range(0) == 0) {
      if (LoadListFile(*list, native, "again", format::kListTable, NoProgress) != Rc::kOk) std::abort();
    } else if (list->ReadListByKind(ListPath(), "again", OpenKind::kListTable, NoProgress) != Rc::kOk) {
      std::abort();
    }
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadListSteps)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

// Display-all mode switched on: the first screen of 1,000,000 records.
void BM_DisplayAllFirstScreen(benchmark::State& state) {
  Pane& p = Shared();
  for (auto _ : state) {
    p.pane->SetColumns(1);
    p.pane->ShowList(p.list.get());
    QApplication::processEvents();  // layout and paint
    state.PauseTiming();
    p.pane->SetColumns(0);
    p.pane->ShowList(nullptr);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["records"] = p.list->NowN;
}
BENCHMARK(BM_DisplayAllFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Display-all mode: pages of 500 rows rewritten in place.
void BM_FillPageOf500(benchmark::State& state) {
  Pane& p = Shared();
  p.pane->SetColumns(1);
  p.pane->ShowList(p.list.get());
  bool forward = true;
  for (auto _ : state) {
    p.pane->MovePage(forward ? PageDirection::kNext : PageDirection::kPrevious);
    QApplication::processEvents();
    forward = !forward;
  }
}
BENCHMARK(BM_FillPageOf500)->Unit(benchmark::kMillisecond);

// Display-all mode from an empty table: 500 rows appended.
void BM_FillEmptyTableWith500(benchmark::State& state) {
  Pane& p = Shared();
  p.pane->SetColumns(1);
  p.pane->ShowList(p.list.get());
  for (auto _ : state) {
    state.PauseTiming();
    p.pane->FillRows(p.list.get(), -1, -2);
    QApplication::processEvents();
    state.ResumeTiming();
    p.pane->FillRows(p.list.get(), 0, 499);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FillEmptyTableWith500)->Unit(benchmark::kMillisecond);

// A column click in display-all mode: all 1,000,000 records of View::kAsRead
// sorted by the column's key (a click on the sorted column reverses), then
// the page redrawn. Argument: the column (display-all numbering).
void BM_SortAllRecords(benchmark::State& state) {
  Pane& p = Shared();
  p.pane->SetColumns(1);
  p.pane->ShowList(p.list.get());
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    p.pane->SortByColumn(column == 1 ? 2 : 1);  // start from another order
    state.ResumeTiming();
    p.pane->SortByColumn(column);
    QApplication::processEvents();
  }
  state.counters["records"] = p.list->NowN;
}
BENCHMARK(BM_SortAllRecords)->Unit(benchmark::kMillisecond)->Iterations(2)->DenseRange(0, 7);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  return 0;
}
