/*
 * Plays a clip by trigger name, building its steps into one tween sequence that the animator owns.
 * Only one sequence is kept: a new trigger, stop() or disabling the component kills the running
 * one. A clip may also carry a timeline, which is driven by a tween in the same sequence and so
 * ends with it.
 */
#include "engine/anim/Animator.hpp"

#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

void Animator::addClip(std::string trigger, AnimatorClip clip) {
    // An existing trigger has its clip replaced, so each name appears once in the list.
    for (auto& [name, existing] : clips_) {
        if (name == trigger) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.emplace_back(std::move(trigger), std::move(clip));
}

bool Animator::hasClip(std::string_view trigger) const {
    for (const auto& entry : clips_)
        if (entry.first == trigger) return true;
    return false;
}

void Animator::stop() {
    running_.kill();
}

void Animator::onDisabled() {
    stop();
}

void Animator::setTrigger(std::string_view trigger) {
    const AnimatorClip* clip = nullptr;
    for (const auto& entry : clips_)
        if (entry.first == trigger) clip = &entry.second;
    if (!clip) {
        Log::warning(formatText("Animator on '{0}': no clip for trigger '{1}'", {name(), trigger}));
        return;
    }
    // Tested before stop(), so an ignored trigger leaves last_ unchanged. It is dropped, not held
    // until the component is live.
    if (!live()) {
        Log::info(formatText("Animator on '{0}' is not active; trigger '{1}' ignored", {name(), trigger}));
        return;
    }
    // The old sequence must end first, or two clips would drive the same transform.
    stop();
    last_ = std::string(trigger);

    TweenManager& tweens = world().require<TweenManager>();
    SceneObject& self = object();
    Transform& tr = self.transform();
    running_ = tweens.sequence();
    running_.owner(*this);
    for (const AnimatorClip::Step& step : clip->steps) {
        TweenHandle t;
        if (step.custom) {
            t = step.custom(tweens, self);
        } else {
            switch (step.property) {
                case AnimatorClip::Property::Scale:
                    t = tweens.scale(tr, step.to, step.duration);
                    break;
                case AnimatorClip::Property::LocalPosition:
                    t = tweens.moveLocal(tr, step.to, step.duration);
                    break;
                case AnimatorClip::Property::LocalRotation:
                    t = tweens.rotateLocal(tr, step.to, step.duration, step.rotateMode);
                    break;
            }
            if (step.from) t.fromValue(*step.from);
        }
        // A custom step may hand back a handle with no running tween; it adds nothing to the
        // sequence.
        if (!t.active()) continue;
        // Easing and delay apply to custom steps too, while the start value above is set only for
        // the built-in properties.
        t.easing(step.easing).startDelay(step.delay);
        if (step.withPrevious)
            running_.alongside(t);
        else
            running_.then(t);
    }
    if (const TimelineAsset* timeline = clip->timeline) {
        // Binding is repeated only when the timeline or the object differs from the last one.
        if (!binding_.boundTo(timeline, &self)) binding_.bind(*timeline, self);
        // Runs linearly from 0 to the duration over that same duration, so the value is the
        // elapsed time: 1.5 seconds in, the timeline is applied at 1.5.
        TweenHandle t =
            tweens
                .animate<float>([] { return 0.0f; }, [this](const float& at) { binding_.apply(at); },
                                timeline->duration(), timeline->duration())
                .easing(Easing::Linear)
                .fromValue(0.0f)
                .owner(*this);
        // Placed at the start of the sequence, so the timeline plays beside the steps and not
        // after them.
        running_.at(0.0f, t);
    }
}

}  // namespace engine
