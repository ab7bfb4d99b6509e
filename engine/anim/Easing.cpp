/*
 * Computes the sine and flash curves for evaluateEasing(), the flash one by cutting x into steps
 * that rise and fall in turn.
 */
#include "engine/anim/Easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {

float sineEasing(Easing curve, float x) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (curve) {
        case Easing::InSine:
            // 1 - cos(pi x / 2)
            return 1.0f - std::cos(pi * x / 2.0f);
        case Easing::OutSine:
            // sin(pi x / 2)
            return std::sin(pi * x / 2.0f);
        case Easing::InOutSine:
            // -(cos(pi x) - 1) / 2
            return -(std::cos(pi * x) - 1.0f) / 2.0f;
        default:
            return x;
    }
}

float flashEasing(float x, float amount) {
    const int steps = amount < 0.0f ? 1 : std::max(1, static_cast<int>(std::lround(amount)));
    const float scaled = x * static_cast<float>(steps);
    // Rounding up keeps a boundary in the step it ends: with 2 steps, x = 0.5 gives 1, x = 0.75
    // gives 0.5 and x = 1 gives 0. The clamp puts x = 0 in step 1.
    const int step = std::clamp(static_cast<int>(std::ceil(scaled)), 1, steps);
    const float u = scaled - static_cast<float>(step - 1);
    return step % 2 == 1 ? u : 1.0f - u;
}

}  // namespace engine::detail
