/*
 * Replaces the global operator new and delete, so that an allocation made through them adds one to
 * a process-wide counter and, while tracing is on, writes its call stack to stderr. Memory comes
 * from malloc and goes back with free; direct malloc calls are not counted.
 */
#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;  // the stack walk itself may allocate

void traceAllocation() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    // Without this per-thread mark, an allocation made by the stack walk would come back here and
    // recurse; it is still counted, just not printed.
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static constexpr char kMark[] = "@@ALLOC\n";
    if (::write(2, kMark, sizeof kMark - 1) > 0) backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}
}  // namespace

bench::AllocationTrace::AllocationTrace() {
    if (!std::getenv("GLASSWALK_ALLOC_TRACE")) return;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before tracing starts
    g_tracing = true;
}

bench::AllocationTrace::~AllocationTrace() {
    g_tracing = false;
}

std::uint64_t bench::allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    traceAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Counting happens in the scalar form alone, so an array adds one, not two.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
