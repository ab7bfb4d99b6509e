/*
 * Tests how FirebaseManager becomes ready and what it does with events before and after that. The
 * first frame starts the analytics check and a later frame brings the answer, which the sandbox
 * can delay, refuse or withhold. Readiness is kept for each engine; it opens the way for queued
 * events and starts the count of the usage-time events. The fixture gives every test its own
 * engine and folder, and the tests compare the traced events as text.
 */
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/Services.hpp"

using OrvaneSDK::FirebaseManager;
using OrvaneSDK::SDKManager;
using Kind = engine::SandboxAnalytics::Outcome::Kind;

namespace {

class FirebaseManagerTest : public ::testing::Test {
  protected:
    // Creates the component on first use, so a test queues outcomes and adds subscribers before
    // calling this.
    FirebaseManager& manager() { return *OrvaneSDK::OV_Singleton<FirebaseManager>::Instance(eng); }
    engine::SandboxAnalytics& sandbox() {
        return dynamic_cast<engine::SandboxAnalytics&>(eng.services().analytics());
    }
    bool ready() { return FirebaseManager::IsReady(eng); }
    // The analytics events sent so far, as "name {params}".
    std::vector<std::string> events() const { return trace.analyticsEvents(); }

    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
};

}  // namespace

TEST_F(FirebaseManagerTest, StartsTheCheckBeforeItsFirstFrameAndIsReadyWhenAnalyticsIsAvailable) {
    int raised = 0;
    // Added before the manager exists, and the check inside the handler shows that a subscriber
    // may already rely on IsReady.
    FirebaseManager::onFirebaseInitSuccess(eng).add([&] {
        ++raised;
        EXPECT_TRUE(ready()) << "raised after initialisation";
    });
    manager();
    EXPECT_TRUE(trace.records().empty()) << "nothing before the first frame";
    backend.runFrame();
    EXPECT_TRUE(log.contains("====> Orvane SDK: Remote Config setup success"));
    // The whole service trace is compared, so this also shows that no remote config fetch begins
    // before analytics is ready.
    EXPECT_EQ(trace.of("service"),
              (std::vector<std::string>{R"({"kind":"service","name":"analytics","what":"started"})"}));
    EXPECT_FALSE(ready());
    // The key table can be read from the first frame on, one frame before readiness.
    EXPECT_NE(manager().GetRemoteConfigData("show_mrec"), nullptr);

    backend.runFrame();
    EXPECT_TRUE(ready());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sandbox().sessionTimeout(), std::chrono::minutes(30));
    backend.runFrames(10);
    EXPECT_EQ(raised, 1) << "once";
}

TEST_F(FirebaseManagerTest, LevelEventsCarryTheThreeDigitLevel) {
    manager();
    backend.runFrames(2);
    ASSERT_TRUE(ready());
    // Drops the start-up messages, so that the first and last lines checked below belong to the
    // level events.
    log.clear();
    // Three digits are a minimum width: 9 becomes "009", and 1000 keeps its four digits.
    const std::vector<std::pair<int, std::string>> levels = {{0, "000"},   {1, "001"},    {9, "009"},
                                                             {10, "010"},  {42, "042"},   {99, "099"},
                                                             {100, "100"}, {1000, "1000"}};
    std::vector<std::string> want;
    for (const auto& [level, text] : levels) {
        manager().FirebaseStartLevelEvent(level);
        manager().FirebaseWinLevelEvent(level);
        want.push_back("start_level_" + text + R"( {"event":0})");
        want.push_back("win_level_" + text + R"( {"event":0})");
    }
    EXPECT_EQ(events(), want);
    EXPECT_EQ(log.lines().front().text, "-------------start_level_000---Start Level---0");
    EXPECT_EQ(log.lines().back().text, "-------------win_level_1000---Win Level---0");
}

TEST_F(FirebaseManagerTest, BeforeReadyLevelEventsAreLostAndPlainOnesWaitTheirTurn) {
    manager();
    SDKManager::AddTrackingEvent(eng, "first_open");
    manager().FirebaseStartLevelEvent(1);
    // An event with a parameter is lost before readiness just like a level event, while events
    // with just a name are queued. Of the two "custom" events, the later one alone is expected
    // below.
    manager().LogEvent("custom", "mode", "posing");
    manager().LogEvent("tutorial_done");
    EXPECT_TRUE(events().empty());
    backend.runFrames(2);
    ASSERT_TRUE(ready());
    manager().LogEvent("after_ready");
    manager().LogEvent("custom", "mode", "walking");
    // Queued events keep their order and come ahead of those logged after readiness.
    EXPECT_EQ(events(), (std::vector<std::string>{"first_open {}", "tutorial_done {}", "after_ready {}",
                                                  R"(custom {"mode":"walking"})"}));
    EXPECT_TRUE(log.contains("-------------first_open"));
}

