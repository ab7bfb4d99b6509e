/*
 * Checks when the three tutorial hints appear and how two of them animate, in a small scene built
 * by hand with no full game world. Events raised on the EventManager switch the hints on and off,
 * and Shown() turns the active ones into a string of digits. The animation tests add their
 * components to a hint, step the headless backend frame by frame and compare positions and alphas
 * with worked-out values. A frame lasts a sixtieth of a second, so every expected frame number
 * follows from a duration in seconds.
 */
#include "Scripts/UI/TutorialPanel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/UI/Tutorial_01.hpp"
#include "Scripts/UI/Tutorial_02.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

class TutorialPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hub = &eng.createObject("EventManager").addComponent<EventManager>();
        engine::SceneObject& root = eng.createObject("TutorialPanel");
        panel = &root.addComponent<TutorialPanel>();
        for (const char* name : {"tutorial_01", "tutorial_02", "tutorial_03"}) {
            engine::SceneObject& hint = root.createChild(name);
            hint.addComponent<engine::RectTransform>();
            // The hints start switched off, so that the one seen after the first frame was
            // switched on by the panel.
            hint.setActive(false);
            hints.push_back(&hint);
        }
        // The order has to match the names, because Shown() reports a hint by its index plus one.
        panel->tutorial_01 = hints[0];
        panel->tutorial_02 = hints[1];
        panel->tutorial_03 = hints[2];
    }
    engine::RectTransform& Element(engine::SceneObject& parent, const std::string& name) {
        return parent.createChild(name).addComponent<engine::RectTransform>();
    }
    // Which hints are on show: "1", "12", "" ...
    std::string Shown() const {
        std::string out;
        for (std::size_t i = 0; i < hints.size(); ++i)
            if (hints[i]->activeSelf()) out += std::to_string(i + 1);
        return out;
    }

    testing_support::TempFolder tmp;
    // The backend and the trace refer to the engine, so they are declared after it and destroyed
    // before it; the temporary folder is declared first and outlives them all.
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    EventManager* hub = nullptr;
    TutorialPanel* panel = nullptr;
    std::vector<engine::SceneObject*> hints;
};

}  // namespace

TEST_F(TutorialPanelTest, TheDragHintWaitsForPlayAndTheAvoidHintIsChosenByTheDragValue) {
    backend.runFrame();
    EXPECT_EQ(Shown(), "1") << "at launch";
    EXPECT_EQ(trace.of("panel"),
              std::vector<std::string>{R"({"kind":"panel","name":"tutorial_01","active":true})"});
    hub->BeginPlayEvent();  // offline here: refused, nothing changes
    EXPECT_EQ(Shown(), "1");
    // Raising the event itself goes past the check in BeginPlayEvent that refused above.
    hub->onBeginPlayEvent.Raise();
    EXPECT_EQ(Shown(), "");

    struct Case {
        float value;
        const char* shown;
    };
    // The limit is 0.5 and belongs to the second hint: 0.49 still shows the third.
    for (const Case c : {Case{0.0f, "3"}, Case{0.49f, "3"}, Case{0.5f, "2"}, Case{1.0f, "2"}}) {
        hub->ShowTutorialAvoid(c.value);
        EXPECT_EQ(Shown(), c.shown) << c.value;
        hub->HideTutorialAvoid();
        EXPECT_EQ(Shown(), "");
    }

    hub->ContinueEvent();
    EXPECT_EQ(Shown(), "1") << "after a continue, until play resumes";
    hub->onBeginPlayEvent.Raise();
    // Opens an avoid hint first, so that level entry has something to hide; otherwise the result
    // could be "12".
    hub->ShowTutorialAvoid(0.8f);
    hub->EnterLevelEvent();
    EXPECT_EQ(Shown(), "1") << "level entry shows the drag hint and hides the avoid hints";
}

