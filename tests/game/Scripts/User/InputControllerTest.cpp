/*
 * Checks how a finger or a held mouse becomes the drag value in a UserSO, and which events switch
 * that drag off and on. The fixture builds a small world on a headless engine, feeds pointer input
 * through the backend, runs frames and then reads the value, the controller's enabled state and
 * the trace records. Input has to be given before the frame that is to read it, so each step of a
 * gesture is followed by a frame. The overlay fixture adds a game manager and two overlay objects,
 * to check that separate reasons for holding the drag off are kept apart.
 */
#include "Scripts/User/InputController.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/PauseHolds.hpp"
#include "common/FrameHook.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace {

// Absolute tolerance on the drag value, which runs from 0 to 1; divisions by 0.7 do not come out
// exact in float.
constexpr float kTolerance = 1e-5f;
// Turns pixels into the view fractions that the backend calls take, and fractions into pixels for
// events sent straight to the input.
constexpr float kViewWidth = 1080.0f;

// Runs a callback in the after-frame phase, later than the per-frame pass. The callback must be
// set before the next frame runs, because calling an empty std::function throws.
class AfterFrameHook : public engine::Component {
  public:
    std::function<void()> each;
    void onAfterFrame() override { each(); }
};

// The hub, the checker, the main camera and the controller on the headless view (1080x1920), with
// the drag value in a user asset the test owns. No game manager unless a test adds one.
class InputControllerTest : public ::testing::Test {
  protected:
    // The defaults describe a phone in test mode with a camera, so a test names only what it
    // changes. In test mode the drag is on from the start; without it the drag waits for an
    // input-on event.
    struct Setup {
        engine::Platform platform = engine::Platform::Android;
        bool isTest = true;
        bool camera = true;
        bool gameManager = false;
    };

    // Builds the world and runs one frame, so a test begins with start-up done. The platform is
    // set before the controller exists; a test that changes it later has to call InitInputSetting
    // again.
    void Start(Setup setup) {
        eng.device().setPlatform(setup.platform);
        eng.createObject("EventManager").addComponent<EventManager>();
        eng.createObject("CheckSystem").addComponent<CheckSystem>().isTest = setup.isTest;
        if (setup.gameManager) {
            // Scene 1 is registered with an empty builder, so loading it adds no objects of its
            // own to the test's world.
            eng.registerScene(1, "Game", [](engine::Engine&, engine::Scene&) {});
            eng.createObject("GameManager").addComponent<GameManager>();
        }
        if (setup.camera) {
            engine::SceneObject& cam = eng.createObject("Main Camera");
            cam.setTag(engine::Camera::kMainCameraTag);
            cam.addComponent<engine::Camera>();
        }
        controller = &eng.createObject("InputController").addComponent<InputController>();
        // Set before the first frame, so the controller works on the test's own asset from its
        // start-up on. The controller gets a pointer, so writes by either side are seen by the
        // other at once.
        controller->userSO = &user;
        backend.runFrame();  // start-up; the checker has seen the network
    }
    EventManager& hub() { return *EventManager::instance; }
    float value() const { return user.valueInput; }

    // One frame each: the finger goes down, moves to each point in turn, lifts.
    void TouchDrag(float from, const std::vector<float>& to) {
        backend.touchDown({from, 0.5f});
        backend.runFrame();
        for (float x : to) {
            backend.touchMove({x, 0.5f});
            backend.runFrame();
        }
        backend.touchUp();
        backend.runFrame();
    }
    void MouseDrag(float from, const std::vector<float>& to) {
        backend.mouseMove({from, 0.5f});
        backend.runFrame();
        backend.mouseButton(true);
        backend.runFrame();
        for (float x : to) {
            backend.mouseMove({x, 0.5f});
            backend.runFrame();
        }
        backend.mouseButton(false);
        backend.runFrame();
    }
    // Counts the events of that name since the trace was last cleared, not since the previous
    // call. Tests that call it twice without a clear therefore expect running totals.
    int Raised(std::string_view name) const {
        int n = 0;
        for (const auto& r : trace.records())
            if (r["kind"] == "event" && r["name"] == name) ++n;
        return n;
    }

    // The order of these members matters: the engine needs the folder's path, and the backend and
    // the trace need the engine. The log and the trace are in place before Start runs, so what
    // start-up writes is captured too.
    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    UserSO user;
    InputController* controller = nullptr;
};

}  // namespace

