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

namespace detail {
// The curves that call the maths library stay out of line; the inline part is a few multiplications.
float sineEasing(Easing curve, float x);
// Flash with N steps and no period: a triangle wave. Odd steps rise 0 -> 1, even steps fall 1 -> 0,
// so one flash is Linear and two flashes end where they started.
float flashEasing(float x, float amount);
}  // namespace detail

// Eased fraction of `x`. `amount` is the Back overshoot or the Flash count; below 0 means the default
// (1.70158 and 1 flash). x outside 0..1 is evaluated on the same formula.
// Inline: every running tween evaluates one each frame.
inline float evaluateEasing(Easing curve, float x, float amount = kEasingDefaultAmount) {
    switch (curve) {
        case Easing::Linear:
            return x;
        case Easing::InQuad:
            return x * x;
        case Easing::OutQuad:
            // -x(x - 2)
            return -x * (x - 2.0f);
        case Easing::InOutQuad:
            // 2x^2 on the first half, 1 - (2 - 2x)^2 / 2 on the second
            return x < 0.5f ? 2.0f * x * x : 1.0f - (2.0f - 2.0f * x) * (2.0f - 2.0f * x) / 2.0f;
        case Easing::InSine:
        case Easing::OutSine:
        case Easing::InOutSine:
            return detail::sineEasing(curve, x);
        case Easing::InBack: {
            // (s + 1) x^3 - s x^2: dips below 0 before rising
            const float s = amount < 0.0f ? kBackOvershoot : amount;
            return (s + 1.0f) * x * x * x - s * x * x;
        }
        case Easing::OutBack: {
            // (x - 1)^2 ((s + 1)(x - 1) + s) + 1: overshoots to about 1.10 with s = 1.70158
            const float s = amount < 0.0f ? kBackOvershoot : amount;
            const float y = x - 1.0f;
            return y * y * ((s + 1.0f) * y + s) + 1.0f;
        }
        case Easing::Flash:
            return detail::flashEasing(x, amount);
    }
    return x;
}

}  // namespace engine
