// Where routine frames come from: per-thread free lists by size class.
#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "engine/core/Routine.hpp"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Reused frames would hide a use after free from the address sanitizer.
constexpr bool kReuseFrames = false;
#else
constexpr bool kReuseFrames = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept
constexpr std::size_t kKeptPerClass = 64;

// The link to the next free frame is written into the unused frame itself, so keeping a frame
// needs no extra memory and cannot fail.
struct FreeFrame {
    FreeFrame* next;
};

class FramePool {
  public:
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (FreeFrame* head : heads_)
            while (head)
                ::operator delete(std::exchange(head, head->next));
    }

    // Rounds up to whole grains: 100 bytes gives class 2, a block of 128 bytes.
    static std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

    void* take(std::size_t size) {
        const std::size_t c = sizeClass(size);
        if (c >= kClasses) return ::operator new(size);
        if (FreeFrame* f = heads_[c]) {
            heads_[c] = f->next;
            --counts_[c];
            return f;
        }
        // Allocates the full class size, not just what was asked, so the block fits a later frame
        // of the same class: one made for 70 bytes can be reused for 120.
        return ::operator new(c* kGrain);
    }

    void give(void* frame, std::size_t size) noexcept {
        const std::size_t c = sizeClass(size);
        // The size must be the one the frame was taken with, or it would land in the wrong class.
        // Full classes hand the memory back.
        if (c >= kClasses || counts_[c] >= kKeptPerClass) {
            ::operator delete(frame);
            return;
        }
        heads_[c] = ::new (frame) FreeFrame{heads_[c]};
        ++counts_[c];
    }

  private:
    std::array<FreeFrame*, kClasses> heads_{};
    std::array<std::size_t, kClasses> counts_{};
};

FramePool& pool() {
    // One pool per thread needs no locking; a frame goes to the pool of the thread that frees it.
    thread_local FramePool p;
    return p;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if constexpr (!kReuseFrames) return ::operator new(size);
    return pool().take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if constexpr (!kReuseFrames) {
        ::operator delete(frame);
        return;
    }
    pool().give(frame, size);
}

}  // namespace engine
