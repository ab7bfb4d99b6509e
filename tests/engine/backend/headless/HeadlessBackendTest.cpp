/*
 * Checks the backend that runs the engine without a window, on simulated time and scripted input.
 * Touch, mouse and focus calls take effect when the next frame runs, so the tests set up an event,
 * run a frame and then read the engine's input. Positions are given as fractions of the screen
 * from the bottom left and come out in pixels.
 */
#include "engine/backend/headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/FrameHook.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"

using engine::HeadlessBackend;
using engine::TouchPhase;
using testing_support::FrameHook;

namespace {

class HeadlessBackendTest : public ::testing::Test {
  protected:
    // The last two values are the screen size in pixels, on which the expected positions in this
    // fixture's tests rest. The engine is declared before the backend because the backend is
    // constructed from it.
    engine::Engine eng{engine::EngineOptions{{}, 7, 1080, 1920}};
    HeadlessBackend backend{eng};
    const engine::Input& input() { return eng.input(); }
};

}  // namespace

TEST_F(HeadlessBackendTest, FramesAreExactlyOneSixtiethOfRealTimeAndTheGameClockFollowsTheScale) {
    backend.runFrames(60);
    EXPECT_EQ(eng.clock().frameCount(), 60u);
    EXPECT_NEAR(eng.clock().realTime(), 1.0, 1e-12);
    EXPECT_NEAR(eng.clock().time(), 1.0, 1e-12);
    eng.clock().setTimeScale(0.5f);
    backend.runFrames(60);
    EXPECT_NEAR(eng.clock().realTime(), 2.0, 1e-12);
    // The first 60 frames add 1.0 s and the next 60 add 0.5 s at half scale, while real time gains
    // a full second.
    EXPECT_NEAR(eng.clock().time(), 1.5, 1e-12);
}

TEST(HeadlessBackendFramesIn, RoundsToTheNearestFrame) {
    // At 60 frames a second, 0.005 s is 0.3 of a frame and rounds to 0, while 1/120 s is exactly
    // half a frame and rounds up to 1. Negative times give 0.
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {0, 0}, {-1, 0}, {1, 60}, {0.25, 15}, {0.005, 0}, {1.0 / 120, 1}, {2.5, 150}};
    for (auto [seconds, frames] : cases)
        EXPECT_EQ(HeadlessBackend::framesIn(seconds), frames) << seconds;
}

TEST_F(HeadlessBackendTest, RunsStopWhenTheGameAsksToQuitAndUntilChecksBeforeEveryFrame) {
    eng.createObject("quitter").addComponent<FrameHook>([this] {
        if (eng.clock().frameCount() == 3) eng.requestQuit();
    });
    int checks = 0;
    EXPECT_TRUE(backend.runUntil([&] { return ++checks == 1; }, 10)) << "already true: no frame runs";
    EXPECT_EQ(eng.clock().frameCount(), 0u);
    // The condition never holds, so the limit of 2 frames ends the run and the result is false.
    EXPECT_FALSE(backend.runUntil([] { return false; }, 2));
    EXPECT_EQ(eng.clock().frameCount(), 2u);
    EXPECT_EQ(backend.runFrames(10), 1) << "the quit request at frame 3 ends the run";
    // The quit request still stands, so this returns without running a frame and the count stays
    // at 3.
    EXPECT_FALSE(backend.runUntil([] { return false; }, 10));
    EXPECT_EQ(eng.clock().frameCount(), 3u);
}

TEST_F(HeadlessBackendTest, ViewportPointsScaleFromTheBottomLeft) {
    const std::vector<std::pair<glm::vec2, glm::vec2>> cases = {
        {{0, 0}, {0, 0}}, {{1, 1}, {1080, 1920}}, {{0.5f, 0.25f}, {540, 480}}};
    for (auto [viewport, screen] : cases) {
        EXPECT_EQ(backend.viewportToScreen(viewport), screen);
        EXPECT_EQ(backend.screenToViewport(screen), viewport);
    }
    eng.screen().setSize(100, 200);
    // Half of 100 by 200. The size is read at the time of the call, so a resize after the backend
    // was built is followed.
    EXPECT_EQ(backend.viewportToScreen({0.5f, 0.5f}), glm::vec2(50, 100));
}

