/*
 * Turns a limb as written in character data into the engine's shape.
 */
#include "content/CharacterData.hpp"

#include "content/VectorData.hpp"

engine::LimbShape CharacterData::Limb::ToShape() const {
    engine::LimbShape s;
    s.bone = bone;
    // Any text other than "box" becomes a capsule.
    s.kind = shape == "box" ? engine::LimbShape::Kind::Box : engine::LimbShape::Kind::Capsule;
    s.length = length;
    s.radius = radius;
    s.offset = ToVec3(offset);
    s.axis = ToVec3(axis, glm::vec3(0.0f, 1.0f, 0.0f));
    return s;
}
