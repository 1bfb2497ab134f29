/*
 * Keeps a set reading thread count in one atomic; when none is set, the processors in this
 * process's affinity mask decide, or one if the mask cannot be read.
 */
#include "ReadingThreads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> configuredThreads{0};

}  // namespace

int ReadingThreads() {
  if (int n = configuredThreads.load(); n > 0) return n;
  cpu_set_t set;
  int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  return std::clamp(cpus, 1, 4);
}

void SetReadingThreads(int threads) {
  configuredThreads.store(std::max(threads, 0));
}
