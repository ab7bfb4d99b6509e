/*
 * Checks the box overlap test of the physics step against hand-placed pairs with a known answer.
 * Each case gets a fresh engine holding a body box under a parent and a separate probe box, and
 * its function moves, turns or scales them. One physics step then runs, and the stored result for
 * the pair is compared with the expected one. Most cases come in twos that sit just either side of
 * the boundary, so an error of a few hundredths in reach, scale or rotation flips at least one of
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"

using engine::BoxCollider;
using engine::SceneObject;

namespace {

// One arrangement of a body box `a` (under `parent`) and a probe box `b`, both unit cubes at the
// origin until arranged, and whether they should touch.
struct Arrangement {
    // Also becomes part of the test's name, so it must be unique and use only characters that are
    // legal there.
    const char* name;
    // Called before the step with the objects and colliders already built, so a case sets only
    // what differs from two unit cubes at the origin.
    std::function<void(SceneObject& parent, SceneObject& a, BoxCollider& ca, SceneObject& b, BoxCollider& cb)>
        arrange;
    bool touching;
};

// GoogleTest finds this by argument type and prints the case name in reports instead of the raw
// bytes of the struct.
void PrintTo(const Arrangement& a, std::ostream* os) {
    *os << a.name;
}

class BoxOverlap : public ::testing::TestWithParam<Arrangement> {};

TEST_P(BoxOverlap, WorldBoxesTouchExactlyWhenTheyOverlap) {
    engine::Engine e;
    SceneObject& parent = e.createObject("parent");
    SceneObject& a = parent.createChild("a");
    auto& ca = a.addComponent<BoxCollider>();
    // At least one side needs a body: two boxes without one are not paired, and every case
    // expecting a touch would fail.
    a.addComponent<engine::RigidBody>();
    SceneObject& b = e.createObject("b");
    auto& cb = b.addComponent<BoxCollider>();
    GetParam().arrange(parent, a, ca, b, cb);
    // Contacts are worked out in the step, so the arrangement has to be complete before it.
    e.physics().step();
    EXPECT_EQ(e.physics().touching(ca, cb), GetParam().touching);
}

using P = SceneObject;
using C = BoxCollider;
// Half of the square root of 2: the distance from the centre of a unit square to its corner.
constexpr float kHalfDiagonal = 0.70710678f;

// Two cubes turned into ridges that cross at right angles, `height` apart, the whole set turned so
// that no world axis lines up with them: only the axis across both edges can separate them (they
// part at a height of 1.414).
void crossRidges(SceneObject& parent, SceneObject& a, SceneObject& b, float height) {
    parent.transform().setLocalEulerAngles({30, 40, 0});
    // A turn about z leaves one edge of the cube on top, running along the parent's z axis at a
    // height of 0.707.
    a.transform().setLocalEulerAngles({0, 0, 45});
    // The probe is not a child of parent, so the parent's turn is put in by hand. Its own turn
    // about x leaves its lowest edge running along the parent's x axis, 0.707 below its centre;
    // the two edges meet when the centres are 0.707 + 0.707 = 1.414 apart.
    b.transform().setRotation(parent.transform().rotation() * engine::Transform::quatFromEuler({45, 0, 0}));
    b.transform().setPosition(parent.transform().transformPoint({0, height, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxOverlap,
                         ::testing::
                             Values(Arrangement{"AlignedGap",
                                                [](P&, P&, C&, P& b, C&) {
                                                    // Two half widths of 0.5 reach across a distance of
                                                    // 1, so 1.01 leaves a gap of 0.01.
                                                    b.transform().setPosition({1.01f, 0, 0});
                                                },
                                                false},
                                    Arrangement{"AlignedOverlap",
                                                [](P&, P&, C&, P& b, C&) {
                                                    b.transform().setPosition({0.99f, 0, 0});
                                                },
                                                true},
                                    Arrangement{"AlignedFacesTouching",
                                                [](P&, P&, C&, P& b, C&) {
                                                    // Exactly 1 apart, so the faces share a plane with
                                                    // no depth; that still counts as touching.
                                                    b.transform().setPosition({0, 1, 0});
                                                },
                                                true},
                                    // A cube turned 45 degrees reaches out by half its diagonal.
                                    Arrangement{
                                        "YawedCornerReaches",
                                        [](P&, P& a, C&, P& b, C&) {
                                            a.transform().setLocalEulerAngles({0, 45, 0});
                                            // The turned cube's edge reaches x = 0.707 and the
                                            // probe's near face lies at 0.697, an overlap of 0.01.
                                            b.transform().setPosition({0.5f + kHalfDiagonal - 0.01f, 0, 0});
                                        },
                                        true},
                                    Arrangement{
                                        "YawedCornerShort",
                                        [](P&, P& a, C&, P& b, C&) {
                                            a.transform().setLocalEulerAngles({0, 45, 0});
                                            // The probe's near face is now at 0.717, just beyond
                                            // the edge at 0.707.
                                            b.transform().setPosition({0.5f + kHalfDiagonal + 0.01f, 0, 0});
                                        },
                                        false},
                                    // Two crossed ridges: only the axis across both edges separates them, not
                                    // any face.
                                    Arrangement{"CrossedEdgesApart",
                                                [](P& parent, P& a, C&, P& b, C&) {
                                                    // 1.5 is more than 1.414, which leaves a gap of
                                                    // about 0.086 between the edges. A test that tried
                                                    // only the face directions would wrongly report a
                                                    // touch.
                                                    crossRidges(parent, a, b, 1.5f);
                                                },
                                                false},
                                    Arrangement{"CrossedEdgesTouching",
                                                [](P& parent, P& a, C&, P& b, C&) {
                                                    // Just under 1.414, so the edges overlap by about
                                                    // 0.014.
                                                    crossRidges(parent, a, b, 1.4f);
                                                },
                                                true},
                                    Arrangement{"ParentScaleWidens",
                                                [](P& parent, P&, C&, P& b, C&) {
                                                    // The parent's scale makes the child's half width
                                                    // 1.5, and with the probe's 0.5 the boxes reach
                                                    // across a distance of 2.
                                                    parent.transform().setLocalScale({3, 1, 1});
                                                    b.transform().setPosition({1.99f, 0, 0});
                                                },
                                                true},
                                    Arrangement{"ParentScaleStillShort",
                                                [](P& parent, P&, C&, P& b, C&) {
                                                    parent.transform().setLocalScale({3, 1, 1});
                                                    b.transform().setPosition({2.01f, 0, 0});
                                                },
                                                false},
                                    // A stretched parent over a turned child shears the box into a flat
                                    // diamond, corners at x = +-1.41 and y = +-0.71. The probe sits inside
                                    // its bounds but outside the diamond.
                                    Arrangement{"ShearedDiamondMissesInsideItsBounds",
                                                [](P& parent, P& a, C&, P& b, C& cb) {
                                                    // A point is inside the diamond while |x| / 1.414 +
                                                    // |y| / 0.707 is at most 1. The probe's nearest
                                                    // corner is (0.80, 0.35), which gives 0.566 + 0.495
                                                    // = 1.061, so it stays outside. Treating the sheared
                                                    // box as a rotated box with plain side lengths would
                                                    // not describe this shape.
                                                    parent.transform().setLocalScale({2, 1, 1});
                                                    a.transform().setLocalEulerAngles({0, 0, 45});
                                                    cb.setSize(glm::vec3(0.1f));
                                                    b.transform().setPosition({0.85f, 0.4f, 0});
                                                },
                                                false},
                                    Arrangement{"ShearedDiamondHitsInside",
                                                [](P& parent, P& a, C&, P& b, C& cb) {
                                                    parent.transform().setLocalScale({2, 1, 1});
                                                    a.transform().setLocalEulerAngles({0, 0, 45});
                                                    cb.setSize(glm::vec3(0.1f));
                                                    // The probe's centre gives 0.424 + 0.424 = 0.849 by
                                                    // the same measure, so it lies well inside the
                                                    // diamond.
                                                    b.transform().setPosition({0.6f, 0.3f, 0});
                                                },
                                                true},
                                    // The collider's centre is local: turned a quarter, (0, 0, -2) lands at
                                    // (-2, 0, 0).
                                    Arrangement{"LocalCentreTurnsWithTheObject",
                                                [](P&, P& a, C& ca, P& b, C&) {
                                                    a.transform().setLocalEulerAngles({0, 90, 0});
                                                    ca.setCentre({0, 0, -2});
                                                    b.transform().setPosition({-2, 0, 0});
                                                },
                                                true},
                                    Arrangement{"LocalCentreNotLeftWhereItWas",
                                                [](P&, P& a, C& ca, P& b, C&) {
                                                    a.transform().setLocalEulerAngles({0, 90, 0});
                                                    ca.setCentre({0, 0, -2});
                                                    // This is where the centre would be if the turn were
                                                    // ignored. The box is really at (-2, 0, 0), 2 away
                                                    // along both x and z, so nothing touches.
                                                    b.transform().setPosition({0, 0, -2});
                                                },
                                                false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
