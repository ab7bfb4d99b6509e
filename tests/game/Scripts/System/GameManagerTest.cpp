/*
 * Boots a cut-down scene on a headless engine and follows the game manager from loading through
 * level entry to play. SetUp only registers the scenes; a test calls Boot to build the managers
 * and then steps the frames itself, one by one or until loading is done. Results are read from the
 * trace records, the loading bar, the overlay and the manager's own counters. The managers are
 * found through static instances, so the accessors work only once a scene has created them.
 */
#include "Scripts/System/GameManager.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"

namespace {

// The boot scene's managers without its screens: the hub, the checker, the analytics core and the
// game manager with a loading panel and bar, loading an empty game scene.
class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game manager loads its game scene by build index 1, so this number must match even
        // though the scene is empty.
        eng.registerScene(1, "Game", [](engine::Engine&, engine::Scene&) {});
        eng.registerScene(0, "Boot", [this](engine::Engine& e, engine::Scene&) {
            e.createObject("EventManager").addComponent<EventManager>();
            e.createObject("CheckSystem").addComponent<CheckSystem>();
            e.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
            e.createObject("SDKManager").addComponent<OrvaneSDK::SDKManager>();
            engine::SceneObject& panel = e.createObject("loadingPanel");
            // Starts hidden, so that showing it at boot is a real change and leaves the panel
            // record the first test looks for.
            panel.setActive(false);
            bar = &e.createObject("loadingBar").addComponent<engine::Image>();
            overlay = &e.createObject("internetCheck");
            overlay->setActive(false);
            auto& gm = e.createObject("GameManager").addComponent<GameManager>();
            gm.loadingPanel = &panel;
            gm.loadingBar = bar;
            gm.internetCheck = overlay;
            // The value on the right is the fixture's own member, read when the scene is built. A
            // test that wants another duration has to set it before Boot.
            gm.timeLoading = timeLoading;
        });
    }
    void Boot() { eng.loadScene(0); }
    GameManager& gm() { return *GameManager::instance; }
    EventManager& hub() { return *EventManager::instance; }
    // The names of the records of one kind, in order.
    std::vector<std::string> names(std::string_view kind) const {
        std::vector<std::string> out;
        for (const auto& r : trace.records())
            if (r["kind"] == kind) out.push_back(r["name"].get<std::string>());
        return out;
    }
    void RunUntilLoaded() {
        // The limit keeps a loading that never ends from hanging the test.
        backend.runUntil([this] { return gm().IsLoadingDone(); }, 600);
    }

    // The order matters: the engine takes the folder's path, and the backend and the trace capture
    // refer to the engine, so they are built after it and destroyed before it.
    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    engine::Image* bar = nullptr;
    engine::SceneObject* overlay = nullptr;
    float timeLoading = 1.0f;
};

}  // namespace

TEST_F(GameManagerTest, LoadingEndsOnTheFrameOneSecondHasPassedThenEnablesInputAndEntersTheLevel) {
    Boot();
    EXPECT_EQ(gm().LevelCurrent, 1);
    EXPECT_EQ(trace.of("panel").front(), R"({"kind":"panel","name":"loadingPanel","active":true})");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    RunUntilLoaded();
    // Sixty frames of 1/60 s make up the one second of timeLoading. The scene is in well before
    // that, so here the time decides.
    EXPECT_EQ(eng.clock().frameCount(), 60u);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(trace.of("panel").back(), R"({"kind":"panel","name":"loadingPanel","active":false})");
    // The order is part of the check: input is enabled before the level is entered.
    EXPECT_EQ(names("event"), (std::vector<std::string>{"onInputEnable", "onEnterLevelEvent"}));
    ASSERT_NE(eng.sceneByBuildIndex(1), nullptr);
    EXPECT_EQ(eng.activeScene(), eng.sceneByBuildIndex(1)) << "the game scene is made the active one";
    backend.runFrames(60);
    EXPECT_EQ(names("event").size(), 2u) << "one entry";
}

TEST_F(GameManagerTest, EndLoadingBeforeTheSceneIsInShowsAFullBarAndEndsAtTheNextCheck) {
    Boot();
    // Ends the wait only. Loading is over when the wait has ended and the scene is in, so this
    // time the scene decides and the frame count equals kLoadFrames.
    gm().EndLoading();
    backend.runFrame();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(names("event").empty()) << "the scene takes a few frames to load";
    RunUntilLoaded();
    EXPECT_EQ(eng.clock().frameCount(), static_cast<std::uint64_t>(engine::Engine::kLoadFrames));
    EXPECT_EQ(names("event").back(), "onEnterLevelEvent");
}

