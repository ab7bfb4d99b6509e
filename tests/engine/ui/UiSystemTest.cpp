/*
 * Checks how pointer input becomes button clicks and in what order the UI is drawn. The helper
 * scene places elements at canvas points, records clicked names in one list, and feeds input a
 * frame at a time: open the input frame, add events, run the engine. During that run the UI finds
 * the top-most element that takes presses, and a click needs press and release on the same button.
 * Tests compare the list with the names expected so far, so an unwanted click shows up as an extra
 * name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using engine::Button;
using engine::Canvas;
using engine::Engine;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::TouchPhase;

namespace {

constexpr double kFrame = 1.0 / 60.0;
const glm::vec2 kCentre(540.0f, 960.0f);

// A canvas on the reference screen (canvas units are screen pixels) and helpers that place
// buttons and images and feed the pointer the way the backend does between frames.
struct UiScene {
    Engine e;
    Canvas& canvas = e.createObject("canvas").addComponent<Canvas>();
    std::vector<std::string> clicks;

    // Anchors the element to the parent's lower-left corner, so the canvas point has to be made
    // relative to it. With a parent of 200 x 100 around (540, 960), whose corner is (440, 910), a
    // child at the same centre gets (100, 50). This relies on the default pivot in the middle and
    // on a parent that is neither scaled nor rotated.
    SceneObject& element(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = parent.createChild(name);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setSizeDelta(size);
        // Positions are canvas points; the parent's lower-left corner is its local origin here.
        const auto* parentRt = parent.getComponent<RectTransform>();
        const glm::vec2 origin =
            parentRt && !parent.getComponent<Canvas>() ? parentRt->canvasRect().min() : glm::vec2(0);
        rt.setAnchoredPosition(centre - origin);
        return o;
    }
    Button& button(SceneObject& parent, const std::string& name, glm::vec2 centre = kCentre,
                   glm::vec2 size = {200, 100}) {
        SceneObject& o = element(parent, name, centre, size);
        auto& b = o.addComponent<Button>();
        // The listener keeps a copy of name and a pointer to this scene, so the scene has to stay
        // where it is while its buttons live.
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Button& button(const std::string& name, glm::vec2 centre = kCentre, glm::vec2 size = {200, 100}) {
        return button(canvas.object(), name, centre, size);
    }

    // Events go in after beginFrame opens the new input frame and before the engine run reads
    // them; keep that order.
    void frame(const std::function<void(engine::Input&)>& events) {
        e.input().beginFrame();
        events(e.input());
        e.frame(kFrame);
    }
    void mouseDown(glm::vec2 at) {
        frame([&](engine::Input& in) {
            // The pointer moves first, so the button event takes effect at the new place.
            in.mouseMoved(at);
            in.mouseButtonEvent(0, true);
        });
    }
    void mouseUp(glm::vec2 at) {
        frame([&](engine::Input& in) {
            in.mouseMoved(at);
            in.mouseButtonEvent(0, false);
        });
    }
    // Press and release go into separate frames, so the UI sees the held state in between.
    void click(glm::vec2 at) {
        mouseDown(at);
        mouseUp(at);
    }
    void touch(int finger, TouchPhase phase, glm::vec2 at) {
        frame([&](engine::Input& in) { in.touchEvent(finger, phase, at); });
    }
};

// Tests with a single scene use the fixture's own; the table tests build a fresh UiScene per case,
// so buttons and clicks of one case don't reach the next.
class UiRouting : public ::testing::Test, public UiScene {};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(UiRouting, TheTopMostButtonTakesTheClick) {
    struct Case {
        const char* name;
        std::function<void(UiScene&)> build;  // makes "below" and "above", overlapping at the centre
    };
    const Case cases[] = {
        {"later sibling",
         [](UiScene& t) {
             t.button("below");
             t.button("above");
         }},
        {"child over parent",
         [](UiScene& t) {
             Button& parent = t.button("below");
             t.button(parent.object(), "above", kCentre, {50, 50});
         }},
        {"sibling order changed",
         [](UiScene& t) {
             Button& first = t.button("above");
             t.button("below");
             // Index 1 puts the first-made button after its sibling, so it now lies on top.
             first.object().setSiblingIndex(1);
         }},
        {"later canvas",
         [](UiScene& t) {
             t.button("below");
             Canvas& second = t.e.createObject("second").addComponent<Canvas>();
             t.button(second.object(), "above");
         }},
        {"higher sort order beats creation",
         [](UiScene& t) {
             Canvas& late = t.e.createObject("late").addComponent<Canvas>();
             t.button(late.object(), "below");
             // The older canvas comes out on top although the other was created later, so sort
             // order is compared before age.
             t.canvas.setSortOrder(5);
             t.button("above");
         }},
    };
    for (const Case& c : cases) {
        UiScene t;
        c.build(t);
        t.click(kCentre);
        EXPECT_EQ(t.clicks, Strings{"above"}) << c.name;
    }
}

TEST_F(UiRouting, ButtonsThatCannotBePressedAreSeenThrough) {
    struct Case {
        const char* name;
        std::function<void(Button&)> disable;
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.setInteractable(false); }},
        {"object inactive", [](Button& b) { b.object().setActive(false); }},
        {"component disabled", [](Button& b) { b.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        UiScene t;
        t.button("below");
        // The disabled button is the upper one; the click has to reach the one beneath, not stop
        // here.
        c.disable(t.button("above"));
        t.click(kCentre);
        EXPECT_EQ(t.clicks, Strings{"below"}) << c.name;
    }
}

TEST_F(UiRouting, AClickNeedsPressAndReleaseOnTheSameButton) {
    button("left", {300, 960});
    button("right", {780, 960});

    // "left" covers x 200 to 400 and "right" 680 to 880, both y 910 to 1010.
    mouseDown({300, 960});
    mouseUp({780, 960});  // slid onto the other button
    mouseDown({100, 100});
    mouseUp({300, 960});  // went down on nothing
    mouseDown({300, 960});
    mouseUp({300, 1500});  // slid off
    EXPECT_TRUE(clicks.empty());

    mouseDown({300, 960});
    frame([](engine::Input& in) { in.mouseMoved({310, 970}); });  // held a frame, moving a little
    mouseUp({320, 960});
    EXPECT_EQ(clicks, Strings{"left"});
}

TEST_F(UiRouting, APressIsDroppedWhenItsButtonStopsBeingPressableWhileHeld) {
    Button& b = button("ok");
    mouseDown(kCentre);
    b.setInteractable(false);
    // The UI has to run once while the button can't be pressed. By the release it can be again, so
    // the missing click shows that the press was dropped here and isn't resumed.
    frame([](engine::Input&) {});
    b.setInteractable(true);
    mouseUp(kCentre);

    touch(1, TouchPhase::Began, kCentre);
    b.object().setActive(false);
    // The Stationary event provides the frame in which the held button is inactive.
    touch(1, TouchPhase::Stationary, kCentre);
    b.object().setActive(true);
    touch(1, TouchPhase::Ended, kCentre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiRouting, ARaycastTargetImageAboveBlocksButOneOnTheButtonDoesNot) {
    Button& b = button("ok");
    b.object().addComponent<Image>();                                      // the button's own background
    element(b.object(), "icon", kCentre, {40, 40}).addComponent<Image>();  // an icon drawn on top of it
    element(b.object(), "caption", kCentre, {200, 100}).addComponent<engine::Text>().setText("OK");
    click(kCentre);
    // Elements below the button in the tree count as part of it, even the caption that covers it
    // whole.
    EXPECT_EQ(clicks, Strings{"ok"});

    SceneObject& cover = element(canvas.object(), "cover", kCentre, {300, 300});
    Image& coverImage = cover.addComponent<Image>();
    click(kCentre);
    EXPECT_EQ(clicks, Strings{"ok"}) << "covered by an image";
    EXPECT_EQ(e.ui().buttonAt(kCentre), nullptr);
    EXPECT_TRUE(e.ui().isOverUi(kCentre));

    coverImage.setRaycastTarget(false);
    click(kCentre);
    // Made a target again, so that being inactive is the sole reason the next click passes
    // through.
    coverImage.setRaycastTarget(true);
    cover.setActive(false);
    click(kCentre);
    EXPECT_EQ(clicks, (Strings{"ok", "ok", "ok"}))
        << "a non-target image and an inactive one let presses through";
}

TEST_F(UiRouting, QueriesForTheGamesDragInput) {
    Button& b = button("ok");
    element(canvas.object(), "panel", {540, 300}, {400, 200}).addComponent<Image>();
    EXPECT_EQ(e.ui().buttonAt(kCentre), &b);
    EXPECT_TRUE(e.ui().isOverUi(kCentre));
    EXPECT_EQ(e.ui().buttonAt({540, 300}), nullptr);
    EXPECT_TRUE(e.ui().isOverUi({540, 300}));
    // This point is on the canvas but on no element: the canvas itself doesn't count as UI.
    EXPECT_FALSE(e.ui().isOverUi({100, 1800}));
    b.setInteractable(false);
    EXPECT_EQ(e.ui().buttonAt(kCentre), nullptr);
    EXPECT_TRUE(e.ui().isOverUi(kCentre)) << "a greyed-out button is still UI under the finger";
}

TEST_F(UiRouting, TheFirstTouchClicksFromBeganToEnded) {
    button("left", {300, 960});
    button("right", {780, 960});

    touch(1, TouchPhase::Began, {300, 960});
    touch(1, TouchPhase::Moved, {320, 950});
    touch(1, TouchPhase::Ended, {320, 950});
    EXPECT_EQ(clicks, Strings{"left"});

    touch(2, TouchPhase::Began, {300, 960});
    touch(2, TouchPhase::Ended, {780, 960});  // lifted over the other button
    touch(3, TouchPhase::Began, {780, 960});
    touch(3, TouchPhase::Cancelled, {780, 960});
    EXPECT_EQ(clicks, Strings{"left"});

    // A second finger tapping while the first is held is not read.
    touch(4, TouchPhase::Began, {100, 100});
    // Finger 4 is down on empty canvas and is still the one being read, so a full tap of finger 5
    // on "right" does nothing.
    touch(5, TouchPhase::Began, {780, 960});
    touch(5, TouchPhase::Ended, {780, 960});
    touch(4, TouchPhase::Ended, {100, 100});
    EXPECT_EQ(clicks, Strings{"left"});

    // Down and up between two frames still counts, also with a finger id used just before.
    frame([](engine::Input& in) {
        // Both events fall into one frame, so no finger is down at its end; the click has to come
        // from what happened during the frame.
        in.touchEvent(4, TouchPhase::Began, {780, 960});
        in.touchEvent(4, TouchPhase::Ended, {780, 960});
    });
    EXPECT_EQ(clicks, (Strings{"left", "right"}));
}

TEST_F(UiRouting, PressedLookFollowsThePointerAndDisabledLookTheFlag) {
    Button& b = button("ok");
    Button::Look look;
    look.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    b.setLook(look);
    EXPECT_EQ(b.visualState(), Button::VisualState::Normal);

    mouseDown(kCentre);
    EXPECT_EQ(b.visualState(), Button::VisualState::Pressed);
    EXPECT_EQ(b.tint(), look.pressedColor);
    // The press survives leaving the button and just the look goes back, so returning with the
    // mouse still held shows Pressed again.
    frame([](engine::Input& in) { in.mouseMoved({100, 100}); });
    EXPECT_EQ(b.visualState(), Button::VisualState::Normal) << "dragged off while held";
    frame([](engine::Input& in) { in.mouseMoved(kCentre); });
    EXPECT_EQ(b.visualState(), Button::VisualState::Pressed) << "back over it";
    mouseUp(kCentre);
    EXPECT_EQ(b.visualState(), Button::VisualState::Normal);

    // No frame runs from here on: state, tint and sprite follow the flag and the look directly.
    b.setInteractable(false);
    EXPECT_EQ(b.visualState(), Button::VisualState::Disabled);
    EXPECT_EQ(b.tint(), look.disabledColor);
    EXPECT_EQ(b.stateSprite(), nullptr) << "a colour tint swaps no sprite";
    look.transition = Button::Transition::SpriteSwap;
    look.disabledSprite = engine::Sprite{"grey", "ui/grey.png", {10, 10}};
    b.setLook(look);
    ASSERT_NE(b.stateSprite(), nullptr);
    EXPECT_EQ(b.stateSprite()->name, "grey");
    // With SpriteSwap the tint is plain white, so the swapped sprite keeps its own colours.
    EXPECT_EQ(b.tint(), glm::vec4(1.0f));
}

TEST_F(UiRouting, PointerPositionsAreScreenPixelsOnALetterboxedScreen) {
    e.screen().setSize(1920, 1080);  // scale 0.5625, bars of 656.25 px left and right
    button("corner", {50, 50}, {100, 100});
    // Canvas point (50, 50) is pixel (656.25 + 28.125, 28.125).
    click({656.25f + 50 * 0.5625f, 50 * 0.5625f});
    click({50, 50});  // in the bar, where the canvas's own coordinates would have matched
    EXPECT_EQ(clicks, Strings{"corner"});
}

TEST_F(UiRouting, AListenerMayTearDownTheScreenItWasOn) {
    Button& close = button("close");
    SceneObject& panel = close.object();
    // The button's object is switched off and destroyed by its own listeners, during the click
    // that calls them. The later click on "behind" shows that routing goes on afterwards.
    close.addListener([&] { panel.setActive(false); });
    close.addListener([&] { e.destroy(panel); });
    button("behind", {540, 600});
    click(kCentre);
    click({540, 600});
    EXPECT_EQ(clicks, (Strings{"close", "behind"}));
}

TEST_F(UiRouting, TheDrawListFollowsCanvasOrderThenTheTree) {
    // The expected order is depth first, parent before child, siblings as created. The popup's
    // subtree waits for its own canvas with sort order 1, so "notice" comes after "footer"
    // although it was made earlier. The inactive "hidden" is left out, and so are both canvas
    // objects.
    SceneObject& panel = element(canvas.object(), "panel", kCentre, {400, 400});
    element(panel, "icon", kCentre, {10, 10});
    SceneObject& popup = panel.createChild("popup");  // a nested canvas draws in its own turn
    popup.addComponent<Canvas>().setSortOrder(1);
    element(popup, "notice", kCentre, {10, 10});
    element(canvas.object(), "hidden", kCentre, {10, 10}).setActive(false);
    element(canvas.object(), "footer", {540, 50}, {1080, 100});

    Strings order;
    for (const auto& el : e.ui().drawList())
        order.push_back(el.rect->name());
    EXPECT_EQ(order, (Strings{"panel", "icon", "footer", "notice"}));
}
