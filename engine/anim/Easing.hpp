#pragma once

namespace engine {

// Easing curves: map the fraction x = elapsed / duration (0..1) to the fraction of the change applied.
enum class Easing {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    Flash,
};

// The curve's parameter when none is given: the overshoot of the Back curves, the flash count of Flash.
inline constexpr float kEasingDefaultAmount = -1.0f;
inline constexpr float kBackOvershoot = 1.70158f;

// Eased fraction of `x`. `amount` is the Back overshoot or the Flash count; below 0 means the default
// (1.70158 and 1 flash). x outside 0..1 is evaluated on the same formula.
float evaluateEasing(Easing curve, float x, float amount = kEasingDefaultAmount);

}  // namespace engine