// A touch lays a range 0.7 of the view wide around the finger so that the current value falls
// exactly under it. For value 0.4 at 0.5 the range starts at 0.5 - 0.28 = 0.22 and ends at 0.92. A
// later position x then gives (x - min) / 0.7, limited to 0..1.
TEST_F(InputControllerTest, TouchAnchorsTheValueAtTheFingerWithinSevenTenthsOfTheView) {
    struct Case {
        float value, down, move, expected;
    };
    const std::vector<Case> cases = {
        {0.5f, 0.2f, 0.55f, 1.0f},  // the range is -0.15 .. 0.55
        {0.5f, 0.2f, 0.375f, 0.75f},
        {0.5f, 0.2f, -0.15f, 0.0f},  // off the view's edge
        {0.5f, 0.2f, 0.9f, 1.0f},    // limited
        {0.0f, 0.9f, 0.5f, 0.0f},    // the range is 0.9 .. 1.6: left keeps 0
        {0.0f, 0.9f, 1.0f, 0.1f / 0.7f},
        {0.4f, 0.5f, 0.5f, 0.4f},  // a move back to the anchor gives the anchored value
    };
    Start({});
    for (const Case& c : cases) {
        // Written before the touch, since the range is worked out from the value at the moment the
        // finger goes down. The previous case has lifted its finger, so nothing of its range
        // carries over.
        user.valueInput = c.value;
        backend.touchDown({c.down, 0.5f});
        backend.runFrame();
        EXPECT_NEAR(controller->_minX, c.down - c.value * 0.7f, kTolerance);
        EXPECT_NEAR(controller->_maxX, c.down + (1.0f - c.value) * 0.7f, kTolerance);
        EXPECT_FLOAT_EQ(value(), c.value) << "the touch itself does not move the value";
        backend.touchMove({c.move, 0.5f});
        backend.runFrame();
        EXPECT_NEAR(value(), c.expected, kTolerance) << c.value << " at " << c.down << " to " << c.move;
        backend.touchUp();
        backend.runFrame();
    }
}

// Both start with the range 0.15 .. 0.85, and moving to 0.95 gives the limit 1. A resting finger
// gets a new range around its place, 0.25 .. 0.95, so going back to 0.88 gives 0.63 / 0.7 = 0.9 at
// once. The mouse keeps the old range, where 0.88 is still past the end, so the value stays 1.
TEST_F(InputControllerTest, AFingerAtRestReAnchorsButAHeldMouseDoesNot) {
    struct Case {
        const char* what;
        bool touch;
        bool rest;  // frames without movement between the two moves
        float expected;
    };
    // From 0.5 at the centre: right to 0.95 (past 1), then left to 0.88.
    const std::vector<Case> cases = {
        {"finger, at rest at the limit", true, true, 0.9f},
        {"finger, straight back", true, false, 1.0f},  // (0.88 - 0.15) / 0.7 is still above 1
        {"mouse, at rest at the limit", false, true, 1.0f},
    };
    Start({});
    for (const Case& c : cases) {
        eng.device().setPlatform(c.touch ? engine::Platform::Android : engine::Platform::Desktop);
        // The platform changes between cases while the controller lives on, so its input setting
        // has to be taken anew before the next press.
        controller->InitInputSetting();
        user.valueInput = 0.5f;
        if (c.touch) {
            backend.touchDown({0.5f, 0.5f});
            backend.runFrame();
            backend.touchMove({0.95f, 0.5f});
        } else {
            backend.mouseMove({0.5f, 0.5f});
            backend.runFrame();
            backend.mouseButton(true);
            backend.runFrame();
            backend.mouseMove({0.95f, 0.5f});
        }
        backend.runFrame();
        EXPECT_FLOAT_EQ(value(), 1.0f) << c.what;
        // These frames carry no movement; they are what lets the finger's range follow it. Without
        // them the next move is measured against the range of the first touch.
        if (c.rest) backend.runFrames(3);
        if (c.touch) {
            backend.touchMove({0.88f, 0.5f});
        } else {
            backend.mouseMove({0.88f, 0.5f});
        }
        backend.runFrame();
        EXPECT_NEAR(value(), c.expected, kTolerance) << c.what;
        if (c.touch) {
            backend.touchUp();
        } else {
            backend.mouseButton(false);
        }
        backend.runFrame();
    }
}

