#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A Catmull-Rom spline through points, sampled into a polyline so that a fraction of the path maps
// to a fraction of its length: a path tween moves at an even speed whatever the spacing of its points.
class CatmullRomPath {
  public:
    // Samples the curve through `first`, then `rest`, with `resolution` samples per segment (at least
    // 1). The end tangents come from mirrored neighbours (2 P0 - P1 and 2 Pn - Pn-1). Buffers are reused.
    void build(const glm::vec3& first, std::span<const glm::vec3> rest, int resolution);
    void clear();
    // Room for this many samples, so later builds up to that size do not allocate.
    void reserve(std::size_t samples);

    // The point at `fraction` of the length; beyond 0..1 it continues along the first or last sample
    // segment, so an overshooting ease overshoots the path's ends.
    glm::vec3 at(float fraction) const;
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    std::size_t sampleCount() const { return samples_.size(); }

  private:
    std::vector<glm::vec3> samples_;
    std::vector<float> distances_;  // along the polyline, one per sample
};

}  // namespace engine
