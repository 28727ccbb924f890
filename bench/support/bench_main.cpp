// The benchmarks' entry point: the allocation counter checks itself before any
// benchmark runs, and a program whose counter misses allocations reports nothing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/alloc_self_check.h"

int main(int argc, char** argv) {
  std::string failure;
  if (!bench::AllocationCounterWorks(failure)) {
    std::fprintf(stderr, "The allocation counter fails its own check (%s): no figures are reported.\n",
                 failure.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
