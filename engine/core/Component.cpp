/*
 * Ties a component to the world it lives in: routines go to the world's scheduler and delayed
 * calls to its queue, each passed on with this component as the owner. A delayed call travels by
 * name only. offer() stores the function here, the queue holds the name and the due time, and
 * runOffered() brings the two together when the call falls due, so offering a name again changes
 * what an already scheduled call will run.
 */
#include "engine/core/Component.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    return object_->name();
}

bool Component::destroying() const {
    return destroying_ || destroyRequested_ || object_->destroying();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    world().setComponentEnabled(*this, on);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}

void Component::stopAllRoutines() {
    world().routines().stopAll(*this);
}

// Keeps names unique: a second offer under the same name replaces the operation in place.
void Component::offer(std::string name, std::function<void()> operation) {
    for (auto& [n, op] : offered_) {
        if (n == name) {
            op = std::move(operation);
            return;
        }
    }
    offered_.emplace_back(std::move(name), std::move(operation));
}

bool Component::runOffered(std::string_view name) {
    for (auto& [n, op] : offered_) {
        if (n == name) {
            auto copy = op;  // the operation may re-offer itself
            copy();
            // Leave the loop at once: the operation may have offered a new name and reallocated
            // offered_, which invalidates the loop's iterators.
            return true;
        }
    }
    return false;
}

void Component::callLater(std::string_view name, float delaySeconds) {
    // The interval of -1 marks a single call. A negative delay counts as zero.
    world().delayedCalls().schedule(*this, name, world().clock().time() + std::max(0.0f, delaySeconds), -1);
}

void Component::callRepeating(std::string_view name, float delaySeconds, float intervalSeconds) {
    // Clamped because a negative interval would turn the repeating call into a single one.
    world().delayedCalls().schedule(*this, name, world().clock().time() + std::max(0.0f, delaySeconds),
                                    std::max(0.0f, intervalSeconds));
}

void Component::cancelCall(std::string_view name) {
    world().delayedCalls().cancel(*this, name);
}

void Component::cancelAllCalls() {
    world().delayedCalls().cancelAll(*this);
}

bool Component::isCallPending(std::string_view name) const {
    return world().delayedCalls().pending(*this, name);
}

bool Component::isCallPending() const {
    return world().delayedCalls().pending(*this);
}

}  // namespace engine
