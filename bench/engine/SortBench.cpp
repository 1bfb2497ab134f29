// Sorting a view of 1,000,000 records by the folder order (SortKey::kFolderNameExt), the
// size order of the file table (SortKey::kSizeCrcNameExtFolder) and the duplicate search's order
// (SortKey::kNameExtSizeCrcTime).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ListFile.h"

namespace {

constexpr int kRecords = 1000000;

// A list shaped like a real tree: 1000 folders two levels deep, short mixed
// case names with shared prefixes, a few common extensions.
std::unique_ptr<ListFile> BuildSortList() {
  auto list = std::make_unique<ListFile>(0);
  std::mt19937 rng(42);
  const char* exts[] = {".txt", ".JPG", ".jpg", ".c", ".h", "", ".tar.gz", ".\x83\x66"};
  for (int i = 0; i < kRecords; ++i) {
    int folder = static_cast<int>(rng() % 1000);
    std::string folderText = "dir" + std::to_string(folder / 40) + "\\Sub" + std::to_string(folder % 40) + "\\";
    std::string name = (rng() % 2 ? "IMG_" : "file") + std::to_string(rng() % 100000);
    FileData* f = list->NewRecord();
    if (f->SetNames(folderText, name, exts[rng() % 8]) != Rc::kOk) std::abort();
    f->size = static_cast<int64_t>(rng() % 5000000);
    f->mtime = 1600000000 + static_cast<int64_t>(rng() % 100000000);
    f->crc = static_cast<uint16_t>(rng());
    f->SetValid(field::kSize | field::kTime | field::kCrc);
    list->Append(f);
  }
  list->CopyViewZeroToOne();
  list->LFState = Origin::kFolder;
  list->validFields = field::kAllData;
  return list;
}

ListFile& SortList() {
  static std::unique_ptr<ListFile> list = BuildSortList();
  return *list;
}

void BM_Sort(benchmark::State& state) {
  ListFile& list = SortList();
  const auto key = static_cast<SortKey>(state.range(0));
  std::vector<FileData*> initial(list.views[View::kAsRead].get(), list.views[View::kAsRead].get() + list.NowN);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(initial.begin(), initial.end(), list.views[View::kDuplicates].get());
    state.ResumeTiming();
    if (list.Sort(key, View::kDuplicates, 0, list.NowN - 1) != Rc::kOk) state.SkipWithError("Sort failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * list.NowN);
}
BENCHMARK(BM_Sort)->Name("Sort/1M/key")->Arg(6)->Arg(10)->Arg(19)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