// The first two moves are 0.9 pixels each and fall below the threshold, although together they
// make 1.8. The third adds 1.5 pixels and counts. The range is still the one laid at the press, so
// the value jumps by the full 3.3 pixels: 3.3 / 1080 / 0.7, about 0.0044.
TEST_F(InputControllerTest, AHeldMouseFollowsOnlyFramesThatMoveItAPixelOrMore) {
    Start({.platform = engine::Platform::Desktop});
    user.valueInput = 0.5f;
    backend.mouseButton(true);  // at the centre
    backend.runFrame();
    const float centre = 0.5f * kViewWidth;
    for (float px : {0.9f, 1.8f}) {  // "Mouse X" 0.09 a frame
        backend.mouseMove({(centre + px) / kViewWidth, 0.5f});
        backend.runFrame();
        EXPECT_FLOAT_EQ(value(), 0.5f) << "after " << px << " px";
    }
    backend.mouseMove({(centre + 3.3f) / kViewWidth, 0.5f});  // "Mouse X" 0.15
    backend.runFrame();
    EXPECT_NEAR(value(), 0.5f + 3.3f / kViewWidth / 0.7f, kTolerance) << "the whole way counts once it moves";
}

// The second finger makes large moves, first alone and then in the same frame as the first finger.
// If it were read, the value would follow its jumps. With the range 0.15 .. 0.85, the first finger
// at 0.6 must give 0.45 / 0.7, about 0.643.
TEST_F(InputControllerTest, OnlyTheFirstTouchIsRead) {
    Start({});
    user.valueInput = 0.5f;
    backend.touchDown({0.5f, 0.5f});
    backend.runFrame();
    // The backend drives the first finger only; a second one goes to the input directly, once a
    // backend call has opened the frame's input.
    engine::Input& input = eng.input();
    backend.mouseMove(backend.pointer());
    // Direct touch events take pixels, unlike the backend's calls: 0.2 of the width is 216, and
    // 960 is half the view's height.
    input.touchEvent(1, engine::TouchPhase::Began, {0.2f * kViewWidth, 960.0f});
    backend.runFrame();
    backend.mouseMove(backend.pointer());
    input.touchEvent(1, engine::TouchPhase::Moved, {0.9f * kViewWidth, 960.0f});
    backend.runFrame();
    EXPECT_FLOAT_EQ(value(), 0.5f) << "the second finger alone moves nothing";
    backend.touchMove({0.6f, 0.5f});
    input.touchEvent(1, engine::TouchPhase::Moved, {0.1f * kViewWidth, 960.0f});
    backend.runFrame();
    EXPECT_NEAR(value(), 0.5f + 0.1f / 0.7f, kTolerance);
}

// Each case pairs a platform with one kind of input and asks only whether the value moved, not how
// far. The rows where nothing may move matter as much as the others: a mouse on Android and a
// touch on the desktop must both be ignored.
TEST_F(InputControllerTest, PhonesReadTouchesAndEverythingElseTheMouse) {
    struct Case {
        engine::Platform platform;
        bool touch;
        bool moves;
    };
    const std::vector<Case> cases = {
        {engine::Platform::Android, true, true},  {engine::Platform::Android, false, false},
        {engine::Platform::IPhone, true, true},   {engine::Platform::Desktop, false, true},
        {engine::Platform::Desktop, true, false}, {engine::Platform::Editor, false, true},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, instead of Start, so that the controller begins its life
        // on the platform under test. The platform is set before any object is created.
        engine::Engine e{engine::EngineOptions{tmp.path()}};
        engine::HeadlessBackend b{e};
        e.device().setPlatform(c.platform);
        e.createObject("EventManager").addComponent<EventManager>();
        e.createObject("CheckSystem").addComponent<CheckSystem>().isTest = true;
        engine::SceneObject& cam = e.createObject("Main Camera");
        cam.setTag(engine::Camera::kMainCameraTag);
        cam.addComponent<engine::Camera>();
        UserSO u;
        u.valueInput = 0.5f;
        e.createObject("InputController").addComponent<InputController>().userSO = &u;
        b.runFrame();
        if (c.touch) {
            b.touchDown({0.5f, 0.5f});
            b.runFrame();
            b.touchMove({0.64f, 0.5f});
            b.runFrame();
        } else {
            b.drag(0.14f, 0.1);
        }
        EXPECT_EQ(u.valueInput != 0.5f, c.moves)
            << static_cast<int>(c.platform) << (c.touch ? " touch" : " mouse") << " gave " << u.valueInput;
    }
}