TEST_F(GameManagerTest, AHeldLoadingFreezesTheBarUntilTheWaitIsEnded) {
    Boot();
    backend.runFrames(30);
    gm().isLoading = false;  // an app-open ad is up
    const float frozen = bar->fillAmount();
    // Two more seconds, well past the one second of loading, so a timer still running behind the
    // frozen bar would show up as an event.
    backend.runFrames(120);
    EXPECT_FLOAT_EQ(bar->fillAmount(), frozen);
    EXPECT_TRUE(names("event").empty());
    // Works although isLoading is still false: the held timer is skipped, and as the scene is
    // already in, one frame is enough.
    gm().EndLoading();
    backend.runFrame();
    EXPECT_EQ(names("event").back(), "onEnterLevelEvent");
}

TEST_F(GameManagerTest, PlayStartsOncePerLevelAndOnlyWhenTheStartReallyRan) {
    Boot();
    RunUntilLoaded();
    int begins = 0;
    hub().onBeginPlayEvent.Subscribe(&gm(), "count", [&] { ++begins; });
    backend.runFrame();  // the checker has looked at the network

    backend.setReachability(engine::Reachability::NotReachable);
    // The checker looks at the network once a frame, so each change of reachability needs a frame
    // before BeginToPlay can see it.
    backend.runFrame();
    gm().BeginToPlay();
    EXPECT_EQ(begins, 0);
    EXPECT_FALSE(gm().IsGameBegin()) << "an offline start must not latch, or the level could never start";

    backend.setReachability(engine::Reachability::ViaLocalNetwork);
    backend.runFrame();
    gm().BeginToPlay();
    // The first call set the latch, so this one raises no event and the count stays at 1.
    gm().BeginToPlay();
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(gm().IsGameBegin());

    hub().ContinueEvent();
    gm().BeginToPlay();
    EXPECT_EQ(begins, 2) << "a continue starts play again";
    hub().EnterLevelEvent();
    gm().BeginToPlay();
    EXPECT_EQ(begins, 3) << "so does a new level entry";
}

TEST_F(GameManagerTest, CountersFollowTheLevelEvents) {
    Boot();
    RunUntilLoaded();
    gm().MoneyRecevieInLevel = 150;
    // Raises the level by one but leaves the money alone, so the sum earned can still be read
    // between two levels.
    hub().NextLevelEvent();
    EXPECT_EQ(gm().LevelCurrent, 2);
    EXPECT_EQ(gm().MoneyRecevieInLevel, 150);
    backend.runFrame();
    gm().BeginToPlay();
    EXPECT_EQ(gm().MoneyRecevieInLevel, 0) << "cleared at the start of play";
}

TEST_F(GameManagerTest, TheNextLevelStaysWithinTheLevelRangeWhateverTheSaveHeld) {
    Boot();
    RunUntilLoaded();
    constexpr std::int32_t kMax = SaveLimits::kMaxLevel;
    // Each pair is the level before and after the event. The largest integer must be limited
    // before one is added, or the sum would overflow; zero and the smallest integer come out as 1,
    // the lowest level.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {1, 2},
        {kMax - 1, kMax},
        {kMax, kMax},
        {std::numeric_limits<std::int32_t>::max(), kMax},
        {std::numeric_limits<std::int32_t>::min(), 1},
        {0, 1}};
    for (const auto& [before, after] : cases) {
        gm().LevelCurrent = before;
        hub().NextLevelEvent();
        EXPECT_EQ(gm().LevelCurrent, after) << before;
    }
}

