#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

// A box in world space: a centre and three half-edge vectors. The edges are the box's local axes
// carried through a world matrix, so rotation and scale of every parent are in them; a non-uniform
// scale under a rotation shears the box, and the overlap test below stays exact for that too.
class OrientedBox {
  public:
    // How far two boxes overlap along the axis where they overlap least.
    struct Overlap {
        glm::vec3 axis;  // unit, pointing from this box towards the other
        float depth;     // >= 0
    };

    OrientedBox() = default;
    OrientedBox(const glm::vec3& centre, const glm::vec3& halfEdge0, const glm::vec3& halfEdge1,
                const glm::vec3& halfEdge2);
    // The box of local centre and size under a world matrix. Negative sizes count as their magnitude.
    static OrientedBox fromLocal(const glm::mat4& world, const glm::vec3& centre, const glm::vec3& size);

    const glm::vec3& centre() const { return centre_; }
    const glm::vec3& halfEdge(int i) const { return edges_[i]; }
    // Half size of the world axis-aligned box around it.
    glm::vec3 extent() const;
    // The point of the box nearest to `p` (exact for a box that is not sheared).
    glm::vec3 closestPoint(const glm::vec3& p) const;
    // Separating-axis test. Touching faces count as overlapping (depth 0).
    std::optional<Overlap> overlap(const OrientedBox& other) const;
    bool overlaps(const OrientedBox& other) const { return overlap(other).has_value(); }

  private:
    glm::vec3 centre_{0.0f};
    glm::vec3 edges_[3] = {glm::vec3(0.5f, 0, 0), glm::vec3(0, 0.5f, 0), glm::vec3(0, 0, 0.5f)};
};

}  // namespace engine
