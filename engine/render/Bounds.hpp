#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box, for culling and for sizing blob shadows.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    // Half the size on each axis.
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    glm::vec3 size() const { return max - min; }

    // The box around this one after `m` (which may rotate it, so the result can grow).
    Bounds transformed(const glm::mat4& m) const {
        const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
        const glm::vec3 e = extents();
        glm::vec3 half(0.0f);
        for (int axis = 0; axis < 3; ++axis)
            half += glm::abs(glm::vec3(m[axis])) * e[axis];
        return {c - half, c + half};
    }
};

}  // namespace engine
