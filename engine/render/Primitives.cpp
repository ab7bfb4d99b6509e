/*
 * Builds the standard meshes from three generators: lathe() sweeps a profile around y, cap() adds
 * a flat disc and face() a rectangle, while plane() lays out its own grid. The generators append
 * to the mesh they are given and offset their indices by the vertices already in it, so one mesh
 * can combine several, as cylinder() does. Each builder ends in finished(), which computes the
 * bounds, and shared() keeps one default-sized mesh per type.
 */
#include "engine/render/Primitives.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// One latitude of a shape turned around the y axis.
struct Row {
    float y;
    float radius;
    glm::vec2 normal;  // (radial, y)
    float v;
};

std::uint32_t index(std::size_t i) {
    return static_cast<std::uint32_t>(i);
}

// Sweeps the rows (top to bottom) around y. Rows of radius 0 are poles: their zero-area
// triangles are left out.
void lathe(Mesh& m, const std::vector<Row>& rows, int segments) {
    const std::size_t base = m.positions.size();
    // One column more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so the texture closes without running backwards. 24 segments give 25 vertices per row.
    const std::size_t cols = static_cast<std::size_t>(segments) + 1;
    for (const Row& r : rows) {
        for (std::size_t j = 0; j < cols; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float phi = u * glm::two_pi<float>();
            // Increasing phi turns counter-clockwise seen from above.
            const glm::vec3 dir(std::cos(phi), 0.0f, -std::sin(phi));
            m.positions.push_back(dir * r.radius + glm::vec3(0.0f, r.y, 0.0f));
            m.normals.push_back(glm::normalize(dir * r.normal.x + glm::vec3(0.0f, r.normal.y, 0.0f)));
            m.uvs.emplace_back(u, r.v);
        }
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (std::size_t j = 0; j < static_cast<std::size_t>(segments); ++j) {
            // Seen from outside, a is the top left corner of the cell, b is below it, c is bottom
            // right and d top right. Triangle a, b, c has an edge on the lower row and collapses
            // when that row is a pole; a, c, d does the same for the upper row.
            const std::uint32_t a = index(base + i * cols + j), b = index(base + (i + 1) * cols + j);
            const std::uint32_t c = b + 1, d = a + 1;
            if (rows[i + 1].radius > 0.0f) m.indices.insert(m.indices.end(), {a, b, c});
            if (rows[i].radius > 0.0f) m.indices.insert(m.indices.end(), {a, c, d});
        }
    }
}

