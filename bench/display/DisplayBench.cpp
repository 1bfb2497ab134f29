// Speed of the panes on real (offscreen) widgets with a list of 200,000
// files in 20,000 folders: building the tree and showing the first page,
// filling a page of 500 rows, sorting all records in display-all mode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CodePage.h"
#include "ListFormats.h"
#include "MyListFile.h"
#include "TreeListView.h"

namespace {

constexpr int kTop = 200;
constexpr int kSub = 100;  // 200 x 100 = 20,000 folders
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
      std::snprintf(dir, sizeof dir, "D%03d\\S%02d\\", t, s);
      for (int f = 0; f < kFilesPerFolder; ++f, ++serial) {
        std::snprintf(name, sizeof name, "file%06d", (serial * 7919) % 1000003);
        FileData* record = list.NewRecord();
        record->SetNames(dir, name, ".dat");
        record->size = (serial * 2654435761u) % 100000000;
        record->mtime = 1600000000 + serial;
        record->crc = static_cast<uint16_t>(serial * 40503u);
        record->SetValid(field::kSize | field::kTime | field::kCrc);
        list.Append(record);
      }
    }
  }
  list.CopyViewZeroToOne();
  list.LFState = 1;
  list.LFName = "big";
  list.CurDir = "\\data\\";
  list.validFields = field::kAllData;
  if (SaveListFile(list, path, format::kListTable, 1) != 0) std::abort();
  return path;
}

struct Pane {
  QWidget host;
  QTreeWidget* tree;
  QTreeWidget* table;
  std::unique_ptr<TreeListView> pane;
  std::unique_ptr<MyListFile> list;

  Pane() {
    auto* layout = new QHBoxLayout(&host);
    tree = new QTreeWidget(&host);
    table = new QTreeWidget(&host);
    layout->addWidget(tree);
    layout->addWidget(table, 1);
    QToolButton* b[10];
    for (auto& button : b) button = new QToolButton(&host);
    QLabel* l[4];
    for (auto& label : l) label = new QLabel(&host);
    pane = std::make_unique<TreeListView>(tree, table, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], l[0],
                                          l[1], l[2], l[3]);
    host.resize(900, 600);
    host.show();
    list = std::make_unique<MyListFile>(0);
    if (list->ReadList(ListPath(), "big", format::kListTable, NoProgress) != 0) std::abort();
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
  delete p.list->GetTreeNode(0);
  p.list->ClearTreeNodes();
  QApplication::processEvents();
}

void BM_BuildTreeAndShowFirstPage(benchmark::State& state) {
  Pane& p = Shared();
  if (p.pane->lvFldON) p.pane->SetColumns(0);
  for (auto _ : state) {
    p.pane->BuildTree(p.list.get());
    p.tree->setCurrentItem(p.list->GetTreeNode(1));
    p.pane->ShowList(p.list.get());
    QApplication::processEvents();  // layout and paint
    state.PauseTiming();
    RemoveTree(p);
    state.ResumeTiming();
  }
  state.counters["folders"] = p.list->maxTreeNode - 1;
}
BENCHMARK(BM_BuildTreeAndShowFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole open of the list file as the collection does it: read, folder
// index, tree and first page.
void BM_ReadBuildAndShow(benchmark::State& state) {
  Pane& p = Shared();
  if (p.pane->lvFldON) p.pane->SetColumns(0);
  for (auto _ : state) {
    MyListFile list(1);
    if (list.ReadList(ListPath(), "again", format::kListTable, NoProgress) != 0) std::abort();
    p.pane->BuildTree(&list);
    p.tree->setCurrentItem(list.GetTreeNode(1));
    p.pane->ShowList(&list);
    QApplication::processEvents();
    state.PauseTiming();
    p.pane->ShowList(nullptr);
    delete list.GetTreeNode(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadBuildAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Display-all mode: pages of 500 rows rewritten in place.
void BM_FillPageOf500(benchmark::State& state) {
  Pane& p = Shared();
  p.pane->SetColumns(1);
  p.pane->ShowList(p.list.get());
  bool forward = true;
  for (auto _ : state) {
    p.pane->MovePage(forward ? 0 : 1);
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
    p.table->clear();
    state.ResumeTiming();
    p.pane->FillRows(p.list.get(), 0, 499);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FillEmptyTableWith500)->Unit(benchmark::kMillisecond);

// A column click in display-all mode: all 200,000 records of view 0 sorted
// by another key, then the page redrawn.
void BM_SortAllRecords(benchmark::State& state) {
  Pane& p = Shared();
  p.pane->SetColumns(1);
  p.pane->ShowList(p.list.get());
  const int columns[] = {1, 3, 5, 0};
  int next = 0;
  for (auto _ : state) {
    p.pane->SortByColumn(columns[next]);
    next = (next + 1) % 4;
  }
  state.counters["records"] = p.list->NowN;
}
BENCHMARK(BM_SortAllRecords)->Unit(benchmark::kMillisecond)->Iterations(8);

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