TEST_F(GameManagerTest, AGameSceneThatCannotBeLoadedLeavesTheLoadingScreenUpWithAnError) {
    // The fixture's own engine is never booted here, so the static instances are free for the
    // managers of this one. It has no scene with index 1, and its manager gets neither a bar nor
    // an overlay.
    engine::Engine bare{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend bareBackend{bare};
    bare.registerScene(0, "Boot", [](engine::Engine& e, engine::Scene&) {
        e.createObject("EventManager").addComponent<EventManager>();
        engine::SceneObject& panel = e.createObject("loadingPanel");
        auto& gm = e.createObject("GameManager").addComponent<GameManager>();
        gm.loadingPanel = &panel;
    });
    bare.loadScene(0);
    bareBackend.runFrames(120);
    EXPECT_TRUE(log.contains("GameManager: the scene with build index 1 cannot be loaded"));
    EXPECT_FALSE(gm().IsLoadingDone());
    EXPECT_TRUE(gm().loadingPanel->activeSelf());
    // Lets go of the manager while its engine still exists, as bare is destroyed when this test
    // ends.
    GameManager::instance.reset();
}

TEST_F(GameManagerTest, LevelStringsHaveAtLeastThreeDigits) {
    // Short numbers are padded with zeros, 7 to "007", and longer ones are never cut, so 1000
    // keeps its four digits. The method is static and needs no Boot.
    const std::vector<std::pair<int, std::string>> cases{{0, "000"},   {7, "007"},    {9, "009"},
                                                         {10, "010"},  {42, "042"},   {99, "099"},
                                                         {100, "100"}, {1000, "1000"}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(GameManager::GetLevelString(level), text) << level;
}

TEST_F(GameManagerTest, EveryEntryReportsAStartAndWinsOfLevelsThreeToTenAnAttribution) {
    Boot();
    RunUntilLoaded();
    backend.runFrames(2);  // analytics answers on a later frame
    // Levels 3 and 10 are the ends of the range that reports an attribution; 2 and 11 lie just
    // outside it.
    for (int level : {2, 3, 10, 11}) {
        gm().LevelCurrent = level;
        hub().WinEvent();
    }
    hub().EnterLevelEvent();  // a replay of the level reports its start again
    std::vector<std::string> attribution, analytics;
    for (const auto& r : trace.records()) {
        if (r["kind"] == "attribution") attribution.push_back(r["name"].get<std::string>());
        if (r["kind"] == "analytics") analytics.push_back(r["name"].get<std::string>());
    }
    // Attribution names carry the plain number, analytics names the padded one. The first start
    // comes from the entry at the end of loading, the last from the replay, when LevelCurrent is
    // still 11.
    EXPECT_EQ(attribution, (std::vector<std::string>{"af_completed_level_3", "af_completed_level_10"}));
    EXPECT_EQ(analytics, (std::vector<std::string>{"start_level_001", "win_level_002", "win_level_003",
                                                   "win_level_010", "win_level_011", "start_level_011"}));
    EXPECT_TRUE(log.contains("====> Orvane SDK: af_sendEvent af_completed_level_3"));
}

TEST_F(GameManagerTest, RegainingFocusShowsTheOverlayOnlyWhileOffline) {
    Boot();
    backend.setFocus(true);  // a window gains focus as it opens, before the network was looked at
    backend.runFrame();
    // The network state is not known yet at this point, and unknown must not be taken for offline.
    EXPECT_FALSE(overlay->activeSelf());
    RunUntilLoaded();
    backend.setReachability(engine::Reachability::NotReachable);
    backend.runFrame();
    backend.setFocus(false);
    backend.runFrame();
    EXPECT_FALSE(overlay->activeSelf()) << "losing focus does nothing";
    backend.setFocus(true);
    backend.runFrame();
    EXPECT_TRUE(overlay->activeSelf());
    backend.setReachability(engine::Reachability::ViaLocalNetwork);
    backend.runFrame();
    backend.setFocus(false);
    backend.runFrame();
    backend.setFocus(true);
    // Regaining focus online also closes an overlay left open from the last return.
    backend.runFrame();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(trace.of("panel").back(), R"({"kind":"panel","name":"internetCheck","active":false})");
}

// A full-screen ad takes the focus while it shows; the return from it is no return to the app.
TEST_F(GameManagerTest, TheReturnFromAFullScreenAdShowsNoOverlayOffline) {
    Boot();
    // Created in this test only, so elsewhere the game manager has to get by without a mediation
    // manager.
    auto& mediation = eng.createObject("MediationManager").addComponent<OrvaneSDK::MediationManager>();
    RunUntilLoaded();
    backend.setReachability(engine::Reachability::NotReachable);
    backend.runFrame();
    mediation.ToggleIsShowingAds(true);
    backend.setFocus(false);
    backend.runFrame();
    // The flag is already down when the focus returns, so asking at that moment whether an ad is
    // showing would be too late. The manager must have noted the ad before.
    mediation.ToggleIsShowingAds(false);  // the ad closes, then gives the focus back
    backend.setFocus(true);
    backend.runFrame();
    EXPECT_FALSE(overlay->activeSelf());
    // The noted ad excuses a single return. This second loss of focus happens without one, so the
    // overlay comes up.
    backend.setFocus(false);
    backend.runFrame();
    backend.setFocus(true);
    backend.runFrame();
    EXPECT_TRUE(overlay->activeSelf()) << "the next return is one to the app";
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItself) {
    Boot();
    GameManager* first = &gm();
    engine::SceneObject& extra = eng.createObject("GameManager 2");
    extra.addComponent<GameManager>();
    backend.runFrame();
    EXPECT_EQ(GameManager::instance.get(), first);
    // The whole object is gone, not just its component, so extra must not be used after the frame.
    EXPECT_EQ(eng.findByName("GameManager 2"), nullptr);
}
