#include "engine/anim/CatmullRomPath.hpp"

#include <algorithm>

namespace engine {

namespace {

// Uniform Catmull-Rom between p1 and p2:
// 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t^2 + (3 p1 - p0 - 3 p2 + p3) t^3)
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void CatmullRomPath::clear() {
    samples_.clear();
    distances_.clear();
}

void CatmullRomPath::reserve(std::size_t samples) {
    samples_.reserve(samples);
    distances_.reserve(samples);
}

void CatmullRomPath::build(const glm::vec3& first, std::span<const glm::vec3> rest, int resolution) {
    clear();
    const int perSegment = std::max(1, resolution);
    auto point = [&](std::size_t i) { return i == 0 ? first : rest[i - 1]; };
    samples_.push_back(first);
    const std::size_t n = rest.size() + 1;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 p1 = point(i);
        const glm::vec3 p2 = point(i + 1);
        const glm::vec3 p0 = i > 0 ? point(i - 1) : 2.0f * p1 - p2;
        const glm::vec3 p3 = i + 2 < n ? point(i + 2) : 2.0f * p2 - p1;
        for (int s = 1; s <= perSegment; ++s)
            samples_.push_back(
                catmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(perSegment)));
    }
    distances_.reserve(samples_.size());
    distances_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        distances_.push_back(distances_.back() + glm::distance(samples_[i - 1], samples_[i]));
}

glm::vec3 CatmullRomPath::at(float fraction) const {
    if (samples_.empty()) return glm::vec3(0.0f);
    const float total = length();
    if (samples_.size() == 1 || total <= 0.0f) return samples_.front();
    const float d = fraction * total;
    // The sample segment holding d; the first or last one when d lies beyond the ends.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    std::size_t hi = static_cast<std::size_t>(it - distances_.begin());
    hi = std::clamp<std::size_t>(hi, 1, samples_.size() - 1);
    // Skip zero-length segments (repeated points) so the division below is safe.
    std::size_t lo = hi - 1;
    while (hi + 1 < samples_.size() && distances_[hi] <= distances_[lo])
        ++hi;
    const float span = distances_[hi] - distances_[lo];
    if (span <= 0.0f) return samples_[hi];
    const float u = (d - distances_[lo]) / span;
    return samples_[lo] + (samples_[hi] - samples_[lo]) * u;
}

}  // namespace engine
