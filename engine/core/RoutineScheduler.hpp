#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Component;
class GameClock;

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost running frame
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    const std::function<bool()>* condition = nullptr;
    bool conditionValue = true;
    std::uint64_t otherRoutine = 0;
    std::uint64_t suspendFrame = 0;
    std::uint64_t suspendFixedStep = 0;
    bool suspendedAtEndOfFrame = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Runs the frame routines of all components. Routines start at once and run up to their first wait;
// the engine's frame loop resumes them at the points of the frame their waits name.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const GameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // Frame phases.
    void resumeFrameWaits();  // next frame, seconds, conditions, other routines
    void resumeEndOfFrame();
    void resumeFixedStep();
    void setPhaseEndOfFrame(bool on) { inEndOfFrame_ = on; }
    void compact();

    // Used by the awaiters.
    void suspend(RoutineTask& task, WaitKind kind, double amount, const std::function<bool()>* condition,
                 bool conditionValue, std::uint64_t otherRoutine);

  private:
    void resume(RoutineTask& task);
    void setWait(RoutineTask& task, WaitKind kind);
    // Folds a routine waiting on a clock into the earliest wake-ups.
    void noteWake(const RoutineTask& task);
    void finish(RoutineTask& task);
    RoutineTask* find(std::uint64_t id) const;

    const GameClock& clock_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::unique_ptr<RoutineTask>> spare_;
    std::uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
    int iterating_ = 0;
    // Passes over the task list are skipped when nobody waits for them.
    int waitingEndOfFrame_ = 0;
    int waitingFixedStep_ = 0;
    // The frame pass runs only when a routine waits on something checked every frame (the next
    // frame, a condition, another routine) or the earliest timed wake-up has come. The wake-ups are
    // lower bounds: a routine stopped meanwhile may leave one early, which costs one pass.
    int waitingEveryFrame_ = 0;
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double nextGameWake_ = kNever;
    double nextRealWake_ = kNever;
    bool anyFinished_ = false;
};

}  // namespace engine