TEST_F(TutorialPanelTest, TheDragHandSwipesBackAndForthWhileItsHintIsShown) {
    auto& swipe = hints[0]->addComponent<Tutorial_01>();
    engine::RectTransform& hand = Element(*hints[0], "Hand");
    // The height of -40 is there to show that the swipe changes x only.
    hand.setAnchoredPosition({0.0f, -40.0f});
    swipe.handTrans = &hand;
    backend.runFrame();
    // Shown at the start of the frame, so the hand has moved one frame from -200 already.
    EXPECT_NEAR(hand.anchoredPosition().x, -200.0f + 500.0f / 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(hand.anchoredPosition().y, -40.0f);
    // These complete 90 frames: 500 units at 500/90 a frame take the hand from -200 to 300.
    backend.runFrames(89);
    EXPECT_NEAR(hand.anchoredPosition().x, 300.0f, 0.01f);
    // Half of the way back, 45 frames, covers 250 units: 300 - 250 = 50.
    backend.runFrames(45);
    EXPECT_NEAR(hand.anchoredPosition().x, 50.0f, 0.01f) << "linear, on its way back";
    backend.runFrames(45);
    EXPECT_NEAR(hand.anchoredPosition().x, -200.0f, 0.01f);
    // Beginning play hides the hint, so the hand must stay where it was for the next 20 frames.
    hub->onBeginPlayEvent.Raise();
    backend.runFrames(20);
    EXPECT_NEAR(hand.anchoredPosition().x, -200.0f, 0.01f) << "stopped while hidden";
}

TEST_F(TutorialPanelTest, TheAvoidHintLightsItsArrowsInOrderSlidesTheHandAndLoops) {
    auto& animation = hints[1]->addComponent<Tutorial_02>();
    animation.xStart = 180.0f;
    animation.xEnd = -180.0f;
    for (int i = 0; i < 3; ++i)
        animation.listOfArrow.emplace_back(
            &Element(*hints[1], "Arrow").object().addComponent<engine::Image>());
    engine::RectTransform& hand = Element(*hints[1], "Hand");
    animation.handImage = &hand.object().addComponent<engine::Image>();
    backend.runFrame();

    hub->ShowTutorialAvoid(0.7f);
    // Frames at which each arrow is first fully lit in a loop, and where the hand is when it has
    // faded in and when it starts to fade out.
    std::vector<std::vector<int>> litAt(3);
    std::vector<float> handAtFadeIn, handAtFadeOut;
    float handAlpha = 0.0f;
    // Three loops take 270 frames. The fourth would have its hand faded in only at about frame
    // 312, so 300 frames catch exactly three of everything.
    for (int frame = 1; frame <= 300; ++frame) {
        backend.runFrame();
        // An arrow stays lit for several frames, and those within 30 of the recorded one belong to
        // the same lighting. The next loop lights it about 90 frames later, which is recorded
        // anew.
        for (std::size_t i = 0; i < 3; ++i)
            if (animation.listOfArrow[i]->alpha() == 1.0f &&
                (litAt[i].empty() || frame - litAt[i].back() > 30))
                litAt[i].push_back(frame);
        // Compares with the alpha of the previous frame, so each fade is noted once, on the frame
        // where it reaches or leaves full alpha.
        if (handAlpha < 1.0f && animation.handImage->alpha() == 1.0f)
            handAtFadeIn.push_back(hand.anchoredPosition().x);
        if (handAlpha == 1.0f && animation.handImage->alpha() < 1.0f)
            handAtFadeOut.push_back(hand.anchoredPosition().x);
        handAlpha = animation.handImage->alpha();
    }
    // 0.5 s delay, the hand fades in over 0.2 s, then 0.2 s an arrow (12 frames, give or take the
    // frame the sum of frame times crosses the boundary); a loop is 0.9 s + 3 x 0.2 s.
    ASSERT_EQ(litAt[0].size(), 3u);
    // 0.5 s + 0.2 s + 0.2 s = 0.9 s, which is 54 frames; the other arrows follow 12 frames apart.
    EXPECT_NEAR(litAt[0][0], 54, 1);
    EXPECT_NEAR(litAt[1][0], 66, 1);
    EXPECT_NEAR(litAt[2][0], 78, 1);
    EXPECT_NEAR(litAt[0][1], 54 + 90, 1);
    // The third loop starts two loops, or 180 frames, after the first.
    EXPECT_NEAR(litAt[2][2], 78 + 180, 1);
    EXPECT_EQ(handAtFadeIn, std::vector<float>(3, 180.0f)) << "every loop starts the hand at xStart";
    EXPECT_EQ(handAtFadeOut, std::vector<float>(3, -180.0f)) << "and fades it out at xEnd";
    hub->HideTutorialAvoid();
    // Hiding the hint must also end its sequence, not merely make it invisible.
    EXPECT_FALSE(animation.arrowSequence.active());
}
