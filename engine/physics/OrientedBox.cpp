/*
 * Geometry of a world-space box whose half-edges need not be perpendicular. A box is built from a
 * matrix, and two boxes are compared by projecting both on a set of candidate axes: the first axis
 * that separates them ends the test, otherwise the axis of least depth is the answer.
 */
#include "engine/physics/OrientedBox.hpp"

#include <cmath>
#include <limits>

namespace engine {

OrientedBox::OrientedBox(const glm::vec3& centre, const glm::vec3& halfEdge0, const glm::vec3& halfEdge1,
                         const glm::vec3& halfEdge2)
    : centre_(centre), edges_{halfEdge0, halfEdge1, halfEdge2} {}

OrientedBox OrientedBox::fromLocal(const glm::mat4& world, const glm::vec3& centre, const glm::vec3& size) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return OrientedBox(glm::vec3(world * glm::vec4(centre, 1.0f)), glm::vec3(world[0]) * half.x,
                       glm::vec3(world[1]) * half.y, glm::vec3(world[2]) * half.z);
}

// Some corner adds all three edges with matching signs, so the absolute parts sum to the reach on
// each world axis: (1,1,0), (-1,1,0) and (0,0,1) give (2,2,1).
glm::vec3 OrientedBox::extent() const {
    return glm::abs(edges_[0]) + glm::abs(edges_[1]) + glm::abs(edges_[2]);
}

glm::vec3 OrientedBox::closestPoint(const glm::vec3& p) const {
    const glm::vec3 d = p - centre_;
    glm::vec3 out = centre_;
    for (const glm::vec3& e : edges_) {
        const float len2 = glm::dot(e, e);
        // An edge of zero length adds nothing and would divide by zero.
        if (len2 <= 0.0f) continue;
        out += e * glm::clamp(glm::dot(d, e) / len2, -1.0f, 1.0f);
    }
    return out;
}

std::optional<OrientedBox::Overlap> OrientedBox::overlap(const OrientedBox& other) const {
    const glm::vec3* a = edges_;
    const glm::vec3* b = other.edges_;
    const glm::vec3 d = other.centre_ - centre_;

    // Face normals of both boxes, then every edge-edge cross product; that set decides overlap of
    // two parallelepipeds. Near-parallel edge pairs give no new axis and are skipped.
    glm::vec3 axes[15];
    float scales[15];
    int n = 0;
    auto add = [&](const glm::vec3& u, const glm::vec3& v) {
        axes[n] = glm::cross(u, v);
        // The squared length the cross product would have if u and v were perpendicular; it makes
        // the parallel test below independent of the boxes' sizes.
        scales[n] = glm::dot(u, u) * glm::dot(v, v);
        ++n;
    };
    add(a[1], a[2]);
    add(a[2], a[0]);
    add(a[0], a[1]);
    add(b[1], b[2]);
    add(b[2], b[0]);
    add(b[0], b[1]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            add(a[i], b[j]);

    Overlap best{glm::vec3(0.0f, 1.0f, 0.0f), std::numeric_limits<float>::max()};
    bool any = false;
    for (int k = 0; k < n; ++k) {
        const glm::vec3& l = axes[k];
        const float len2 = glm::dot(l, l);
        if (len2 <= scales[k] * 1e-8f || len2 <= 0.0f) continue;
        const float ra =
            std::abs(glm::dot(a[0], l)) + std::abs(glm::dot(a[1], l)) + std::abs(glm::dot(a[2], l));
        const float rb =
            std::abs(glm::dot(b[0], l)) + std::abs(glm::dot(b[1], l)) + std::abs(glm::dot(b[2], l));
        const float dist = glm::dot(d, l);
        // The axis is not unit length, so `gap` is scaled by its length; the sign alone decides
        // separation, and only the depth needs the division. On a unit axis, reaches of 1 and 1
        // with centres 1.5 apart give gap -0.5 and depth 0.5.
        const float gap = std::abs(dist) - ra - rb;
        if (gap > 0.0f) return std::nullopt;
        const float len = std::sqrt(len2);
        const float depth = -gap / len;
        // The strict comparison lets the earlier axis win a tie, so face normals come before edge
        // pairs.
        if (depth < best.depth) {
            best.depth = depth;
            best.axis = (dist < 0.0f ? -l : l) / len;
            any = true;
        }
    }
    if (!any) {
        // Every box is degenerate (points or lines): overlapping only when the centres meet.
        if (glm::dot(d, d) > 0.0f) return std::nullopt;
        best.depth = 0.0f;
    }
    return best;
}

}  // namespace engine