TEST_F(FirebaseManagerTest, UnavailableAnalyticsWarnsOnceAndNeverBecomesReady) {
    sandbox().queueOutcome({Kind::Unavailable});
    int raised = 0;
    FirebaseManager::onFirebaseInitSuccess(eng).add([&] { ++raised; });
    manager();
    SDKManager::AddTrackingEvent(eng, "first_open");
    backend.runFrame();
    // The first frame starts the check and the second brings the answer, so clearing between them
    // leaves the warning as the one line to find.
    log.clear();
    backend.runFrame();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "====> Orvane SDK: Could not resolve all analytics dependencies: Unavailable");
    // Game-clock seconds well past the last usage-time event.
    eng.clock().setTimeScale(100);
    // 1200 frames are 20 s, at scale 100 some 2000 game seconds, past the last usage-time mark of
    // 1800.
    backend.runFrames(1200);
    EXPECT_FALSE(ready());
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(events().empty()) << "queued events stay queued, no usage-time events";
    // The session timeout is set on success, so here it has no value.
    EXPECT_FALSE(sandbox().sessionTimeout());
}

TEST_F(FirebaseManagerTest, ALateAnswerMakesItReadyThenAndNeverLeavesItWaiting) {
    sandbox().queueOutcome({Kind::Late, 3});
    manager();
    // 180 frames are 3 s, but the check starts within the first of them, so the answer falls in
    // frame 181.
    backend.runFrames(180);
    EXPECT_FALSE(ready());
    backend.runFrame();
    EXPECT_TRUE(ready());

    testing_support::TempFolder otherTmp("other");
    engine::Engine other{engine::EngineOptions{otherTmp.path()}};
    dynamic_cast<engine::SandboxAnalytics&>(other.services().analytics()).queueOutcome({Kind::Never});
    OrvaneSDK::OV_Singleton<FirebaseManager>::Instance(other);
    // Ten seconds of frames without an answer leave this engine running and not ready. It has its
    // own folder and backend, so nothing passes between the two worlds.
    engine::HeadlessBackend(other).runFrames(600);
    EXPECT_FALSE(FirebaseManager::IsReady(other));
    EXPECT_TRUE(ready()) << "worlds do not share readiness";
}

TEST_F(FirebaseManagerTest, UsageTimeEventsFollowTheGameClockAndHoldWhileItStops) {
    manager();
    backend.runFrames(2);
    ASSERT_TRUE(ready());
    // Taken right after readiness, since the usage-time marks count from there.
    const double start = eng.clock().time();
    eng.clock().setTimeScale(0);
    for (int i = 0; i < 600; ++i)
        eng.frame(1.0 / 3);  // 200 s of real time
    EXPECT_TRUE(events().empty()) << "a stopped game clock holds them";

    // One game-clock second a frame from here.
    eng.clock().setTimeScale(60);
    std::vector<std::pair<std::string, long>> sent;
    std::size_t seen = 0;
    while (eng.clock().time() - start < 1900) {
        eng.frame(1.0 / 60);
        // events() returns the full list on each call. The index seen survives between frames, so
        // each event is paired with the game time of the frame in which it first appeared.
        for (const auto& e = events(); seen < e.size(); ++seen)
            sent.emplace_back(e[seen], std::lround(eng.clock().time() - start));
    }
    // The marks are total game seconds since readiness, not gaps between events: the second event
    // comes at 300, not at 120 plus 300. Rounding absorbs the small error of adding up frame
    // times.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, long>>{{"session_2m {}", 120},
                                                               {"session_5m {}", 300},
                                                               {"session_10m {}", 600},
                                                               {"session_15m {}", 900},
                                                               {"session_20m {}", 1200},
                                                               {"session_30m {}", 1800}}));
}

TEST_F(FirebaseManagerTest, AnAnswerAfterTheManagerIsGoneReachesNobody) {
    sandbox().queueOutcome({Kind::Late, 1});
    FirebaseManager& m = manager();
    // One frame lets the check start, so the answer is already on its way when the manager is
    // destroyed.
    backend.runFrame();
    eng.destroy(m.object());
    backend.runFrames(120);
    // Asked through the engine, since the component behind m is gone.
    EXPECT_FALSE(ready());
    // The service did answer within the two seconds, so the missing readiness is due to the
    // destroyed manager and not to a lost answer.
    EXPECT_EQ(trace.of("service").back(), R"({"kind":"service","name":"analytics","what":"ready"})");
}
