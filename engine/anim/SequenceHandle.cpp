/*
 * Adds tweens, pauses and callbacks to a sequence whose data the TweenManager holds, reached by
 * index_ and generation_. Places come from cycleLength, the end of the cycle so far, from
 * lastPlacedAt or from the caller. Apart from at(), which goes straight to place(), each method
 * looks the sequence up first and changes nothing when that fails.
 */
#include "engine/anim/SequenceHandle.hpp"

#include <algorithm>

#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
bool refuseStarted(bool started) {
    if (started) Log::warning("Sequence: it has started; nothing more can be added to it");
    return started;
}
}  // namespace

SequenceHandle& SequenceHandle::then(TweenHandle tween) {
    if (manager_ && manager_->find(index_, generation_))
        manager_->place(index_, generation_, manager_->cold(index_).cycleLength, tween);
    return *this;
}

SequenceHandle& SequenceHandle::alongside(TweenHandle tween) {
    if (manager_ && manager_->find(index_, generation_))
        manager_->place(index_, generation_, manager_->cold(index_).lastPlacedAt, tween);
    return *this;
}

SequenceHandle& SequenceHandle::at(float seconds, TweenHandle tween) {
    if (manager_) manager_->place(index_, generation_, std::max(0.0f, seconds), tween);
    return *this;
}

SequenceHandle& SequenceHandle::wait(float seconds) {
    // Only cycleLength grows; lastPlacedAt stays, so alongside() after a wait still uses the place
    // from before it. A negative wait adds 0.
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr)
        if (!refuseStarted(s->started)) manager_->cold(index_).cycleLength += std::max(0.0f, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::thenCall(std::function<void()> callback) {
    if (manager_ && manager_->find(index_, generation_))
        callAt(static_cast<float>(manager_->cold(index_).cycleLength), std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::callAt(float seconds, std::function<void()> callback) {
    auto* s = manager_ ? manager_->find(index_, generation_) : nullptr;
    if (!s || !callback || refuseStarted(s->started)) return *this;
    const double when = std::max(0.0f, seconds);
    TweenManager::Cold& c = manager_->cold(index_);
    c.items.push_back(TweenManager::SequenceItem{when, 0, 0, std::move(callback), false});
    // A call past the end lengthens the cycle: at 2 s in a 1.5 s cycle the length becomes 2, while
    // at 1 s it stays 1.5.
    c.cycleLength = std::max(c.cycleLength, when);
    return *this;
}

float SequenceHandle::duration() const {
    if (!manager_ || !manager_->find(index_, generation_)) return 0.0f;
    return static_cast<float>(manager_->cold(index_).cycleLength);
}

}  // namespace engine
