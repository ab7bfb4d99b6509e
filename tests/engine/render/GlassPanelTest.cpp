/*
 * Checks which points of a glass panel are open, in panel coordinates and for world points. An
 * opening is a rectangle standing on the lower edge or a silhouette of segments with a radius,
 * given directly or derived from the bones of a rig. A rig silhouette follows the current pose
 * until captureSilhouette freezes it. Points outside the panel count as open.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/GlassPanel.hpp"

using engine::Engine;
using engine::GlassPanel;
using engine::LimbShape;
using engine::SceneObject;

TEST(GlassPanel, RectangularOpeningIsADoorwayFromTheLowerEdge) {
    Engine e;
    GlassPanel& panel = e.createObject("Wall").addComponent<GlassPanel>();
    panel.setSize(4, 3);
    // The panel spans x -2 to 2 and y 0 to 3; the doorway takes x 0.5 to 1.5 and y 0 to 2, its
    // lower left corner included.
    panel.setRectOpening({.centerX = 1.0f, .width = 1.0f, .height = 2.0f});
    struct Case {
        glm::vec2 at;
        bool open;
    };
    const Case cases[] = {
        {{1.0f, 1.0f}, true},    // in the doorway
        {{0.5f, 0.0f}, true},    // its lower left corner
        {{1.0f, 2.01f}, false},  // just above it
        {{0.4f, 1.0f}, false},   // just left of it
        {{-1.5f, 1.0f}, false},  // elsewhere on the glass
        {{2.5f, 1.0f}, true},    // beside the panel: nothing there
        {{0.0f, 3.5f}, true},    // above the panel
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel.isOpenAt(c.at), c.open) << c.at.x << "," << c.at.y;

    panel.clearOpening();
    EXPECT_FALSE(panel.isOpenAt({1.0f, 1.0f})) << "no opening: all glass";
}

TEST(GlassPanel, WorldPointsAreProjectedAlongThePanelNormal) {
    Engine e;
    SceneObject& wall = e.createObject("Wall");
    wall.transform().setPosition({10, 0, -5});
    wall.transform().setEulerAngles({0, 90, 0});  // panel x now runs along world -z
    wall.transform().setLocalScale({2, 2, 2});
    GlassPanel& panel = wall.addComponent<GlassPanel>();
    panel.setSize(3, 2);
    panel.setRectOpening({.centerX = 0.5f, .width = 0.4f, .height = 1.0f});
    // Panel point (0.5, 0.5) is world (10, 1, -5 - 1); any distance off the glass projects onto it.
    EXPECT_TRUE(panel.isOpenAtWorld({10.0f, 1.0f, -6.0f}));
    EXPECT_TRUE(panel.isOpenAtWorld({13.0f, 1.0f, -6.0f}));
    // World z -4 is panel x (-5 + 4) / 2 = -0.5, outside the opening's 0.3 to 0.7 yet still on the
    // glass.
    EXPECT_FALSE(panel.isOpenAtWorld({10.0f, 1.0f, -4.0f}));
}

TEST(GlassPanel, SilhouetteOfARigFollowsThePoseUntilCaptured) {
    Engine e;
    SceneObject& wall = e.createObject("Wall");
    wall.transform().setPosition({0, 0, -3});
    GlassPanel& panel = wall.addComponent<GlassPanel>();
    panel.setSize(4, 4);

    SceneObject& rig = e.createObject("Rig");
    SceneObject& hips = rig.createChild("Hips");
    hips.transform().setLocalPosition({0, 1, 0});
    SceneObject& arm = hips.createChild("Arm");
    arm.transform().setLocalPosition({0, 0.5f, 0});
    // The panel stands at x 0, y 0, so its coordinates match world x and y. The arm starts at (0,
    // 1.5) and reaches right to about x 1.
    std::vector<LimbShape> limbs{{.bone = "Hips", .length = 1.0f, .radius = 0.2f},
                                 {.bone = "Arm", .length = 1.0f, .radius = 0.1f, .axis = {1, 0, 0}}};
    panel.setRigSilhouette(&rig, limbs);

    EXPECT_TRUE(panel.isOpenAt({0.0f, 1.5f}));  // the body
    EXPECT_TRUE(panel.isOpenAt({0.9f, 1.5f}));  // the arm held out to the right
    EXPECT_FALSE(panel.isOpenAt({0.0f, 2.6f}));
    ASSERT_EQ(panel.silhouette().size(), 2u);

    // Turning by 90 about z swings the arm's x axis up, so it now covers about y 1.5 to 2.5 at x
    // 0.
    arm.transform().setLocalEulerAngles({0, 0, 90});  // arm up
    EXPECT_FALSE(panel.isOpenAt({0.9f, 1.5f}));
    EXPECT_TRUE(panel.isOpenAt({0.0f, 2.4f}));

    panel.captureSilhouette();
    EXPECT_EQ(panel.opening(), GlassPanel::Opening::Silhouette);
    arm.transform().setLocalEulerAngles({0, 0, 0});
    EXPECT_TRUE(panel.isOpenAt({0.0f, 2.4f})) << "a captured silhouette keeps the pose";

    // The margin widens captured limbs too: 0.2 + 0.15 = 0.35 reaches the point 0.3 beside the
    // hips, which 0.2 alone would miss.
    panel.setSilhouetteMargin(0.15f);
    EXPECT_TRUE(panel.isOpenAt({0.3f, 1.2f}));
    EXPECT_FLOAT_EQ(panel.silhouette()[0].radius, 0.35f);
}

TEST(GlassPanel, GivenSilhouetteAndMissingRigBones) {
    engine::LogCapture log;
    Engine e;
    GlassPanel& panel = e.createObject("Wall").addComponent<GlassPanel>();
    // A segment from (-1, 1) to (1, 1) with radius 0.25: a point 0.2 above it is open, one 0.3
    // above it is glass.
    panel.setSilhouette({{{-1, 1}, {1, 1}, 0.25f}});
    EXPECT_TRUE(panel.isOpenAt({0.9f, 1.2f}));
    EXPECT_FALSE(panel.isOpenAt({0.0f, 1.3f}));

    SceneObject& rig = e.createObject("Rig");
    panel.setRigSilhouette(&rig, {{.bone = "Nope"}});
    EXPECT_TRUE(panel.silhouette().empty());
    // A second read must not add a second warning.
    EXPECT_TRUE(panel.silhouette().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << "a missing bone is reported once";
    EXPECT_TRUE(log.contains("'Nope'"));

    e.destroy(rig);
    e.frame(1.0 / 60.0);
    EXPECT_TRUE(panel.silhouette().empty()) << "a destroyed rig cuts nothing";
    // This point lay on the segment given earlier, so glass here also shows that the rig
    // silhouette replaced it.
    EXPECT_FALSE(panel.isOpenAt({0.0f, 1.0f}));
}
