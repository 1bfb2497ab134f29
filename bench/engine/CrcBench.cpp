// CRC-16 throughput per path over a buffer in memory, and FileCRC over a
// file in the page cache (block reads plus the fastest path).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "CrcEngine.h"

namespace {

// One shared buffer, filled from mt19937 seeded 1, so every benchmark hashes the same bytes. It
// only grows: a smaller request gets the larger buffer, whose first n bytes are used. Growing
// refills it from the same seed, so those first bytes stay the same.
const std::vector<unsigned char>& RandomBytes(size_t n) {
  static std::vector<unsigned char> data;
  if (data.size() < n) {
    std::mt19937 rng(1);
    data.resize(n);
    for (auto& b : data) b = static_cast<unsigned char>(rng());
  }
  return data;
}

// Each BENCHMARK_TEMPLATE below gets its own copy of this loop, with one CRC path fixed at compile
// time.
template <uint16_t (*Update)(uint16_t, const unsigned char*, size_t)>
void BM_Crc(benchmark::State& state) {
  // Comparing function pointers skips only the explicit SIMD paths on a CPU without them; the
  // dispatch entry always runs.
  if (Update == &CrcEngine::UpdateClmul && !CrcEngine::HasClmul()) {
    state.SkipWithError("no PCLMULQDQ on this CPU");
    return;
  }
  if (Update == &CrcEngine::UpdateVpclmul && !CrcEngine::HasVpclmul()) {
    state.SkipWithError("no AVX-512 VPCLMULQDQ on this CPU");
    return;
  }
  const size_t n = static_cast<size_t>(state.range(0));
  const unsigned char* data = RandomBytes(n).data();
  // Feeding each result into the next call chains the iterations, so none can be dropped or
  // hoisted out of the loop.
  uint16_t crc = 0xFFFF;
  for (auto _ : state) {
    crc = Update(crc, data, n);
    benchmark::DoNotOptimize(crc);
  }
  // For example, 1000 iterations over 51200 bytes count as 51,200,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

// 51200 is the block FileCRC hands over; 1 MiB shows the steady rate.
BENCHMARK_TEMPLATE(BM_Crc, &CrcEngine::UpdateBytewise)->Name("Crc/bytewise")->Arg(51200)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Crc, &CrcEngine::UpdateSlicing16)->Name("Crc/slicing16")->Arg(51200)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Crc, &CrcEngine::UpdateClmul)->Name("Crc/clmul")->Arg(51200)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Crc, &CrcEngine::UpdateVpclmul)->Name("Crc/vpclmul")->Arg(51200)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Crc, &CrcEngine::Update)->Name("Crc/dispatch")->Arg(51200)->Arg(1 << 20);

void BM_FileCrcPageCache(benchmark::State& state) {
  const size_t n = 64u << 20;
  char path[] = "/tmp/quorvane-crcbench-XXXXXX";
  // mkstemp replaces the XXXXXX in path, so unlink below removes the file it made.
  int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("cannot create a temporary file");
    return;
  }
  const auto& data = RandomBytes(1 << 20);
  // Sixty-four writes of the shared 1 MiB buffer make the 64 MiB file.
  for (size_t written = 0; written < n; written += data.size())
    if (write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) break;
  close(fd);
  CrcEngine engine;
  uint16_t crc = 0;
  // This untimed pass pulls the file into the page cache, so the timed passes measure reads from
  // memory plus the CRC, not the disk.
  if (engine.FileCRC(path, crc) != Rc::kOk) std::abort();  // into the page cache
  for (auto _ : state) {
    if (engine.FileCRC(path, crc) != Rc::kOk) state.SkipWithError("FileCRC failed");
    benchmark::DoNotOptimize(crc);
  }
  unlink(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}
BENCHMARK(BM_FileCrcPageCache)->Name("FileCRC/page-cache-64MiB")->Unit(benchmark::kMillisecond);

}  // namespace