TEST_F(InputControllerTest, OutsideTestModeInputStaysOffUntilEnabled) {
    Start({.isTest = false});
    EXPECT_EQ(Raised("onInputDisable"), 1);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(trace.of("input"), std::vector<std::string>{R"({"kind":"input","enabled":false})"});
    TouchDrag(0.5f, {0.7f});
    EXPECT_FLOAT_EQ(value(), 0.0f);
    hub().InputEnable();
    TouchDrag(0.5f, {0.64f});
    EXPECT_NEAR(value(), 0.2f, kTolerance);
    EXPECT_EQ(trace.of("input").back(), R"({"kind":"input","enabled":true})");
}

// The counterpart of the test before: no input-off is raised and no input record written, because
// a record stands for a change and the drag was on already.
TEST_F(InputControllerTest, InTestModeInputIsOnFromTheStart) {
    Start({.isTest = true});
    EXPECT_EQ(Raised("onInputDisable"), 0);
    EXPECT_TRUE(trace.of("input").empty()) << "nothing has changed";
    TouchDrag(0.5f, {0.64f});
    EXPECT_NEAR(value(), 0.2f, kTolerance);
}

// Each case needs the drag on at its beginning and leaves it on for the next, so exactly one off
// and one on record may appear. The value is not set again between the two drags: the second one
// starts from the 0.5 that the blocked one left, and 0.14 / 0.7 brings it to 0.7.
TEST_F(InputControllerTest, GameEventsSwitchTheDragOffUntilTheNextEnable) {
    struct Case {
        const char* off;
        std::function<void(EventManager&)> disable;
        const char* on;
        std::function<void(EventManager&)> enable;
    };
    const std::vector<Case> cases = {
        {"win", [](EventManager& h) { h.WinEvent(); }, "level entry",
         [](EventManager& h) {
             h.NextLevelEvent();
             h.EnterLevelEvent();
         }},
        {"lose", [](EventManager& h) { h.LoseEvent(); }, "continue",
         [](EventManager& h) { h.ContinueEvent(); }},
        {"lose", [](EventManager& h) { h.LoseEvent(); }, "reset", [](EventManager& h) { h.ResetEvent(); }},
        {"input disable", [](EventManager& h) { h.InputDisable(); }, "input enable",
         [](EventManager& h) { h.InputEnable(); }},
    };
    Start({});
    for (const Case& c : cases) {
        trace.clear();
        user.valueInput = 0.5f;
        c.disable(hub());
        TouchDrag(0.5f, {0.6f, 0.8f});
        EXPECT_FLOAT_EQ(value(), 0.5f) << "after " << c.off;
        c.enable(hub());
        TouchDrag(0.5f, {0.64f});
        EXPECT_NEAR(value(), 0.7f, kTolerance) << c.off << ", then " << c.on;
        EXPECT_EQ(trace.of("input"), (std::vector<std::string>{R"({"kind":"input","enabled":false})",
                                                               R"({"kind":"input","enabled":true})"}))
            << c.off << ", then " << c.on;
    }
}

// The overlays as the game shows them: each raises its input-off once shown and its input-on once
// hidden; the no-internet dialog is the game manager's, the settings overlay is found by its name.
class InputControllerOverlayTest : public InputControllerTest {
  protected:
    // Both overlays are hidden before the world starts, so neither can hold the drag off from the
    // beginning. The dialog is handed to the game manager before loading ends. The trace is
    // cleared last, so the tests count only the switches they cause themselves.
    void SetUp() override {
        settings.setActive(false);
        dialog.setActive(false);
        Start({.isTest = false, .gameManager = true});
        GameManager::instance->internetCheck = &dialog;
        GameManager::instance->EndLoading();
        while (!GameManager::instance->IsLoadingDone())
            backend.runFrame();  // the loading's end switches the drag on and enters the level
        trace.clear();
    }
    // The overlay's active state changes before the event is raised. The events carry no argument
    // that names the overlay, so a test that raised them first would announce an overlay in its
    // old state.
    void Show(engine::SceneObject& overlay, bool shown) {
        overlay.setActive(shown);
        if (shown) {
            hub().InputDisable();
        } else {
            hub().InputEnable();
        }
    }
    // A drag of 0.14 of the view from 0.5: 0.7 when the drag is on.
    float DragFromTheMiddle() {
        // Set anew on each call, so the result does not depend on what an earlier drag left
        // behind. A drag that is off returns this 0.5 unchanged.
        user.valueInput = 0.5f;
        TouchDrag(0.5f, {0.64f});
        return value();
    }

