// Counts the heap allocations of the benchmark binary (every operator new), so a benchmark can report
// how many one iteration makes.
//   uint64_t before = bench::AllocationCount();
//   RunOneFrame();
//   state.counters["allocs"] = double(bench::AllocationCount() - before);
#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made by the whole process so far.
uint64_t AllocationCount();

}  // namespace bench
