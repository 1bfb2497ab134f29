// Comparison and duplicate search over lists of 1,000,000 records built in
// memory: the comparison is one merge pass, the duplicate search one sort
// plus one pass. The search for moved files over 50,000 of one content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "ListFile.h"
#include "MovedFiles.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kFilesPerFolder = 1000;

void AddRecord(ListFile& list, const std::string& folder, const std::string& name, const char* ext, int64_t size,
               int64_t mtime, uint16_t crc) {
  FileData* f = list.NewRecord();
  if (f->SetNames(folder, name, ext) != Rc::kOk) std::abort();
  f->size = size;
  f->mtime = mtime;
  f->crc = crc;
  f->SetValid(field::kSize | field::kTime | field::kCrc);
  list.Append(f);
}

void Finish(ListFile& list, const char* name) {
  list.validFields = field::kAllData;
  list.CopyViewZeroToOne();
  list.LFState = Origin::kListFile;
  list.LFName = name;
}

// Two lists of kRecords each in 1000 folders holding the same 1000 names;
// every tenth file differs in turn by size, by time, or by name (present in
// one list only).
struct ComparePair {
  ListFile upper{0};
  ListFile lower{1};
  // related = false: no file is common, the names of the two lists interleave.
  explicit ComparePair(bool related = true) {
    char name[32];
    for (int k = 0; k < kRecords; ++k) {
      std::string folder = "dir" + std::to_string(k / kFilesPerFolder) + "\\sub\\";
      int j = k % kFilesPerFolder;
      std::snprintf(name, sizeof name, "File%04d", j);
      int64_t size = 1000 + j, mtime = 1700000000 + j;
      auto crc = static_cast<uint16_t>(j * 2654435761u >> 16);
      AddRecord(upper, folder, name, ".dat", size, mtime, crc);
      int variant = k % 10 == 0 ? (k / 10) % 3 : -1;
      if (!related) variant = 3;
      AddRecord(lower, folder, name,
                variant == 2   ? ".new"
                : variant == 3 ? ".dax"
                               : ".dat",
                variant == 0 ? size + 1 : size, variant == 1 ? mtime + 1 : mtime, crc);
    }
    Finish(upper, "upper");
    Finish(lower, "lower");
    if (upper.BuildTreeIndex() != Rc::kOk) std::abort();
    if (lower.BuildTreeIndex() != Rc::kOk) std::abort();
  }
};

ComparePair& Pair() {
  static ComparePair pair;
  return pair;
}

void BM_CompareBothWays(benchmark::State& state) {
  ComparePair& pair = Pair();
  int same = 0;
  for (auto _ : state) {
    same = CompareBothWays(pair.upper, "", pair.lower, "", NoProgress).value();
    benchmark::DoNotOptimize(same);
  }
  state.counters["identical"] = same;
  state.SetItemsProcessed(state.iterations() * 2 * kRecords);
}
BENCHMARK(BM_CompareBothWays)->Unit(benchmark::kMillisecond);

// One folder subtree of each list against a differently named one: prefixes
// are skipped per record.
void BM_CompareBothWaysPartial(benchmark::State& state) {
  ComparePair& pair = Pair();
  int same = 0;
  for (auto _ : state) {
    same = CompareBothWays(pair.upper, "dir5\\", pair.lower, "dir7\\", NoProgress).value();
    benchmark::DoNotOptimize(same);
  }
  state.counters["identical"] = same;
}
BENCHMARK(BM_CompareBothWaysPartial)->Unit(benchmark::kMicrosecond);

// Two lists without a single common file, their names interleaved: the walk
// through the other list must still move only forward.
void BM_CompareBothWaysDisjoint(benchmark::State& state) {
  static ComparePair pair(false);
  int same = 0;
  for (auto _ : state) {
    same = CompareBothWays(pair.upper, "", pair.lower, "", NoProgress).value();
    benchmark::DoNotOptimize(same);
  }
  state.counters["identical"] = same;
  state.SetItemsProcessed(state.iterations() * 2 * kRecords);
}
BENCHMARK(BM_CompareBothWaysDisjoint)->Unit(benchmark::kMillisecond);

