/*
 * Forwards chained settings and controls to a tween's slot in the manager. Each call looks the
 * slot up again by index and generation, so a handle to a finished tween, or a default-made one
 * with no manager, falls through and setters still return it for chaining. Settings land in the
 * slot's hot record or in its cold one, and the start delay and start value are ignored once the
 * tween has started.
 */
#include "engine/anim/TweenHandle.hpp"

#include <algorithm>

#include "engine/anim/TweenManager.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

bool TweenHandle::active() const {
    return manager_ && manager_->find(index_, generation_);
}

TweenHandle& TweenHandle::easing(Easing curve, float amount) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        if (s->kind == TweenManager::Kind::Sequence) {
            Log::warning(
                "Sequence: an easing curve has no effect on a sequence; give it to its tweens instead");
            return *this;
        }
        s->easing = curve;
        s->easingAmount = amount;
    }
    return *this;
}

TweenHandle& TweenHandle::startDelay(float seconds) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr)
        if (!s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::cycles(int count, LoopMode mode) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        // setLoops() also recomputes the total span, so the count must not be written to the slot
        // directly. A count of -5 becomes -1 (endless), 0 becomes 1 and 3 stays 3.
        manager_->setLoops(index_, count < 0 ? -1 : std::max(1, count));
        s->loopMode = mode;
        if (s->kind == TweenManager::Kind::Sequence && mode != LoopMode::Restart) {
            Log::warning("Sequence: sequences loop by restarting only");
            s->loopMode = LoopMode::Restart;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::realTime(bool on) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) s->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::owner(SceneObject& object) {
    if (manager_ && manager_->find(index_, generation_)) manager_->setOwner(index_, object, object);
    return *this;
}

TweenHandle& TweenHandle::owner(Component& component) {
    if (manager_ && manager_->find(index_, generation_))
        manager_->setOwner(index_, component, component.object());
    return *this;
}

TweenHandle& TweenHandle::setFrom(const glm::vec4& value) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        // begin() reads the start value once, so a later one would have no effect.
        if (!s->started) {
            TweenManager::Cold& c = manager_->cold(index_);
            c.fromValue = value;
            c.hasFrom = true;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::fromValue(float value) {
    // A single number travels in x, which is where the alpha and single-axis tweens read it.
    return setFrom(glm::vec4(value, 0.0f, 0.0f, 0.0f));
}
TweenHandle& TweenHandle::fromValue(const glm::vec2& value) {
    return setFrom(glm::vec4(value, 0.0f, 0.0f));
}
TweenHandle& TweenHandle::fromValue(const glm::vec3& value) {
    return setFrom(glm::vec4(value, 0.0f));
}
TweenHandle& TweenHandle::fromValue(const glm::vec4& value) {
    return setFrom(value);
}

TweenHandle& TweenHandle::onBegin(std::function<void()> callback) {
    if (manager_ && manager_->find(index_, generation_)) manager_->cold(index_).onBegin = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onStep(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        // The flag must match the callback: the manager tests only hasStep before calling onStep,
        // and calling an empty std::function throws.
        s->hasStep = static_cast<bool>(callback);
        manager_->cold(index_).onStep = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::onDone(std::function<void()> callback) {
    if (manager_ && manager_->find(index_, generation_)) manager_->cold(index_).onDone = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::pause() {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) s->paused = true;
    return *this;
}

TweenHandle& TweenHandle::resume() {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) s->paused = false;
    return *this;
}

void TweenHandle::kill(bool jumpToEnd) {
    // Both branches below lead to the manager's finish(), which raises the generation, so this
    // handle and its copies turn inactive and a second call returns here.
    if (!active()) return;
    if (jumpToEnd)
        manager_->completeNow(index_);
    else
        manager_->finish(index_, false);
}

}  // namespace engine
