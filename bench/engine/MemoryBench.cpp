// Heap bytes per record of a list of 1,000,000 files with short names, as a
// list-file reader leaves it after the folder index: records, their texts,
// the four views and the folder ids. Big arrays come from mmap, outside
// malloc's arena, so both are counted.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ListFile.h"

namespace {

constexpr int kRecords = 1000000;

size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_BytesPerRecord(benchmark::State& state) {
  for (auto _ : state) {
    size_t before = HeapInUse();
    auto list = std::make_unique<ListFile>(0);
    std::string folder;
    for (int i = 0; i < kRecords; ++i) {
      // 1000 folders of 1000 files: "d123\s45\" and "f123456.txt".
      if (i % 1000 == 0) folder = "d" + std::to_string(i / 25000) + "\\s" + std::to_string(i / 1000 % 25) + "\\";
      FileData* f = list->AppendRecord(folder, "f" + std::to_string(i), ".txt");
      f->size = i;
      f->mtime = 1700000000 + i;
      f->crc = static_cast<uint16_t>(i);
      f->SetValid(field::kSize | field::kTime | field::kCrc);
    }
    list->CopyViewZeroToOne();
    list->LFState = Origin::kFolder;
    list->validFields = field::kAllData;
    if (list->BuildTreeIndex() != Rc::kOk) state.SkipWithError("BuildTreeIndex failed");
    size_t after = HeapInUse();
    state.counters["bytes_per_record"] = static_cast<double>(after - before) / kRecords;
    state.counters["records"] = list->NowN;
    benchmark::DoNotOptimize(list.get());
  }
}
BENCHMARK(BM_BytesPerRecord)->Name("Memory/1M-short-names")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
