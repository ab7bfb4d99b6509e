/*
 * Checks where UI rectangles end up on the canvas and on the screen, given their anchors, pivot,
 * position and size delta. Layout runs down the object tree: each rectangle is placed within its
 * parent's, takes on the scale and rotation above it, and is finally multiplied by the canvas
 * scale to give pixels. Coordinates start at the lower left with y pointing up. Expected values
 * are worked out by hand in each test, mostly on a 1080 x 1920 canvas.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

using engine::Canvas;
using engine::Engine;
using engine::RectTransform;
using engine::SceneObject;
using engine::UiRect;

namespace {

// Compares with a tolerance, since scaling and rotation leave small float errors. The label tells
// which placement failed when several go through the same check.
void expectRect(const UiRect& r, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

struct Placement {
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Adds the component, so it is meant for an object that has no RectTransform yet. The returned
// reference belongs to the object, and tests go on changing the layout through it.
RectTransform& place(SceneObject& o, const Placement& p) {
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(p.anchorMin, p.anchorMax);
    rt.setPivot(p.pivot);
    rt.setAnchoredPosition(p.position);
    rt.setSizeDelta(p.sizeDelta);
    return rt;
}

class RectLayout : public ::testing::Test {
  protected:
    // The order of these members matters: the engine creates the root object, and the root carries
    // the canvas.
    Engine e;
    SceneObject& root = e.createObject("canvas");
    Canvas& canvas = root.addComponent<Canvas>();
};

}  // namespace

TEST_F(RectLayout, AnchorsPivotAndPositionPlaceTheRectangleOnTheCanvas) {
    struct Case {
        const char* name;
        Placement p;
        UiRect want;
    };
    // The size is the anchor span times the parent's size plus the size delta, and the pivot sits
    // at the anchor point plus the position. With margins, the width is 1080 - 100 = 980 and the
    // pivot is at 540, so the left edge is 540 - 490 = 50. At the upper right, the left edge is
    // 1080 - 30 - 100 = 950.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 910, 200, 100}},
        {"lower left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        {"upper right", {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {100, 100}}, {950, 1780, 100, 100}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
         {50, 100, 980, 1720}},
        {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 150}}, {0, 20, 1080, 150}},
        {"top-left pivot at centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
         {540, 860, 100, 100}},
    };
    for (const Case& c : cases) {
        SceneObject& o = root.createChild(c.name);
        expectRect(place(o, c.p).canvasRect(), c.want, c.name);
    }
}

TEST_F(RectLayout, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    SceneObject& panel = root.createChild("panel");
    RectTransform& panelRt =
        place(panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -120}});  // 1000 x 1800
    SceneObject& holder = panel.createChild("plain holder");                // no rect: passed through
    SceneObject& badge = holder.createChild("badge");
    RectTransform& badgeRt = place(badge, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
    // The panel covers 40 to 1040 across and 60 to 1860 up. The badge hangs from its upper-right
    // corner even though the object between them has no rectangle.
    expectRect(badgeRt.canvasRect(), {1040 - 50, 1860 - 50, 50, 50}, "in the panel's upper-right corner");

    panelRt.setLocalScale({0.5f, 0.5f});
    // The corner lies (500, 900) from the panel's pivot at (540, 960). Half scale brings it to
    // (250, 450) and shrinks the badge from 50 to 25 units.
    expectRect(badgeRt.canvasRect(), {540 + 250 - 25, 960 + 450 - 25, 25, 25},
               "scaled about the panel's pivot");

    panelRt.setLocalScale({1, 1});
    panelRt.setLocalRotation(90.0f);  // the corner (+500, +900) turns to (-900, +500)
    // The corner the badge is pinned to becomes the upper-left one of its turned rectangle. So x
    // starts at 540 - 900, while y starts 50 below 960 + 500.
    expectRect(badgeRt.canvasRect(), {540 - 900, 960 + 500 - 50, 50, 50}, "turned with the panel");
    EXPECT_NEAR(panelRt.localRotation(), 90.0f, 1e-3f);
}

TEST_F(RectLayout, AnchoredPositionIsTheTransformsLocalPosition) {
    SceneObject& coin = root.createChild("coin");
    RectTransform& rt = place(coin, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    coin.transform().setLocalPosition({-300.0f, 200.0f, 0.0f});  // what a move tween writes
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-300.0f, 200.0f));
    // The centre moves to (540 - 300, 960 + 200), and half of the 10 unit size comes off each
    // axis, giving (235, 1155).
    expectRect(rt.canvasRect(), {235, 1155, 10, 10}, "moved through the transform");
}

TEST_F(RectLayout, SetSizeKeepsTheAnchorsAndSolvesTheSizeDelta) {
    SceneObject& o = root.createChild("bar");
    RectTransform& rt = place(o, {{0.25f, 0}, {0.75f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    rt.setSize({300, 40});
    EXPECT_EQ(rt.size(), glm::vec2(300, 40));
    // The anchors span half the canvas width, 540 units, so a width of 300 needs a delta of -240.
    // They do not stretch vertically, so there the delta equals the height.
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(300 - 540, 40));
}

TEST_F(RectLayout, ScreenRectScalesWithTheCanvasAtTwoScreenSizes) {
    SceneObject& o = root.createChild("button");
    RectTransform& rt = place(o, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});

    e.screen().setSize(720, 1280);
    const float k = 2.0f / 3.0f;
    // Position and size shrink by the same factor: 720 / 1080 and 1280 / 1920 are both two thirds.
    expectRect(rt.screenRect(), {10 * k, 20 * k, 100 * k, 50 * k}, "smaller phone");

    e.screen().setSize(1920, 1080);  // landscape: the canvas grows wider, its corner stays the screen's
    const float s = 0.5625f;
    expectRect(rt.screenRect(), {10 * s, 20 * s, 100 * s, 50 * s}, "landscape window");

    // Anchored to the top-right corner: on the screen's own corner whatever its shape.
    SceneObject& corner = root.createChild("corner");
    RectTransform& c = place(corner, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
    // Only the size and margins scale; the anchor stays on the corner pixel at (1920, 1080), so
    // the button's own scaled size is subtracted from it.
    expectRect(c.screenRect(), {1920 - 100 * s, 1080 - 50 * s, 100 * s, 50 * s}, "landscape corner");
    e.screen().setSize(540, 1170);
    expectRect(c.screenRect(), {540 - 50, 1170 - 25, 50, 25}, "tall phone corner");
    // Centred on a tall phone: the middle of the screen, not of a centred 9:16 box.
    SceneObject& middle = root.createChild("middle");
    RectTransform& m = place(middle, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    // The canvas is 2340 units tall here, so its middle is at 1170 units, or 585 pixels at scale
    // 0.5.
    expectRect(m.screenRect(), {270 - 25, 585 - 12.5f, 50, 25}, "tall phone middle");
}

TEST_F(RectLayout, HitTestingRespectsRotationAndScale) {
    SceneObject& o = root.createChild("card");
    RectTransform& rt = place(o, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    const glm::vec2 c(540.0f, 960.0f);
    // The card reaches 100 units sideways and 50 up or down from its centre, so 90 across hits and
    // 60 up misses. After the quarter turn these reaches swap.
    EXPECT_TRUE(rt.containsScreenPoint(c + glm::vec2(90, 0)));
    EXPECT_FALSE(rt.containsScreenPoint(c + glm::vec2(0, 60)));

    rt.setLocalRotation(90.0f);  // now 100 wide and 200 tall
    EXPECT_FALSE(rt.containsScreenPoint(c + glm::vec2(90, 0)));
    EXPECT_TRUE(rt.containsScreenPoint(c + glm::vec2(0, 90)));

    rt.setLocalRotation(0.0f);
    rt.setLocalScale({0.5f, 0.5f});
    // Half scale leaves a reach of 50 sideways, so the test points at 60 and 40 lie on either side
    // of the edge.
    EXPECT_FALSE(rt.containsScreenPoint(c + glm::vec2(60, 0)));
    EXPECT_TRUE(rt.containsScreenPoint(c + glm::vec2(40, 0)));

    rt.setLocalScale({0.0f, 0.0f});  // popped out to nothing
    // At zero scale the card has no area, so even its own centre must not count as a hit.
    EXPECT_FALSE(rt.containsScreenPoint(c));
}

TEST(RectTransformWithoutCanvas, IsLaidOutOnAReferenceCanvas) {
    Engine e;
    SceneObject& o = e.createObject("loose");
    auto& rt = o.addComponent<RectTransform>();
    rt.setSizeDelta({100, 100});
    EXPECT_EQ(rt.canvas(), nullptr);
    // The anchors and pivot are left at their defaults, which are centred: 540 - 50 = 490 and 960
    // - 50 = 910. Layout thus still works when there is no canvas to ask for a size.
    expectRect(rt.canvasRect(), {490, 910, 100, 100}, "centred on the reference canvas");
}
