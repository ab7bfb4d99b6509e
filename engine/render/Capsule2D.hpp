#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// A flat capsule: every point within `radius` of the segment a-b.
struct Capsule2D {
    glm::vec2 a{0.0f};
    glm::vec2 b{0.0f};
    float radius = 0.0f;

    bool contains(const glm::vec2& p) const {
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 d = p - (a + ab * t);
        return glm::dot(d, d) <= radius * radius;
    }
};

}  // namespace engine
