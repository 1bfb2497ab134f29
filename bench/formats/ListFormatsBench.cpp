// Reading and writing lists of 1,000,000 records in each list-file format.
// The files go to a temporary folder; the time zone is the machine's, as for
// a user (an unset TZ makes the standard time conversion slowest).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CodePage.h"
#include "ListFile.h"
#include "ListFormats.h"

namespace {

constexpr int kRecords = 1000000;

// A list shaped like a real disk: 1000 folders of 1000 files, sizes and
// times spread over many years.
void FillList(ListFile& list) {
  list.Grow(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    FileData* record = list.NewRecord();
    std::string folder = "photos\\" + std::to_string(2000 + i / 50000) + "\\album" + std::to_string(i / 1000) + "\\";
    if (record->SetNames(folder, "IMG_" + std::to_string(100000 + i), i % 3 ? ".jpg" : ".mov") != Rc::kOk) std::abort();
    record->size = 1000 + static_cast<int64_t>(i) * 7919 % 5000000000LL;
    record->mtime = 946684800 + static_cast<int64_t>(i) * 631;
    record->crc = static_cast<uint16_t>(i * 40503u);
    record->SetValid(field::kSize | field::kTime | field::kCrc);
    list.Append(record);
  }
  list.validFields = field::kAllData;
}

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/quorvane-bench-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~Folder() { std::filesystem::remove_all(root_); }
  std::string Internal(int format) const {
    return CodePage::NativePathToInternal(root_ + "/list" + std::to_string(format));
  }

 private:
  std::string root_;
};

ListFile& SharedList() {
  static ListFile* list = [] {
    auto* made = new ListFile(0);
    FillList(*made);
    return made;
  }();
  return *list;
}

void BM_Write(benchmark::State& state) {
  int format = static_cast<int>(state.range(0));
  Folder folder;
  ListFile& list = SharedList();
  for (auto _ : state) {
    if (SaveListFile(list, folder.Internal(format), format, 1) != Rc::kOk) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Read(benchmark::State& state) {
  int format = static_cast<int>(state.range(0));
  Folder folder;
  if (SaveListFile(SharedList(), folder.Internal(format), format, 1) != Rc::kOk) state.SkipWithError("save failed");
  for (auto _ : state) {
    auto list = std::make_unique<ListFile>(0);
    if (LoadListFile(*list, folder.Internal(format), "bench", format, NoProgress) != Rc::kOk) {
      state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(list->NowN);
    state.PauseTiming();  // freeing a million records is no part of reading
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

BENCHMARK(BM_Write)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
