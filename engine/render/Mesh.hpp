#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.hpp"

namespace engine {

// Triangle geometry as plain arrays, ready for a vertex buffer. Triangles are counter-clockwise
// seen from their front. normals and uvs are either empty or one per position. Shared between
// renderers as std::shared_ptr<const Mesh>; edit a mesh only before sharing it.
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Box around the positions; kept by recalculateBounds().
    Bounds bounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    void recalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    void recalculateNormals();
    // Empty when the arrays are consistent; otherwise what is wrong, for a log line.
    std::string validate() const;
};

}  // namespace engine
