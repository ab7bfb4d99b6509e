#include "engine/anim/Easing.hpp"

namespace engine::detail {

float flashEasing(float x, int steps) {
    const float scaled = x * static_cast<float>(steps);
    const int step = std::clamp(static_cast<int>(std::ceil(scaled)), 1, steps);
    const float u = scaled - static_cast<float>(step - 1);
    return step % 2 == 1 ? u : 1.0f - u;
}

}  // namespace engine::detail
