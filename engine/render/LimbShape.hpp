#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// One rounded part of a character drawn at a bone: it starts at `offset` in the bone's space
// and runs `length` along `axis` (bone space, need not be unit length).
struct LimbShape {
    enum class Kind { Capsule, Box };

    std::string bone;
    Kind kind = Kind::Capsule;
    float length = 0.25f;
    // Capsule: its radius. Box: half its width and half its depth.
    float radius = 0.05f;
    glm::vec3 offset{0.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
