#pragma once

#include <memory>

#include "engine/render/Mesh.hpp"

namespace engine {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Quad };

// Builders of the standard shapes, centred on the origin; round shapes stand along y.
// shared() hands out one cached copy of each default-sized shape.
class Primitives {
  public:
    // Defaults of shared(): box 1x1x1, cylinder radius 0.5 height 2, sphere radius 0.5,
    // capsule radius 0.5 height 2 (caps included), plane 10x10 in xz facing +y, quad 1x1 in xy facing +z.
    static std::shared_ptr<const Mesh> shared(PrimitiveType type);

    static Mesh box(const glm::vec3& size = glm::vec3(1.0f));
    static Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // `height` is end to end, caps included; below 2 * radius the middle part vanishes.
    static Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    static Mesh plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    static Mesh quad(float width = 1.0f, float height = 1.0f);
};

}  // namespace engine