// kMoved files of one content (one size and CRC), each under its own name,
// all moved from one folder to another: every one is missing on both sides
// and one group of kMoved files pairs them by name. The search for moves
// costs at most about as much as the comparison before it.
constexpr int kMoved = 50000;

struct MovedPair {
  ListFile upper{4};
  ListFile lower{5};
  MovedPair() {
    char name[32];
    for (int k = 0; k < kMoved; ++k) {
      std::snprintf(name, sizeof name, "Photo%06d", k);
      AddRecord(upper, "old\\", name, ".jpg", 4096, 1700000000, 0x1234);
      AddRecord(lower, "new\\", name, ".jpg", 4096, 1700000000, 0x1234);
    }
    Finish(upper, "upper");
    Finish(lower, "lower");
    if (upper.BuildTreeIndex() != Rc::kOk || lower.BuildTreeIndex() != Rc::kOk) std::abort();
  }
};

MovedPair& Moved() {
  static MovedPair pair;
  return pair;
}

void BM_CompareMovedFolder(benchmark::State& state) {
  MovedPair& pair = Moved();
  for (auto _ : state) benchmark::DoNotOptimize(CompareBothWays(pair.upper, "", pair.lower, "", NoProgress));
  state.SetItemsProcessed(state.iterations() * 2 * kMoved);
}
BENCHMARK(BM_CompareMovedFolder)->Unit(benchmark::kMillisecond);

// The comparison and then the search for moves, as compare --moves runs them.
void BM_CompareMovedFolderWithMoves(benchmark::State& state) {
  MovedPair& pair = Moved();
  int moved = 0;
  for (auto _ : state) {
    if (!CompareBothWays(pair.upper, "", pair.lower, "", NoProgress).ok()) std::abort();
    MovedFilesResult result;
    moved = FindMovedFiles(pair.upper, "", pair.lower, "", NoProgress, result).value();
  }
  state.counters["moved"] = moved;
  state.SetItemsProcessed(state.iterations() * 2 * kMoved);
}
BENCHMARK(BM_CompareMovedFolderWithMoves)->Unit(benchmark::kMillisecond);

void BM_BuildTreeIndex(benchmark::State& state) {
  ComparePair& pair = Pair();
  for (auto _ : state) {
    state.PauseTiming();
    ListFile list(2);
    list.Grow(pair.upper.NowN);
    for (int i = 0; i < pair.upper.NowN; ++i) list.Append(pair.upper.views[View::kAsRead][i]);
    list.LFState = Origin::kListFile;
    state.ResumeTiming();
    benchmark::DoNotOptimize(list.BuildTreeIndex());
    state.PauseTiming();
    list.NowN = 0;  // the records belong to the pair
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildTreeIndex)->Unit(benchmark::kMillisecond);

// kRecords files in random order; one in ten is a copy (same name, size and
// CRC) of another file, half of the copies with the same time, and one in
// ten shares size and CRC with another file under a different name.
struct DuplicateList {
  ListFile list{3};
  DuplicateList() {
    std::mt19937 random(42);
    char name[32];
    for (int k = 0; k < kRecords; ++k) {
      int source = k;
      int kind = k % 10;
      if (k >= 10 && (kind == 3 || kind == 7)) source = static_cast<int>(random() % k);
      std::snprintf(name, sizeof name, "Photo%07d", kind == 7 ? k : source);
      int64_t size = 100000 + static_cast<int64_t>(source) * 37 % 5000000;
      auto crc = static_cast<uint16_t>(source * 2654435761u >> 16);
      int64_t mtime = 1600000000 + source + (kind == 3 && k % 20 == 3 ? 60 : 0);
      AddRecord(list, "album" + std::to_string(k % 997) + "\\", name, ".jpg", size, mtime, crc);
    }
    Finish(list, "photos");
  }
};

void BM_FindDuplicates(benchmark::State& state) {
  static DuplicateList data;
  int kind = static_cast<int>(state.range(0));
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data.list.CopyViewZeroToOne();  // every search starts from creation order
    state.ResumeTiming();
    found = FindDuplicates(data.list, kind, NoProgress).value();
    benchmark::DoNotOptimize(found);
  }
  state.counters["duplicated"] = found;
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FindDuplicates)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
