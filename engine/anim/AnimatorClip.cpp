/*
 * Builds ready-made clips of a single scale step, with the Step fields not set here left at their
 * defaults.
 */
#include "engine/anim/AnimatorClip.hpp"

namespace engine {

AnimatorClip AnimatorClip::show(float duration) {
    AnimatorClip clip;
    Step step;
    step.property = Property::Scale;
    step.from = glm::vec3(0.0f);
    step.to = glm::vec3(1.0f);
    step.duration = duration;
    step.easing = Easing::OutBack;
    clip.steps.push_back(step);
    return clip;
}

AnimatorClip AnimatorClip::hide(float duration) {
    AnimatorClip clip;
    Step step;
    step.property = Property::Scale;
    // `from` stays empty, so the shrink starts at whatever scale the object has when the step
    // starts.
    step.to = glm::vec3(0.0f);
    step.duration = duration;
    step.easing = Easing::InBack;
    clip.steps.push_back(step);
    return clip;
}

}  // namespace engine
