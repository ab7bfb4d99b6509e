#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

// Identifies a started frame routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A frame routine: a C++20 coroutine that waits for frames, seconds or conditions.
//
//   Routine Blink() {
//       while (true) { co_await WaitSeconds{0.5f}; toggle(); }
//   }
//   startRoutine(Blink());
//
// `co_await` another Routine runs it nested: the caller resumes when it ends, and stopping the
// caller stops it too.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        // Frames are kept for reuse when a routine ends, so starting one during play allocates
        // nothing once a routine of that size has run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Nested run.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

  private:
    Handle h_;
};

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Condition, Routine };

namespace detail {
void suspendTask(RoutineTask* task, WaitKind kind, double amount, const std::function<bool()>* condition,
                 bool conditionValue, std::uint64_t otherRoutine);
}

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::NextFrame, 0, nullptr, true, 0);
    }
    void await_resume() const noexcept {}
};

// Resume after this many seconds of the game clock (frozen while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::GameSeconds, seconds, nullptr, true, 0);
    }
    void await_resume() const noexcept {}
};

// Resume after this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::RealSeconds, seconds, nullptr, true, 0);
    }
    void await_resume() const noexcept {}
};

// Resume after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::EndOfFrame, 0, nullptr, true, 0);
    }
    void await_resume() const noexcept {}
};

// Resume after the next fixed step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::FixedStep, 0, nullptr, true, 0);
    }
    void await_resume() const noexcept {}
};

// Resume in the first frame (checked after the per-frame handlers) in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::Condition, 0, &condition, true, 0);
    }
    void await_resume() const noexcept {}
};

// Resume in the first frame in which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::Condition, 0, &condition, false, 0);
    }
    void await_resume() const noexcept {}
};

// Resume once another started routine has ended (at once if it already has).
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return !other; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendTask(h.promise().task, WaitKind::Routine, 0, nullptr, true, other.id);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
