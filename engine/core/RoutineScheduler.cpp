/*
 * Runs coroutines owned by components. start() runs one up to its first wait, awaiters record what
 * they wait for through suspend(), and the three resume passes continue the tasks whose wait is
 * over. In a task, root is the outermost coroutine and current the nested one to resume next.
 * Ending a task destroys its frames but only marks the entry finished; compact() removes it
 * outside the passes, so indices and references hold while routines start and stop one another.
 */
#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameClock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

// When a nested routine ends, control passes straight to its caller. The task's current moves back
// first, so that the caller's next wait resumes the caller and not the ended routine.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    // The outermost routine has no caller; this returns control to whoever resumed it.
    return std::noop_coroutine();
}

// The nested routine takes over its caller's task, so a wait inside it suspends the whole chain.
// Returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    h_.promise().task = parent.promise().task;
    h_.promise().continuation = parent;
    if (h_.promise().task) h_.promise().task->current = h_;
    return h_;
}

// Carries an exception from the nested routine into its caller. If nobody catches it, it ends up
// in the root's promise and is logged by resume().
void Routine::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace detail {
void suspendTask(RoutineTask* task, WaitKind kind, double amount, const std::function<bool()>* condition,
                 bool conditionValue, std::uint64_t otherRoutine) {
    if (task) task->scheduler->suspend(*task, kind, amount, condition, conditionValue, otherRoutine);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler(const GameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.object().activeInHierarchy() || owner.destroying()) {
        Log::error("Routine on '" + owner.name() + "' not started: its scene object is inactive");
        // The routine was not released, so its frame is destroyed here without its body having
        // run.
        return {};
    }
    std::unique_ptr<RoutineTask> task;
    if (!spare_.empty()) {
        task = std::move(spare_.back());
        spare_.pop_back();
        *task = RoutineTask{};
    } else {
        task = std::make_unique<RoutineTask>();
    }
    task->scheduler = this;
    // A recycled task gets a new id, so handles to its former routine still read as finished.
    task->id = nextId_++;
    task->owner = &owner;
    task->root = routine.release();
    task->root.promise().task = task.get();
    task->current = task->root;
    // Stays valid even if the routine starts others and tasks_ grows, because the vector holds
    // pointers to the tasks.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    resume(ref);
    return {ref.id};
}

void RoutineScheduler::suspend(RoutineTask& task, WaitKind kind, double amount,
                               const std::function<bool()>* condition, bool conditionValue,
                               std::uint64_t otherRoutine) {
    setWait(task, kind);
    // Points into the awaiter, which lives in the suspended coroutine's frame, so it may be used
    // only until the task is resumed or finished.
    task.condition = condition;
    task.conditionValue = conditionValue;
    task.otherRoutine = otherRoutine;
    task.suspendFrame = clock_.frameCount();
    task.suspendFixedStep = clock_.fixedStepCount();
    task.suspendedAtEndOfFrame = inEndOfFrame_;
    if (kind == WaitKind::GameSeconds) task.wakeAt = clock_.time() + amount;
    if (kind == WaitKind::RealSeconds) task.wakeAt = clock_.realTime() + amount;
    noteWake(task);
}

void RoutineScheduler::noteWake(const RoutineTask& task) {
    if (task.finished) return;
    if (task.wait == WaitKind::GameSeconds) nextGameWake_ = std::min(nextGameWake_, task.wakeAt);
    if (task.wait == WaitKind::RealSeconds) nextRealWake_ = std::min(nextRealWake_, task.wakeAt);
}

namespace {
bool checkedEveryFrame(WaitKind kind) {
    return kind == WaitKind::NextFrame || kind == WaitKind::Condition || kind == WaitKind::Routine;
}
}  // namespace

// Every change of a task's wait has to go through here. The counters let the resume passes return
// early, and a count that is too low would leave waiting routines asleep.
void RoutineScheduler::setWait(RoutineTask& task, WaitKind kind) {
    if (task.wait == WaitKind::EndOfFrame) --waitingEndOfFrame_;
    if (task.wait == WaitKind::FixedStep) --waitingFixedStep_;
    if (checkedEveryFrame(task.wait)) --waitingEveryFrame_;
    task.wait = kind;
    if (kind == WaitKind::EndOfFrame) ++waitingEndOfFrame_;
    if (kind == WaitKind::FixedStep) ++waitingFixedStep_;
    if (checkedEveryFrame(kind)) ++waitingEveryFrame_;
}

void RoutineScheduler::resume(RoutineTask& task) {
    setWait(task, WaitKind::None);
    // While this is set, stop() and stopAll() only leave a request: destroying the frame of a
    // coroutine that is still executing is undefined behaviour.
    task.running = true;
    task.current.resume();
    task.running = false;
    // Tests the root, since the end of a nested routine does not end the task. Errors are logged
    // and go no further, so one failing routine does not disturb the others.
    if (task.root.done()) {
        if (task.root.promise().error) {
            try {
                std::rethrow_exception(task.root.promise().error);
            } catch (const std::exception& e) {
                Log::error(std::string("Routine on '") + task.owner->name() + "' failed: " + e.what());
            } catch (...) {
                Log::error("Routine on '" + task.owner->name() + "' failed");
            }
        }
        finish(task);
    } else if (task.stopRequested) {
        finish(task);
    }
}

void RoutineScheduler::finish(RoutineTask& task) {
    task.finished = true;
    anyFinished_ = true;
    setWait(task, WaitKind::None);
    if (task.root) {
        // Detached before it is destroyed: destructors of the routine's locals may call back into
        // the scheduler, which by now sees the task as finished.
        auto root = std::exchange(task.root, {});
        root.destroy();
    }
}

RoutineTask* RoutineScheduler::find(std::uint64_t id) const {
    if (id == 0) return nullptr;
    for (const auto& t : tasks_)
        if (t->id == id && !t->finished) return t.get();
    return nullptr;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    RoutineTask* t = find(handle.id);
    if (!t) return;
    if (t->running) {
        t->stopRequested = true;  // stops at its next wait
    } else {
        finish(*t);
    }
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.owner != &owner || t.finished) continue;
        if (t.running) {
            t.stopRequested = true;
        } else {
            finish(t);
        }
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return find(handle.id) != nullptr;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

void RoutineScheduler::resumeFrameWaits() {
    if (waitingEveryFrame_ == 0 && !clock_.gameTimeReached(nextGameWake_) &&
        !clock_.realTimeReached(nextRealWake_))
        return;  // nobody is due
    const std::uint64_t frame = clock_.frameCount();
    // Routines started during the pass lie beyond n and are left for a later one.
    const std::size_t n = tasks_.size();
    // The pass finds the earliest wake-ups anew; routines that suspend during it add theirs.
    nextGameWake_ = nextRealWake_ = kNever;
    ++iterating_;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running) continue;
        // A wait lasts until the next frame at least: begun in frame 7, even WaitSeconds{0}
        // resumes in frame 8 at the earliest. Its wake-up time is noted again because the pass has
        // just reset the minimum.
        if (t.suspendFrame >= frame) {
            noteWake(t);
            continue;
        }
        bool ready = false;
        switch (t.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::GameSeconds:
                ready = clock_.gameTimeReached(t.wakeAt);
                break;
            case WaitKind::RealSeconds:
                ready = clock_.realTimeReached(t.wakeAt);
                break;
            case WaitKind::Condition:
                // The expected value is true for WaitUntil and false for WaitWhile; a missing
                // condition counts as met.
                ready = !t.condition || (*t.condition)() == t.conditionValue;
                break;
            case WaitKind::Routine:
                // An ended or unknown id is not found, so the wait is over. If the other routine
                // ends later in this same pass, that is noticed in the next frame.
                ready = find(t.otherRoutine) == nullptr;
                break;
            default:
                break;
        }
        if (ready && !t.finished) resume(t);
        noteWake(t);
    }
    --iterating_;
}