    // Created with the fixture's members, so both objects exist before SetUp runs. The first
    // carries the name the settings overlay is looked up by; the second is known to the game
    // manager only through internetCheck.
    engine::SceneObject& settings = eng.createObject(std::string(PauseHolds::kSettingPanelName));
    engine::SceneObject& dialog = eng.createObject("internetCheck");
};

// Runs each of the two ends with each of the three overlays, six rounds in all. Hiding an overlay
// raises an input-on, which must not undo the win or loss beneath it. The trace must show one off
// and one on in each round: switching off what is already off writes no record.
TEST_F(InputControllerOverlayTest, AWinOrALossKeepsTheDragOffThroughEveryOverlayUntilPlayMayGoOn) {
    struct Overlay {
        const char* what;
        std::function<void()> cycle;
    };
    const std::vector<Overlay> overlays = {
        {"the settings",
         [&] {
             Show(settings, true);
             Show(settings, false);
         }},
        {"the no-internet dialog",
         [&] {
             Show(dialog, true);
             Show(dialog, false);
         }},
        {"the focus",
         [&] {
             // Each change of focus gets a frame of its own; without one between them, off and on
             // again could pass unseen.
             backend.setFocus(false);
             backend.runFrame();
             backend.setFocus(true);
             backend.runFrame();
         }},
    };
    struct End {
        const char* what;
        std::function<void(EventManager&)> end, goOn;
    };
    const std::vector<End> ends = {
        {"lose", [](EventManager& h) { h.LoseEvent(); }, [](EventManager& h) { h.ContinueEvent(); }},
        {"win", [](EventManager& h) { h.WinEvent(); },
         [](EventManager& h) {
             h.NextLevelEvent();
             h.EnterLevelEvent();
         }},
    };
    for (const End& e : ends)
        for (const Overlay& o : overlays) {
            trace.clear();
            e.end(hub());
            o.cycle();
            EXPECT_FALSE(controller->enabled()) << e.what << ", " << o.what;
            EXPECT_FLOAT_EQ(DragFromTheMiddle(), 0.5f) << e.what << ", " << o.what;
            e.goOn(hub());
            EXPECT_NEAR(DragFromTheMiddle(), 0.7f, kTolerance) << e.what << ", " << o.what;
            EXPECT_EQ(trace.of("input"), (std::vector<std::string>{R"({"kind":"input","enabled":false})",
                                                                   R"({"kind":"input","enabled":true})"}))
                << e.what << ", " << o.what;
        }
}

// Three holds overlap here: the settings, the lost focus and the no-internet dialog. Each must end
// by itself, so returning to the window clears only the focus hold, and hiding the dialog leaves
// the settings in force. However many holds come and go, the trace shows a single off and a single
// on.
TEST_F(InputControllerOverlayTest, EachOverlayHoldsTheDragOffUntilTheLastOneGoes) {
    Show(settings, true);
    backend.setFocus(false);
    backend.runFrame();
    backend.setReachability(engine::Reachability::NotReachable);
    backend.setFocus(true);
    backend.runFrame();  // back offline: the game manager shows the dialog over the settings
    ASSERT_TRUE(dialog.activeSelf());
    hub().InputDisable();  // as the dialog raises it once shown
    EXPECT_TRUE(controller->IsHeld(PauseHolds::Source::Settings));
    EXPECT_TRUE(controller->IsHeld(PauseHolds::Source::NoInternet));
    EXPECT_FALSE(controller->IsHeld(PauseHolds::Source::Focus));

    backend.setReachability(engine::Reachability::ViaLocalNetwork);
    Show(dialog, false);
    EXPECT_FALSE(controller->enabled()) << "the settings are still open";
    EXPECT_FLOAT_EQ(DragFromTheMiddle(), 0.5f);
    Show(settings, false);
    EXPECT_NEAR(DragFromTheMiddle(), 0.7f, kTolerance);
    EXPECT_EQ(trace.of("input"), (std::vector<std::string>{R"({"kind":"input","enabled":false})",
                                                           R"({"kind":"input","enabled":true})"}));
}

