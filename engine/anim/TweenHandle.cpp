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

TweenHandle& TweenHandle::ease(Ease ease, float amount) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        if (s->kind == TweenManager::Kind::Sequence) {
            Log::warning("Sequence: an ease has no effect on a sequence; ease its tweens instead");
            return *this;
        }
        s->ease = ease;
        s->easeAmount = amount;
    }
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr)
        if (!s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
        if (s->kind == TweenManager::Kind::Sequence && type != LoopType::Restart) {
            Log::warning("Sequence: sequences loop by restarting only");
            s->loopType = LoopType::Restart;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::realTime(bool on) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) s->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::target(SceneObject& object) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        s->target = Handle<Tracked>(&object);
        s->targetObject = &object;
        s->hasTarget = true;
    }
    return *this;
}

TweenHandle& TweenHandle::target(Component& component) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        s->target = Handle<Tracked>(&component);
        s->targetObject = &component.object();
        s->hasTarget = true;
    }
    return *this;
}

TweenHandle& TweenHandle::setFrom(const glm::vec4& value) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) {
        if (!s->started) {
            s->fromValue = value;
            s->hasFrom = true;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::from(float value) {
    return setFrom(glm::vec4(value, 0.0f, 0.0f, 0.0f));
}
TweenHandle& TweenHandle::from(const glm::vec2& value) {
    return setFrom(glm::vec4(value, 0.0f, 0.0f));
}
TweenHandle& TweenHandle::from(const glm::vec3& value) {
    return setFrom(glm::vec4(value, 0.0f));
}
TweenHandle& TweenHandle::from(const glm::vec4& value) {
    return setFrom(value);
}

TweenHandle& TweenHandle::onStart(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) s->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr) s->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->find(index_, generation_) : nullptr)
        s->onComplete = std::move(callback);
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

void TweenHandle::kill(bool complete) {
    if (!active()) return;
    if (complete)
        manager_->completeNow(index_);
    else
        manager_->finish(index_, false);
}

}  // namespace engine
