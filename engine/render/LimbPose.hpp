#pragma once

#include <glm/glm.hpp>

#include "engine/render/LimbShape.hpp"

namespace engine {

// A limb placed in the world: the segment it covers, its radius (scaled with its bone) and a frame
// with its origin at `start`, +y along the limb and x following the bone's x axis (no scale).
struct LimbPose {
    LimbShape::Kind kind = LimbShape::Kind::Capsule;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float radius = 0.0f;
    glm::mat4 frame{1.0f};

    float length() const { return glm::length(end - start); }

    static LimbPose of(const LimbShape& shape, const glm::mat4& boneWorld);
};

}  // namespace engine