// An input-on that comes while the window is out of focus does not clear the focus hold; only the
// return of the focus does. No further input-on is raised after that, so the drag must come back
// without one.
TEST_F(InputControllerOverlayTest, OutOfFocusTheDragIsOffAndABareInputOnDoesNotBringItBack) {
    backend.setFocus(false);
    backend.runFrame();
    EXPECT_FALSE(controller->enabled());
    hub().InputEnable();
    EXPECT_TRUE(controller->IsHeld(PauseHolds::Source::Focus));
    EXPECT_FLOAT_EQ(DragFromTheMiddle(), 0.5f);
    backend.setFocus(true);
    backend.runFrame();
    EXPECT_NEAR(DragFromTheMiddle(), 0.7f, kTolerance);
}

// Entering the next level has to undo the win's input-off even without a network. Dragging and
// starting play are separate: the same touch that moves the value to 0.7 must not raise the
// begin-play event.
TEST_F(InputControllerTest, ALevelEnteredOfflineCanStillBeDragged) {
    Start({});
    hub().WinEvent();
    backend.setReachability(engine::Reachability::NotReachable);
    // The checker needs a frame to notice the lost network; the assertion after it makes sure the
    // rest of the test really runs offline.
    backend.runFrame();
    ASSERT_FALSE(CheckSystem::instance->isConnectInternet);
    hub().NextLevelEvent();
    hub().EnterLevelEvent();
    user.valueInput = 0.5f;
    TouchDrag(0.5f, {0.64f});
    EXPECT_NEAR(value(), 0.7f, kTolerance);
    EXPECT_EQ(Raised("onBeginPlayEvent"), 0) << "offline, the touch does not start play";
}

// Two presses are made in each case, so an expected count of 1 also proves that the second press
// does not start play again. With a game manager present the controller raises no start at all, on
// either platform.
TEST_F(InputControllerTest, TheFirstTouchStartsPlayOnlyWithoutAGameManager) {
    struct Case {
        engine::Platform platform;
        bool gameManager;
        int begins;
    };
    const std::vector<Case> cases = {
        {engine::Platform::Android, false, 1},
        {engine::Platform::Desktop, false, 1},
        {engine::Platform::Android, true, 0},
        {engine::Platform::Desktop, true, 0},
    };
    for (const Case& c : cases) {
        engine::Engine e{engine::EngineOptions{tmp.path()}};
        engine::HeadlessBackend b{e};
        testing_support::TraceCapture t{e.trace()};
        e.device().setPlatform(c.platform);
        e.createObject("EventManager").addComponent<EventManager>();
        e.createObject("CheckSystem").addComponent<CheckSystem>().isTest = true;
        if (c.gameManager) {
            e.registerScene(1, "Game", [](engine::Engine&, engine::Scene&) {});
            e.createObject("GameManager").addComponent<GameManager>();
        }
        engine::SceneObject& cam = e.createObject("Main Camera");
        cam.setTag(engine::Camera::kMainCameraTag);
        cam.addComponent<engine::Camera>();
        UserSO u;
        e.createObject("InputController").addComponent<InputController>().userSO = &u;
        // Frames for start-up before the first press, so that the press meets a controller and a
        // checker that are ready.
        b.runFrames(2);
        for (int press = 0; press < 2; ++press) {
            if (c.platform == engine::Platform::Android) {
                b.touchDown({0.5f, 0.5f});
                b.runFrame();
                b.touchUp();
                b.runFrame();
            } else {
                b.drag(0.1f, 0.05);
            }
        }
        int begins = 0;
        for (const auto& r : t.records())
            if (r["kind"] == "event" && r["name"] == "onBeginPlayEvent") ++begins;
        EXPECT_EQ(begins, c.begins) << static_cast<int>(c.platform) << (c.gameManager ? " with" : " without")
                                    << " a game manager";
    }
}

// The start is remembered in _gameBegan only when it really happened. A touch offline leaves the
// flag clear, so the first touch back online can start play, and the one after it cannot. A reset
// clears the flag, and the next touch brings the running total to 2.
TEST_F(InputControllerTest, WithoutAGameManagerPlayStartsAgainAfterAResetAndNotWhileOffline) {
    Start({});
    auto touch = [this] {
        backend.touchDown({0.5f, 0.5f});
        backend.runFrame();
        backend.touchUp();
        backend.runFrame();
    };
    backend.setReachability(engine::Reachability::NotReachable);
    backend.runFrame();
    touch();
    EXPECT_EQ(Raised("onBeginPlayEvent"), 0);
    EXPECT_FALSE(controller->_gameBegan) << "a refused start does not latch";
    backend.setReachability(engine::Reachability::ViaLocalNetwork);
    backend.runFrame();
    touch();
    touch();
    EXPECT_EQ(Raised("onBeginPlayEvent"), 1);
    hub().ResetEvent();
    EXPECT_FALSE(controller->_gameBegan);
    touch();
    EXPECT_EQ(Raised("onBeginPlayEvent"), 2);
}

