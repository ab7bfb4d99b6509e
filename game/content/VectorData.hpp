#pragma once

#include <vector>

#include <glm/glm.hpp>

// Vectors in content files are arrays of numbers; one of the wrong length reads as `fallback`
// (the content checker reports it).
glm::vec3 ToVec3(const std::vector<float>& v, const glm::vec3& fallback = glm::vec3(0.0f));
glm::vec2 ToVec2(const std::vector<float>& v, const glm::vec2& fallback = glm::vec2(0.0f));
