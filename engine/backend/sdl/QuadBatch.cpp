/*
 * Turns the quads gathered for a frame into one triangle list and the ranges to draw it by. The
 * build sorts an index list instead of the quads, asks the fill code for the visible part of each
 * quad as points in a unit square, and maps those points to pixels, texture coordinates and
 * colours. The index list and the shape buffer belong to the batch and are reused between calls,
 * so one batch must not be built from two threads at once.
 */
#include "engine/backend/sdl/QuadBatch.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the square's centre at `angle` (radians, counter-clockwise from +s) leaves it.
glm::vec2 squareEdge(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // The larger component reaches the border first. At 45 degrees both are 0.707, so t is 0.707
    // and the point is the corner (1, 1). The larger one never falls below 0.707, so the division
    // is safe from zero.
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

float startAngle(QuadFill::Origin o) {
    switch (o) {
        case QuadFill::Origin::Right:
            return 0.0f;
        case QuadFill::Origin::Top:
            return 0.5f * kPi;
        case QuadFill::Origin::Left:
            return kPi;
        case QuadFill::Origin::Bottom:
            return 1.5f * kPi;
    }
    return 0.0f;
}

void pushRect(std::vector<glm::vec2>& out, float s0, float s1) {
    out.insert(out.end(), {{s0, 0.0f}, {s1, 0.0f}, {s1, 1.0f}, {s0, 0.0f}, {s1, 1.0f}, {s0, 1.0f}});
}

}  // namespace

void QuadBatch::fillTriangles(const QuadFill& fill, std::vector<glm::vec2>& out) {
    out.clear();
    // NaN and infinity count as 0, which draws nothing unless the method is None.
    const float amount = std::isfinite(fill.amount) ? std::clamp(fill.amount, 0.0f, 1.0f) : 0.0f;
    if (fill.method == QuadFill::Method::None || amount >= 1.0f) {
        pushRect(out, 0.0f, 1.0f);
        return;
    }
    if (amount <= 0.0f) return;
    if (fill.method == QuadFill::Method::Horizontal) {
        if (fill.origin == QuadFill::Origin::Right)
            pushRect(out, 1.0f - amount, 1.0f);
        else
            pushRect(out, 0.0f, amount);
        return;
    }
    // Radial: a fan from the centre along the border, with a point at every corner passed.
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    const float a0 = startAngle(fill.origin);
    const float sweep = amount * 2.0f * kPi;
    const glm::vec2 centre(0.5f);
    glm::vec2 prev = squareEdge(a0);
    // Corners sit at odd multiples of 45 degrees; visit those strictly inside the sweep.
    const float quarter = 0.5f * kPi;
    // A clockwise sweep from Top with amount 0.25 starts at 90 degrees and meets its first corner
    // at 45. The next corner, at -45, is 135 degrees away and beyond the 90 degree sweep, so the
    // fan closes at 0 degrees with two triangles.
    float next = fill.clockwise ? std::floor((a0 - 0.25f * kPi) / quarter) * quarter + 0.25f * kPi
                                : std::ceil((a0 - 0.25f * kPi) / quarter) * quarter + 0.25f * kPi;
    if (std::abs(next - a0) < 1e-6f) next += dir * quarter;
    while (std::abs(next - a0) < sweep) {
        const glm::vec2 corner = squareEdge(next);
        out.insert(out.end(), {centre, prev, corner});
        prev = corner;
        next += dir * quarter;
    }
    const glm::vec2 end = squareEdge(a0 + dir * sweep);
    out.insert(out.end(), {centre, prev, end});
}

void QuadBatch::build(std::vector<BatchVertex>& vertices, std::vector<BatchRange>& ranges) const {
    vertices.clear();
    ranges.clear();
    // Six vertices a plain quad; the reserves follow the quads' so that they too grow only with it.
    vertices.reserve(6 * quads_.capacity());
    ranges.reserve(quads_.capacity());
    order_.reserve(quads_.capacity());
    order_.resize(quads_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // Ties keep their order through the index; std::stable_sort would take a heap buffer.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Quad& qa = quads_[a];
        const Quad& qb = quads_[b];
        if (qa.layer != qb.layer) return qa.layer < qb.layer;
        if (qa.texture != qb.texture) return qa.texture < qb.texture;
        return a < b;
    });

    for (const std::uint32_t index : order_) {
        const Quad& q = quads_[index];
        fillTriangles(q.fill, shape_);
        // A fully clipped quad must not add a range of zero vertices or split a run of one
        // texture.
        if (shape_.empty()) continue;
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const float rad = q.rotation * kPi / 180.0f;
        const float c = std::cos(rad), s = std::sin(rad);
        for (const glm::vec2& st : shape_) {
            // With the pivot at the centre and a size of 100 by 40, the top right corner is (50,
            // 20) before rotation and (-20, 50) after 90 degrees.
            const glm::vec2 local = (st - q.pivot) * q.size;
            const glm::vec2 p = q.position + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
            const glm::vec2 uv(q.uv.x + (q.uv.z - q.uv.x) * st.x, q.uv.y + (q.uv.w - q.uv.y) * st.y);
            const glm::vec4 bottom = glm::mix(q.colors[0], q.colors[1], st.x);
            const glm::vec4 top = glm::mix(q.colors[3], q.colors[2], st.x);
            vertices.push_back({p, uv, glm::mix(bottom, top, st.y)});
        }
        const auto count = static_cast<std::uint32_t>(vertices.size()) - first;
        // Vertices are appended without gaps, so a run can grow by its count alone, even across a
        // change of layer.
        if (!ranges.empty() && ranges.back().texture == q.texture)
            ranges.back().count += count;
        else
            ranges.push_back({q.texture, first, count});
    }
}

}  // namespace engine::sdl