void RoutineScheduler::resumeEndOfFrame() {
    if (waitingEndOfFrame_ == 0) return;
    const std::uint64_t frame = clock_.frameCount();
    const std::size_t n = tasks_.size();
    ++iterating_;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running || t.wait != WaitKind::EndOfFrame) continue;
        // A wait begun earlier in the frame ends in this pass, but one begun while inEndOfFrame_
        // was set needs a later frame.
        if (t.suspendedAtEndOfFrame && t.suspendFrame >= frame) continue;
        resume(t);
    }
    --iterating_;
}

void RoutineScheduler::resumeFixedStep() {
    if (waitingFixedStep_ == 0) return;
    const std::uint64_t step = clock_.fixedStepCount();
    const std::size_t n = tasks_.size();
    ++iterating_;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        // Needs a newer step than the one the wait began in: suspended at count 12, it resumes
        // once the count is 13.
        if (t.finished || t.running || t.wait != WaitKind::FixedStep || t.suspendFixedStep >= step) continue;
        resume(t);
    }
    --iterating_;
}

void RoutineScheduler::compact() {
    // Moving entries during a pass would shift the indices it walks by.
    if (iterating_ > 0 || !anyFinished_) return;
    anyFinished_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->finished) {
            // Up to 256 tasks are kept for start() to reuse; beyond that they are freed when
            // overwritten or cut off by the resize. Live tasks keep their order.
            if (spare_.size() < 256) spare_.push_back(std::move(tasks_[i]));
        } else {
            if (kept != i) tasks_[kept] = std::move(tasks_[i]);
            ++kept;
        }
    }
    tasks_.resize(kept);
}

}  // namespace engine
