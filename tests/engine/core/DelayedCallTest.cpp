/*
 * Drives delayed and repeating calls by stepping an engine with fixed frame times, so no test
 * waits on a real clock. A component offers named callbacks when it is created, and the tests
 * schedule, cancel or misname them and then read its record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Panel : engine::Component {
    std::vector<std::string> calls;
    void onCreate() override {
        // Storing the frame number lets a test check when the call ran, not just that it did.
        offer("Close", [this] { calls.push_back("Close@" + std::to_string(engine().clock().frameCount())); });
        offer("Blink", [this] { calls.push_back("Blink"); });
    }
};
}  // namespace

TEST(DelayedCall, RunsByNameOnTheGameClockAndCanBeCancelled) {
    engine::Engine e;
    auto& p = e.createObject("p").addComponent<Panel>();
    p.callLater("Close", 0.5f);
    EXPECT_TRUE(p.isCallPending("Close"));
    e.clock().setTimeScale(0);
    for (int i = 0; i < 60; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(p.calls.empty()) << "a frozen game clock holds delayed calls";
    e.clock().setTimeScale(1);
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    // Frames count on while time is frozen: 60 frozen frames plus 30 running ones, 30 / 60 = 0.5
    // s, make 90.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"Close@90"}));
    EXPECT_FALSE(p.isCallPending());

    p.callLater("Close", 0.1f);
    p.cancelCall("Close");
    for (int i = 0; i < 20; ++i)
        e.frame(kFrame);
    EXPECT_EQ(p.calls.size(), 1u);
}

TEST(DelayedCall, RepeatingCallsAndDestructionCancelling) {
    engine::Engine e;
    auto& p = e.createObject("p").addComponent<Panel>();
    p.callRepeating("Blink", 0.0f, 0.25f);
    for (int i = 0; i < 60; ++i)
        e.frame(kFrame);
    EXPECT_EQ(p.calls.size(), 5u);  // at 0, 0.25, 0.5, 0.75 and 1 s after the call
    p.cancelAllCalls();
    // Left pending on purpose: the component is destroyed before the second is up.
    p.callLater("Blink", 1.0f);
    e.destroy(p.object());
    e.frame(kFrame);
    for (int i = 0; i < 120; ++i)
        e.frame(kFrame);  // would crash or run on a dead component
    SUCCEED();
}

TEST(DelayedCall, UnknownNameIsLoggedOnce) {
    engine::LogCapture capture;
    engine::Engine e;
    auto& p = e.createObject("p").addComponent<Panel>();
    p.callRepeating("Missing", 0.0f, 0.1f);
    // Half a second at 0.1 s intervals covers several attempts, yet one error is expected.
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.contains("Missing"));
}