// A flat disc at height y facing up or down.
void cap(Mesh& m, float y, float radius, bool up, int segments) {
    const std::uint32_t centre = index(m.positions.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.positions.emplace_back(0.0f, y, 0.0f);
    m.normals.push_back(n);
    m.uvs.emplace_back(0.5f, 0.5f);
    // The rim has its own vertices with the flat normal, since sharing those of the side would
    // round off the shading at the edge.
    for (int j = 0; j <= segments; ++j) {
        const float phi = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
        const glm::vec2 d(std::cos(phi), -std::sin(phi));
        m.positions.emplace_back(d.x * radius, y, d.y * radius);
        m.normals.push_back(n);
        m.uvs.emplace_back(0.5f + 0.5f * d.x, 0.5f - 0.5f * d.y);
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t p = centre + 1 + static_cast<std::uint32_t>(j);
        // The rim runs counter-clockwise seen from above, so a disc facing down swaps two corners
        // to keep its front side outwards.
        if (up) {
            m.indices.insert(m.indices.end(), {centre, p, p + 1});
        } else {
            m.indices.insert(m.indices.end(), {centre, p + 1, p});
        }
    }
}

// A rectangle around `centre`; (u, v) are its right and up seen from the front, u x v its normal.
void face(Mesh& m, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v) {
    const std::uint32_t base = index(m.positions.size());
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (const glm::vec2& c : corners) {
        // u and v reach from the centre to the edges, so the rectangle measures twice their
        // lengths.
        m.positions.push_back(centre + u * c.x + v * c.y);
        m.normals.push_back(n);
        m.uvs.emplace_back(0.5f + 0.5f * c.x, 0.5f + 0.5f * c.y);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh finished(Mesh m) {
    m.recalculateBounds();
    return m;
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::shared(PrimitiveType type) {
    // Built once, never changed afterwards.
    static const std::array<std::shared_ptr<const Mesh>, 6> cache{
        std::make_shared<const Mesh>(box()),    std::make_shared<const Mesh>(cylinder()),
        std::make_shared<const Mesh>(sphere()), std::make_shared<const Mesh>(capsule()),
        std::make_shared<const Mesh>(plane()),  std::make_shared<const Mesh>(quad())};
    // The enum value is the array position, so the cache must list the shapes in the order of
    // PrimitiveType. at() throws std::out_of_range for a value beyond them.
    return cache.at(static_cast<std::size_t>(type));
}

Mesh Primitives::box(const glm::vec3& size) {
    Mesh m("Box");
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // Each pair is chosen so that u x v points out of the box: x and y give +z for the front, x
    // and -z give +y for the top. Faces share no vertices, 24 in all, which keeps the edges sharp.
    face(m, z, x, y);
    face(m, -z, -x, y);
    face(m, x, -z, y);
    face(m, -x, z, y);
    face(m, y, x, -z);
    face(m, -y, x, z);
    return finished(std::move(m));
}

Mesh Primitives::cylinder(float radius, float height, int segments) {
    Mesh m("Cylinder");
    // Fewer than 3 segments enclose no volume, and 0 would divide by zero in lathe().
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    lathe(m, {{h, radius, {1, 0}, 1}, {-h, radius, {1, 0}, 0}}, segments);
    cap(m, h, radius, true, segments);
    cap(m, -h, radius, false, segments);
    return finished(std::move(m));
}

Mesh Primitives::sphere(float radius, int segments, int rings) {
    Mesh m("Sphere");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = t * glm::pi<float>();
        // lathe() recognises a pole by a radius of exactly 0, which the sine of a float pi doesn't
        // give.
        const float s = i == rings ? 0.0f : std::sin(theta);  // exact poles
        rows.push_back({radius * std::cos(theta), radius * s, {s, std::cos(theta)}, 1.0f - t});
    }
    lathe(m, rows, segments);
    return finished(std::move(m));
}

Mesh Primitives::capsule(float radius, float height, int segments, int capRings) {
    Mesh m("Capsule");
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Distance from the middle to each cap's centre. The defaults give 2 * 0.5 - 0.5 = 0.5,
    // leaving a middle part of length 1; a height of 1 or less with that radius gives 0 and a full
    // sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half + radius);
    std::vector<Row> rows;
    auto add = [&](float theta, float centreY, bool pole) {
        const float s = pole ? 0.0f : std::sin(theta);
        const float y = centreY + radius * std::cos(theta);
        // v follows the height, not the angle. With the defaults the upper equator at y = 0.5 gets
        // (0.5 + 0.5 + 0.5) / 2 = 0.75.
        rows.push_back({y, radius * s, {s, std::cos(theta)}, total > 0 ? (y + half + radius) / total : 0.0f});
    };
    for (int i = 0; i <= capRings; ++i)
        add(static_cast<float>(i) / static_cast<float>(capRings) * glm::half_pi<float>(), half, i == 0);
    // The equator row is shared when there is no middle part.
    for (int i = half > 0.0f ? 0 : 1; i <= capRings; ++i)
        add(glm::half_pi<float>() * (1.0f + static_cast<float>(i) / static_cast<float>(capRings)), -half,
            i == capRings);
    lathe(m, rows, segments);
    return finished(std::move(m));
}

Mesh Primitives::plane(float width, float depth, int subdivisions) {
    Mesh m("Plane");
    const int n = std::max(subdivisions, 1);
    const std::size_t cols = static_cast<std::size_t>(n) + 1;
    // Row r runs from +z (front) to -z, column c from -x to +x: counter-clockwise seen from above.
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(n);
            const float v = static_cast<float>(r) / static_cast<float>(n);
            m.positions.emplace_back((u - 0.5f) * width, 0.0f, (0.5f - v) * depth);
            m.normals.emplace_back(0.0f, 1.0f, 0.0f);
            m.uvs.emplace_back(u, v);
        }
    }
    for (std::size_t r = 0; r < static_cast<std::size_t>(n); ++r) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) {
            // a and b lie on the nearer row, d and e behind them, and the cell is split along a-e.
            // The default 10 subdivisions give 121 vertices and 200 triangles.
            const std::uint32_t a = index(r * cols + c), b = a + 1, d = index((r + 1) * cols + c), e = d + 1;
            m.indices.insert(m.indices.end(), {a, b, e, a, e, d});
        }
    }
    return finished(std::move(m));
}

Mesh Primitives::quad(float width, float height) {
    Mesh m("Quad");
    face(m, glm::vec3(0.0f), glm::vec3(width * 0.5f, 0, 0), glm::vec3(0, height * 0.5f, 0));
    return finished(std::move(m));
}

}  // namespace engine
