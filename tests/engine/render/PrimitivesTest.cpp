/*
 * Checks generated meshes by their geometry instead of comparing vertex lists. Closed shapes must
 * enclose the right volume, have no gaps and turn faces and normals outwards; flat ones must face
 * a given direction and have the expected size. Shared shapes are compared by pointer, and a small
 * hand-built mesh covers normals, bounds and the messages of validate(). The loops read indices in
 * threes without checks, so validate() has to pass before them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/render/Primitives.hpp"

using engine::Mesh;
using engine::Primitives;
using engine::PrimitiveType;

namespace {

struct ClosedShape {
    const char* name;
    Mesh mesh;
    float volume;  // of the ideal shape
    // A fraction of volume, not an absolute amount. Flat facets enclose less than the curve: an
    // inscribed 48-sided prism holds about 0.3% less than its cylinder.
    float tolerance;
};

// Sum of signed tetrahedra from the origin: the enclosed volume, positive when every face
// winds counter-clockwise seen from outside.
float signedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // A face turned away from the origin adds its tetrahedron and one turned towards it
        // subtracts, so for a closed mesh the sum is right wherever the origin lies.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

}  // namespace

TEST(Primitives, ClosedShapesAreWatertightWoundOutwardsAndLitOutwards) {
    const float pi = glm::pi<float>();
    // Capsule heights include the caps: 2.0 with radius 0.5 leaves a cylinder of height 1, volume
    // pi * 0.25, plus one sphere. A height of 0.6 is less than the diameter 1, and what remains is
    // a plain sphere.
    const ClosedShape shapes[] = {
        {"box", Primitives::box({1, 2, 3}), 6.0f, 1e-4f},
        {"cylinder", Primitives::cylinder(0.5f, 2.0f, 48), pi * 0.25f * 2.0f, 0.02f},
        {"sphere", Primitives::sphere(0.5f, 48, 32), 4.0f / 3.0f * pi * 0.125f, 0.02f},
        {"capsule", Primitives::capsule(0.5f, 2.0f, 48, 16), pi * 0.25f + 4.0f / 3.0f * pi * 0.125f, 0.02f},
        {"squat capsule", Primitives::capsule(0.5f, 0.6f, 48, 16), 4.0f / 3.0f * pi * 0.125f, 0.02f},
    };
    for (const ClosedShape& s : shapes) {
        SCOPED_TRACE(s.name);
        const Mesh& m = s.mesh;
        ASSERT_EQ(m.validate(), "");
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        EXPECT_NEAR(signedVolume(m), s.volume, s.volume * s.tolerance);

        glm::dvec3 areaSum(0.0);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const std::uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
            // Left unnormalised: its length is twice the triangle's area, which the degenerate
            // check and areaSum both need.
            const glm::vec3 n =
                glm::cross(m.positions[ib] - m.positions[ia], m.positions[ic] - m.positions[ia]);
            ASSERT_GT(glm::length(n), 0.0f) << "degenerate triangle " << t / 3;
            areaSum += glm::dvec3(n);
            for (std::uint32_t i : {ia, ib, ic})
                ASSERT_GT(glm::dot(n, m.normals[i]), 0.0f) << "triangle " << t / 3;
        }
        EXPECT_LT(glm::length(areaSum), 1e-3) << "a closed surface's face areas cancel out";
        for (const glm::vec3& n : m.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(Primitives, FlatShapesFaceTheirDocumentedSide) {
    const Mesh plane = Primitives::plane(4, 2, 3);
    const Mesh quad = Primitives::quad(2, 1);
    // The mesh is held by reference, so plane and quad must outlive the loop below.
    struct Case {
        const Mesh& mesh;
        glm::vec3 normal;
        glm::vec3 size;
        std::size_t triangles;
    };
    // Three segments a side give the plane 3 * 3 cells of two triangles, 18 in total.
    for (const Case& c : {Case{plane, {0, 1, 0}, {4, 0, 2}, 18}, Case{quad, {0, 0, 1}, {2, 1, 0}, 2}}) {
        SCOPED_TRACE(c.mesh.name);
        ASSERT_EQ(c.mesh.validate(), "");
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const glm::vec3 a = c.mesh.positions[c.mesh.indices[t]],
                            b = c.mesh.positions[c.mesh.indices[t + 1]],
                            d = c.mesh.positions[c.mesh.indices[t + 2]];
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), c.normal), 0.0f);
        }
        EXPECT_FLOAT_EQ(glm::length(c.mesh.bounds.size() - c.size), 0.0f);
    }
}

TEST(Primitives, SharedShapesAreBuiltOnce) {
    EXPECT_EQ(Primitives::shared(PrimitiveType::Sphere), Primitives::shared(PrimitiveType::Sphere));
    EXPECT_NE(Primitives::shared(PrimitiveType::Sphere), Primitives::shared(PrimitiveType::Capsule));
    EXPECT_FLOAT_EQ(Primitives::shared(PrimitiveType::Capsule)->bounds.size().y, 2.0f);
}

TEST(Mesh, BuiltInCodeGetsNormalsBoundsAndChecks) {
    Mesh m("wedge");
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    // Vertex 1 belongs to the first triangle alone, facing +z, and vertex 3 to the second, facing
    // -x, so their expected normals are plain face normals.
    m.indices = {0, 1, 2, 0, 2, 3};
    m.recalculateNormals();
    m.recalculateBounds();
    EXPECT_EQ(m.validate(), "");
    EXPECT_NEAR(glm::length(m.normals[1] - glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(m.normals[3] - glm::vec3(-1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_EQ(m.bounds.min, glm::vec3(0, 0, -1));

    m.indices.push_back(4);
    EXPECT_NE(m.validate().find("multiple of 3"), std::string::npos);
    // Nine indices pass the count rule; 4 and 9 both lie beyond the four positions, and the
    // message must name 9.
    m.indices.insert(m.indices.end(), {0, 9});
    EXPECT_NE(m.validate().find("index 9 is out of range"), std::string::npos);
    // Back to the six valid indices, leaving two uvs against four positions as the mismatch to
    // report.
    m.indices.resize(6);
    m.uvs.resize(2);
    EXPECT_NE(m.validate().find("uvs"), std::string::npos);
}