TEST_F(HeadlessBackendTest, TouchGoesThroughBeganStationaryMovedEndedThenIsGone) {
    backend.touchDown({0.5f, 0.5f});
    backend.runFrame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().touch(0).position, glm::vec2(540, 960));

    backend.runFrame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Stationary) << "a touch with no event in a frame is still";
    EXPECT_EQ(input().touch(0).deltaPosition, glm::vec2(0));

    backend.touchMove({0.6f, 0.5f});
    backend.runFrame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Moved);
    // A move of 0.1 of the width is 0.1 * 1080 = 108 pixels.
    EXPECT_NEAR(input().touch(0).deltaPosition.x, 108, 1e-3);

    backend.touchUp();
    backend.runFrame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(input().touch(0).position.x, 648, 1e-3) << "the finger lifts where it last was";
    // The lifted touch stays listed for the one frame that reports its end, so the list empties
    // only after another frame.
    backend.runFrame();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(HeadlessBackendTest, TouchMisuseIsLoggedAndIgnored) {
    engine::LogCapture log;
    backend.touchMove({0.5f, 0.5f});
    backend.touchUp();
    backend.runFrame();
    EXPECT_EQ(input().touchCount(), 0);
    backend.touchDown({0.1f, 0.1f});
    backend.touchDown({0.9f, 0.9f});
    backend.runFrame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_NEAR(input().touch(0).position.x, 108, 1e-3);
    // One error each for the move and the lift with no finger down, and one for the second press.
    // The first press keeps its place at 0.1 * 1080 = 108.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
}

TEST_F(HeadlessBackendTest, PointerStartsStillAtTheCentreAndMovesSetMouseX) {
    backend.runFrame();
    EXPECT_EQ(backend.pointer(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(input().axis("Mouse X"), 0.0f) << "the starting position is no movement";

    backend.mouseMove({0.6f, 0.5f});
    backend.mouseButton(true);
    backend.runFrame();
    EXPECT_NEAR(input().axis("Mouse X"), 108 * engine::Input::kMouseAxisScale, 1e-4);
    EXPECT_TRUE(input().mouseButtonDown(0));

    // The press edge and the movement last for one frame, while the held state stays until the
    // release.
    backend.runFrame();
    EXPECT_EQ(input().axis("Mouse X"), 0.0f);
    EXPECT_TRUE(input().mouseButton(0));
    EXPECT_FALSE(input().mouseButtonDown(0));

    backend.mouseButton(false);
    backend.runFrame();
    EXPECT_TRUE(input().mouseButtonUp(0));
}

TEST_F(HeadlessBackendTest, DragPressesMovesInEqualStepsAndReleases) {
    struct Seen {
        bool down, held, up;
        float mouseX;
    };
    std::vector<Seen> frames;
    // The hook holds a reference to `frames`, so no frame may run once this test body has ended.
    eng.createObject("watch").addComponent<FrameHook>([&] {
        frames.push_back({input().mouseButtonDown(0), input().mouseButton(0), input().mouseButtonUp(0),
                          input().axis("Mouse X")});
    });
    // -0.2 of the width is -216 pixels, and 0.1 s is 6 frames, so each step moves -36 pixels.
    backend.drag(-0.2f, 0.1);  // 6 steps

    ASSERT_EQ(frames.size(), 8u) << "press, 6 steps, release";
    EXPECT_TRUE(frames.front().down);
    EXPECT_EQ(frames.front().mouseX, 0.0f) << "the press frame does not move";
    float total = 0;
    for (std::size_t i = 1; i <= 6; ++i) {
        EXPECT_TRUE(frames[i].held);
        EXPECT_NEAR(frames[i].mouseX, -216.0f / 6 * engine::Input::kMouseAxisScale, 1e-3);
        total += frames[i].mouseX;
    }
    EXPECT_NEAR(total, -21.6f, 1e-3);
    EXPECT_TRUE(frames.back().up);
    // The pointer started at the centre, x = 540, and ends at 324.
    EXPECT_NEAR(input().mousePosition().x, 540 - 216, 1e-3);
}

TEST_F(HeadlessBackendTest, FocusArrivesWithTheNextFrameAndReachabilityAtOnce) {
    backend.setFocus(false);
    EXPECT_TRUE(eng.focused());
    backend.runFrame();
    EXPECT_FALSE(eng.focused());
    backend.setReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(eng.device().reachability(), engine::Reachability::NotReachable);
}

TEST_F(HeadlessBackendTest, TheDeviceDateFollowsTheSimulatedClock) {
    using namespace std::chrono;
    const auto start = engine::Device::Clock::time_point(seconds(HeadlessBackend::kDefaultStartEpochSeconds));
    EXPECT_EQ(eng.device().now(), start);
    backend.runFrames(90);
    EXPECT_EQ(eng.device().now(), start + milliseconds(1500));
    backend.setStartDate(start + hours(24));
    // A new start date replaces only the base. The 1.5 s already simulated by the 90 frames are
    // still added to it.
    EXPECT_EQ(eng.device().now(), start + hours(24) + milliseconds(1500));
}
