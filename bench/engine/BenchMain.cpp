// The one main of the engine benchmarks; every *Bench.cpp of this folder
// registers its cases into it.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
