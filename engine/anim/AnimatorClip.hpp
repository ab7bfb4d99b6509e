#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/TweenTypes.hpp"

namespace engine {

class SceneObject;
class TimelineAsset;
class TweenManager;

// A short animation an Animator plays on its object when its trigger is set: tween steps on the
// object's transform, played one after another (or with the previous one), and optionally a
// timeline asset played once on the bones under the object, alongside the steps.
struct AnimatorClip {
    enum class Property { Scale, LocalPosition, LocalRotation };

    struct Step {
        Property property = Property::Scale;
        glm::vec3 to{1.0f};
        std::optional<glm::vec3> from;  // otherwise from where the property is when the step starts
        float duration = 0.3f;
        float delay = 0.0f;
        Easing easing = Easing::OutQuad;
        RotateMode rotateMode = RotateMode::Shortest;
        bool withPrevious = false;  // starts with the previous step instead of after it
        // Makes the step's tween itself, for what the transform does not hold (an image's colour,
        // say); `property`, `to`, `from` and `duration` are then unused, `easing` and `delay` still apply.
        std::function<TweenHandle(TweenManager&, SceneObject&)> custom;
    };

    std::vector<Step> steps;
    const TimelineAsset* timeline = nullptr;  // not owned; data assets live for the run

    // Scale 0 -> 1 with an overshoot: a panel or notice popping in.
    static AnimatorClip show(float duration = 0.3f);
    // Scale to 0, pulling in first: the reverse of show().
    static AnimatorClip hide(float duration = 0.2f);
};

}  // namespace engine
