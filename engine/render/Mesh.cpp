/*
 * Derives bounds and smooth normals from a mesh's arrays and checks that the arrays fit together.
 * Nothing here tracks edits, so both recalculate methods have to be called again after positions
 * change.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>

namespace engine {

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first point rather than from zero keeps the origin out of the box of an
    // off-centre mesh.
    bounds.min = bounds.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    // The normals were just resized to match the positions, so an old count can't fail this check.
    // A mesh that does fail keeps zero normals, and no bad index is followed.
    if (!validate().empty()) return;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Unnormalised: its length is twice the area, which gives the weighting.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or only by zero-area ones, sums to zero and gets +y
        // instead of a division by zero.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

std::string Mesh::validate() const {
    if (indices.size() % 3 != 0)
        return "mesh '" + name + "': index count " + std::to_string(indices.size()) +
               " is not a multiple of 3";
    if (!normals.empty() && normals.size() != positions.size())
        return "mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " +
               std::to_string(positions.size()) + " positions";
    if (!uvs.empty() && uvs.size() != positions.size())
        return "mesh '" + name + "': " + std::to_string(uvs.size()) + " uvs for " +
               std::to_string(positions.size()) + " positions";
    // Without indices this is end(), which must not be dereferenced.
    const auto worst = std::max_element(indices.begin(), indices.end());
    if (worst != indices.end() && *worst >= positions.size())
        return "mesh '" + name + "': index " + std::to_string(*worst) + " is out of range (" +
               std::to_string(positions.size()) + " positions)";
    return {};
}

}  // namespace engine