TEST_F(InputControllerTest, ADragRecordEndsEachFrameInWhichTheValueChangedWhoeverChangedIt) {
    Start({});
    // Writers of the value in two phases of the frame: the per-frame pass and the after-update one.
    std::function<void()> early, late;
    // The hooks look at early and late through references in each frame, so the test can swap the
    // writers between frames. An empty one is skipped, which lets the first half run with the
    // finger alone.
    eng.createObject("Writer").addComponent<testing_support::FrameHook>([&] {
        if (early) early();
    });
    eng.createObject("LateWriter").addComponent<AfterFrameHook>().each = [&] {
        if (late) late();
    };
    user.valueInput = 0.5f;
    // Lets the frame that sees the change to 0.5 pass before the trace is cleared; otherwise that
    // change would be counted as the first drag record.
    backend.runFrame();
    trace.clear();

    TouchDrag(0.5f, {0.57f, 0.57f, 0.64f});  // the second move is no change
    std::vector<float> drags;
    for (const auto& r : trace.records())
        if (r["kind"] == "drag") drags.push_back(r["value"].get<float>());
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_NEAR(drags[0], 0.6f, kTolerance);
    EXPECT_NEAR(drags[1], 0.7f, kTolerance);

    hub().InputDisable();
    trace.clear();
    // The first frame goes from 0.7 over 0.2 to 0.4 and may record only 0.4. The input-on comes
    // after the last write, yet its records must stand before the drag record. In the two frames
    // after it the value goes to 0.9 and back to 0.4, which is no change over the frame.
    early = [&] { user.SetInputValue(0.2f); };
    late = [&] {
        user.SetInputValue(0.4f);
        hub().InputEnable();
    };
    backend.runFrame();
    early = [&] { user.SetInputValue(0.9f); };
    late = [&] { user.SetInputValue(0.4f); };
    backend.runFrames(2);
    std::vector<std::string> all;
    for (const auto& r : trace.records())
        all.push_back(r.dump());
    // One a frame, with the frame's last value, after the frame's other records, also when the
    // drag input did not make the change; none for a frame that ends where it began.
    EXPECT_EQ(all, (std::vector<std::string>{R"({"kind":"event","name":"onInputEnable"})",
                                             R"({"kind":"input","enabled":true})",
                                             R"({"kind":"drag","value":0.4})"}));
}

// The value is written right after the object comes back, and one frame later exactly one drag
// record must show it, so watching resumed with the object. Destroying the object takes the
// controller away too, but must not be recorded as an input-off.
TEST_F(InputControllerTest, ItsObjectSwitchedOffAndOnSwitchesTheDragAndKeepsTheWatchButItsEndIsNoSwitch) {
    Start({});
    controller->object().setActive(false);
    backend.runFrame();
    controller->object().setActive(true);
    user.SetInputValue(0.3f);
    backend.runFrame();
    EXPECT_EQ(trace.of("input"), (std::vector<std::string>{R"({"kind":"input","enabled":false})",
                                                           R"({"kind":"input","enabled":true})"}));
    EXPECT_EQ(trace.of("drag"), std::vector<std::string>{R"({"kind":"drag","value":0.3})"});
    trace.clear();
    eng.destroy(controller->object());
    backend.runFrame();
    EXPECT_TRUE(trace.of("input").empty());
}

// The missing camera is reported during start-up, before any touch. Test mode has the drag on, so
// it is the camera alone that keeps this drag from moving the value.
TEST_F(InputControllerTest, WithoutAMainCameraNothingIsReadAndTheLogSaysWhy) {
    Start({.camera = false});
    EXPECT_TRUE(log.contains("InputController: no camera tagged MainCamera"));
    user.valueInput = 0.5f;
    TouchDrag(0.5f, {0.9f});
    EXPECT_FLOAT_EQ(value(), 0.5f);
}
