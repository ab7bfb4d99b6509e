/*
 * Checks how quads become draw data, on plain vertex lists with no drawing. add() gathers quads,
 * build() orders them by layer and texture and writes triangles plus the ranges to draw them with,
 * and clear() empties the batch for reuse. fillTriangles() is also tested alone, on a unit square
 * with t running up. The checks use areas, bounds and corner positions, so they do not depend on
 * the order of triangles within a shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl/QuadBatch.hpp"

using engine::sdl::BatchRange;
using engine::sdl::BatchVertex;
using engine::sdl::Quad;
using engine::sdl::QuadBatch;
using engine::sdl::QuadFill;
using Origin = QuadFill::Origin;

namespace {

// Half the cross product of two edges, summed over the triangles. Taking the absolute value
// ignores winding, so overlapping triangles add up and show as too large an area instead of
// cancelling out.
float area(const std::vector<glm::vec2>& tris) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
    }
    return a;
}

// Returns (min x, min y, max x, max y). With no points the starting values remain, an inside-out
// box.
glm::vec4 bounds(const std::vector<glm::vec2>& pts) {
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& p : pts)
        b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
    return b;
}

Quad textured(std::uint32_t texture, int layer = 0) {
    Quad q;
    q.size = {10, 10};
    q.texture = texture;
    q.layer = layer;
    return q;
}

}  // namespace

TEST(QuadBatch, GroupsByLayerThenTextureIntoOneRangePerRun) {
    QuadBatch batch;
    for (auto [tex, layer] : {std::pair{5u, 0}, {3u, 0}, {5u, 0}, {0u, 0}, {5u, 1}, {3u, 1}, {3u, 2}})
        batch.add(textured(tex, layer));
    std::vector<BatchVertex> v;
    std::vector<BatchRange> r;
    batch.build(v, r);
    // Layer 0: 0, 3, 5, 5; layer 1: 3, 5; layer 2: 3.
    std::vector<std::uint32_t> textures;
    for (const auto& range : r)
        textures.push_back(range.texture);
    // Textures 3 and 5 return in layer 1 because a lower layer must be drawn first. Quads share a
    // range only when they are neighbours after sorting, so seven quads make six ranges.
    EXPECT_EQ(textures, (std::vector<std::uint32_t>{0, 3, 5, 3, 5, 3}));
    EXPECT_EQ(r[2].count, 12u) << "both layer-0 quads of texture 5 share a draw";
    EXPECT_EQ(v.size(), 7u * 6u);
    // Ranges must tile the vertices without gaps or overlaps: they start at 0, 6, 12, 24, 30 and
    // 36 and end at 42.
    std::uint32_t next = 0;
    for (const auto& range : r) {
        EXPECT_EQ(range.first, next);
        next += range.count;
    }

    batch.clear();
    batch.add(textured(4, 0));
    batch.add(textured(4, 1));
    // The output vectors still hold the first batch, so build() has to replace their contents, not
    // append.
    batch.build(v, r);
    EXPECT_EQ(r.size(), 1u) << "the same texture across a layer boundary is still one draw";
}

TEST(QuadBatch, RadialFillCoversItsShareOfTheSquare) {
    struct Case {
        float amount;
        Origin origin;
        bool clockwise;
        // A quarter from the top, clockwise, ends at the middle of the right side and so fills the
        // upper right: (0.5, 0.5) to (1, 1).
        glm::vec4 expectedBounds;  // s0, t0, s1, t1
    };
    // Multiples of an eighth are exact: each eighth is one corner-to-middle triangle.
    const Case cases[] = {
        {0.25f, Origin::Top, true, {0.5f, 0.5f, 1.0f, 1.0f}},
        {0.25f, Origin::Top, false, {0.0f, 0.5f, 0.5f, 1.0f}},
        {0.5f, Origin::Bottom, true, {0.0f, 0.0f, 0.5f, 1.0f}},
        {0.125f, Origin::Right, true, {0.5f, 0.0f, 1.0f, 0.5f}},
        {0.75f, Origin::Left, false, {0.0f, 0.0f, 1.0f, 1.0f}},
        {0.875f, Origin::Top, true, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    std::vector<glm::vec2> tris;
    for (const Case& c : cases) {
        QuadBatch::fillTriangles(QuadFill::radial(c.amount, c.origin, c.clockwise), tris);
        // An eighth is a right triangle with two sides of 0.5, which gives 0.125 of the square.
        EXPECT_NEAR(area(tris), c.amount, 1e-5f) << c.amount;
        const glm::vec4 b = bounds(tris);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(b[i], c.expectedBounds[i], 1e-5f) << c.amount << " bound " << i;
    }
    QuadBatch::fillTriangles(QuadFill::radial(0.0f), tris);
    EXPECT_TRUE(tris.empty());
    // NaN compares false with everything, so a test such as amount <= 0 would not catch it.
    QuadBatch::fillTriangles(QuadFill::radial(std::nanf("")), tris);
    EXPECT_TRUE(tris.empty()) << "a broken amount draws nothing rather than garbage";
    // An amount above 1 counts as full, with no part covered twice.
    QuadBatch::fillTriangles(QuadFill::radial(1.5f), tris);
    EXPECT_NEAR(area(tris), 1.0f, 1e-6f);
    // Between the eighths the share grows monotonically.
    float last = 0.0f;
    for (int i = 1; i < 100; ++i) {
        QuadBatch::fillTriangles(QuadFill::radial(static_cast<float>(i) / 100.0f), tris);
        // Only growth is asked for, since the area need not equal the amount between the eighths.
        EXPECT_GT(area(tris), last);
        last = area(tris);
    }
}

TEST(QuadBatch, HorizontalFillClipsGeometryAndTextureTogether) {
    QuadBatch batch;
    Quad q;
    q.position = {100, 50};
    q.size = {200, 40};
    // This pivot puts the position at the quad's left edge, so x runs from 100 to 300.
    q.pivot = {0, 0};
    q.uv = {0.0f, 0.0f, 0.5f, 1.0f};
    q.fill = QuadFill::horizontal(0.3f, true);
    batch.add(q);
    std::vector<BatchVertex> v;
    std::vector<BatchRange> r;
    batch.build(v, r);
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, maxX = -1e9f, minU = 1e9f;
    for (const auto& vert : v) {
        minX = std::min(minX, vert.position.x);
        maxX = std::max(maxX, vert.position.x);
        minU = std::min(minU, vert.uv.x);
    }
    // The fill keeps 0.3 * 200 = 60 units at the right end, from 240 to 300. The cut lies at 0.7
    // of the width, and u spans 0 to 0.5, so it starts at 0.7 * 0.5 = 0.35.
    EXPECT_FLOAT_EQ(minX, 240.0f);
    EXPECT_FLOAT_EQ(maxX, 300.0f);
    EXPECT_FLOAT_EQ(minU, 0.35f) << "the texture is cut, not squashed";
}

TEST(QuadBatch, RotatesAroundThePivotAndBlendsCornerColours) {
    QuadBatch batch;
    Quad q;
    q.position = {50, 50};
    q.size = {100, 20};
    q.rotation = 90.0f;
    q.colors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1), glm::vec4(1, 1, 1, 1)};
    // A full radial fill must still give the whole quad, with its corners and their colours
    // intact.
    q.fill = QuadFill::radial(1.0f);
    batch.add(q);
    std::vector<BatchVertex> v;
    std::vector<BatchRange> r;
    batch.build(v, r);
    std::vector<glm::vec2> pts;
    for (const auto& vert : v)
        pts.push_back(vert.position);
    const glm::vec4 b = bounds(pts);
    // The default pivot is the centre, so 100 by 20 around (50, 50) becomes 20 wide and 100 high.
    EXPECT_NEAR(b.x, 40.0f, 1e-4f);
    EXPECT_NEAR(b.z, 60.0f, 1e-4f);
    EXPECT_NEAR(b.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.w, 100.0f, 1e-4f);
    // The bottom-right corner (green) turns to the top right.
    bool found = false;
    // Seen from the centre, the corner (50, -10) turns counter-clockwise to (10, 50) and lands on
    // (60, 100). Triangles may share it, so each vertex found there must be green, and `found`
    // keeps the loop from passing without a match.
    for (const auto& vert : v)
        if (glm::distance(vert.position, glm::vec2(60, 100)) < 1e-3f) {
            found = true;
            EXPECT_EQ(vert.color, glm::vec4(0, 1, 0, 1));
        }
    EXPECT_TRUE(found);
}
