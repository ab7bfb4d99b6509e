#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process so far (the benchmark binary counts every operator new).
std::uint64_t allocationCount();

// While one lives and GLASSWALK_ALLOC_TRACE is set, every allocation also writes "@@ALLOC" and
// its call stack to stderr (addresses: resolve them with addr2line -f -C -e <bench binary>).
// For finding what allocates in a measured stretch; the figures it prints are not measurements.
class AllocationTrace {
  public:
    AllocationTrace();
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;
};

}  // namespace bench
