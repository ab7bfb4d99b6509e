/*
 * Builds a glm vector from a content array only when its length matches exactly, without padding
 * or cutting.
 */
#include "content/VectorData.hpp"

glm::vec3 ToVec3(const std::vector<float>& v, const glm::vec3& fallback) {
    return v.size() == 3 ? glm::vec3(v[0], v[1], v[2]) : fallback;
}

glm::vec2 ToVec2(const std::vector<float>& v, const glm::vec2& fallback) {
    return v.size() == 2 ? glm::vec2(v[0], v[1]) : fallback;
}
