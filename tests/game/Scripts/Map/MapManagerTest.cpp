#include "Scripts/Map/MapManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/GameManager.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "game/Scripts/Map/TwentyMaps.hpp"

namespace {

// A map asset of four themes of five levels whose templates are empty objects named after their
// content paths, so the shown instances say which map is on show.
class MapManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { AddTwentyMaps(maps); }
    MapManager& Start(ThemeMap theme, LevelMap level) {
        maps.currentTheme = theme;
        maps.currentLevel = level;
        hub = &eng.createObject("EventManager").addComponent<EventManager>();
        eng.createObject("CheckSystem").addComponent<CheckSystem>().isConnectInternet = true;
        eng.createObject("PoolManager").addComponent<PoolManager>();
        auto& manager = eng.createObject("MapManager").addComponent<MapManager>();
        manager.mapSO = &maps;
        auto named = [this](const std::string& path) {
            return engine::Template{path, [this, path](engine::SceneObject&) { ++built[path]; }};
        };
        manager.sceneryTemplate = named;
        manager.trackTemplate = named;
        backend.runFrame();
        return manager;
    }
    // Names of the instances of a pool that are switched on.
    std::vector<std::string> Shown(std::string_view key) {
        std::vector<std::string> out;
        for (const ObjectInstance& i : PoolManager::instance->poolDictionary.find(key)->second.items)
            if (i.GetSceneObject()->activeSelf()) out.push_back(i.GetSceneObject()->name());
        return out;
    }

    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    // The map on show as the asset says, named like the templates ("T2L3").
    std::string MapName() const {
        return "T" + std::to_string(static_cast<int>(maps.currentTheme) + 1) + "L" +
               std::to_string(static_cast<int>(maps.currentLevel) + 1);
    }
    std::vector<std::string> Moving() const {
        std::vector<std::string> out;
        for (const std::string& r : trace.of("track"))
            out.push_back(r == R"({"kind":"track","moving":true})" ? "moving" : "still");
        return out;
    }

    MapSO maps;
    std::map<std::string, int> built;
    testing_support::TraceCapture trace{eng.trace()};
    EventManager* hub = nullptr;
};

}  // namespace

TEST_F(MapManagerTest, StartUpBuildsEveryMapOnceAndShowsOnlyTheSavedOne) {
    MapManager& manager = Start(ThemeMap::Theme_02, LevelMap::Level_03);
    EXPECT_EQ(built.size(), 24u);
    for (const auto& [path, times] : built)
        EXPECT_EQ(times, 1) << path;
    EXPECT_EQ(Shown(MapManager::levelKey), std::vector<std::string>{"T2L3"});
    EXPECT_EQ(Shown(MapManager::themeKey), std::vector<std::string>{"T2"});
    EXPECT_EQ(manager._currentLevelObject->name(), "T2L3");
    EXPECT_EQ(manager._currentThemeObject->name(), "T2");
    // Eight track hand-outs and two scenery ones leave the next map and theme at the front.
    EXPECT_EQ(PoolManager::instance->ReuseObject(MapManager::levelKey)->name(), "T2L4");
    EXPECT_EQ(PoolManager::instance->ReuseObject(MapManager::themeKey)->name(), "T3");
}

TEST_F(MapManagerTest, TheFirstMapTakesOneHandOutOfEachPool) {
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_01);
    EXPECT_EQ(Shown(MapManager::levelKey), std::vector<std::string>{"T1L1"});
    EXPECT_EQ(Shown(MapManager::themeKey), std::vector<std::string>{"T1"});
    EXPECT_EQ(manager._currentLevelObject->name(), "T1L1");
    EXPECT_EQ(PoolManager::instance->ReuseObject(MapManager::levelKey)->name(), "T1L2");
}

TEST_F(MapManagerTest, TheLastMapOfTheLastTheme) {
    Start(ThemeMap::Theme_04, LevelMap::Level_05);
    EXPECT_EQ(Shown(MapManager::levelKey), std::vector<std::string>{"T4L5"});
    EXPECT_EQ(Shown(MapManager::themeKey), std::vector<std::string>{"T4"});
}

// The maps come in order; the scenery changes with the theme only.
TEST_F(MapManagerTest, TheNextMapFollowsInOrderAndTheSceneryChangesWithTheTheme) {
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_05);
    const char* expected[][2] = {{"T2L1", "T2"}, {"T2L2", "T2"}, {"T2L3", "T2"}, {"T2L4", "T2"}};
    for (const auto& [track, scenery] : expected) {
        hub->NextLevelEvent();
        EXPECT_EQ(MapName(), track);
        EXPECT_EQ(Shown(MapManager::levelKey), std::vector<std::string>{track});
        EXPECT_EQ(Shown(MapManager::themeKey), std::vector<std::string>{scenery});
        EXPECT_EQ(manager._currentLevelObject->name(), track);
    }
}

// After the last map a seeded random map that is neither a theme's last level nor the first map,
// with its own scenery (Theme_04's staying on show), then on in order from there, jumping again at
// every end. The pools stay in step all along.
TEST_F(MapManagerTest, AfterTheLastMapASeededRandomMapThenOnInOrder) {
    MapManager& manager = Start(ThemeMap::Theme_04, LevelMap::Level_05);
    eng.random().setSeed(20240101);
    int jumps = 0, intoLastTheme = 0;
    for (int step = 0; step < 200; ++step) {
        const bool atEnd = maps.currentTheme == ThemeMap::Theme_04 && maps.currentLevel == LevelMap::Level_05;
        ThemeMap theme = maps.currentTheme;
        LevelMap level = maps.currentLevel;
        if (atEnd) {
            engine::Random replay = eng.random();
            do {
                theme = MapSO::GetRandomTheme(replay);
                level = maps.GetRandomLevel(replay);
            } while (theme == ThemeMap::Theme_01 && level == LevelMap::Level_01);
        } else if (level == LevelMap::Level_05) {
            theme = static_cast<ThemeMap>(static_cast<int>(theme) + 1);
            level = LevelMap::Level_01;
        } else {
            level = static_cast<LevelMap>(static_cast<int>(level) + 1);
        }
        hub->NextLevelEvent();
        SCOPED_TRACE("step " + std::to_string(step) + " to " + MapName());
        ASSERT_EQ(maps.currentTheme, theme);
        ASSERT_EQ(maps.currentLevel, level);
        if (atEnd) {
            ++jumps;
            EXPECT_NE(level, LevelMap::Level_05);
            if (theme == ThemeMap::Theme_04) ++intoLastTheme;
        }
        ASSERT_EQ(Shown(MapManager::levelKey), std::vector<std::string>{MapName()});
        ASSERT_EQ(Shown(MapManager::themeKey),
                  std::vector<std::string>{"T" + std::to_string(static_cast<int>(theme) + 1)});
        ASSERT_EQ(manager._currentLevelObject->name(), MapName());
    }
    EXPECT_GE(jumps, 10);
    EXPECT_GE(intoLastTheme, 1) << "no jump landed in the last theme; pick another seed";
}

TEST_F(MapManagerTest, TheLevelRewardIs120PosingAnd150Walking) {
    Start(ThemeMap::Theme_01, LevelMap::Level_01);
    EXPECT_EQ(hub->ReceiveMoneyLevel(PlayerState::PoseState), 120);
    EXPECT_EQ(hub->ReceiveMoneyLevel(PlayerState::WalkState), 150);
}

TEST_F(MapManagerTest, PlayMovesTheTrackUntilAWinOrALossAndEveryChangeIsRecorded) {
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_01);
    EXPECT_FALSE(manager.canMove);
    ASSERT_TRUE(hub->BeginPlayEvent());
    EXPECT_TRUE(manager.canMove);
    EXPECT_EQ(eng.prefs().getInt("start_game"), 1);
    hub->WinEvent();
    EXPECT_FALSE(manager.canMove);
    hub->BeginPlayEvent();
    hub->LoseEvent();
    hub->LoseEvent();
    hub->BeginPlayEvent();
    hub->ResetEvent();
    EXPECT_EQ(Moving(), (std::vector<std::string>{"moving", "still", "moving", "still", "moving", "still"}));
}

// A pause stops the track and the resume brings back only what was moving: never a track that
// play had not started, or that a win, a loss or the lesson had stopped.
TEST_F(MapManagerTest, AResumeRestoresOnlyWhatWasMoving) {
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_01);
    // The settings overlay opened and closed before play.
    hub->PauseGameEvent();
    hub->ResumeGameEvent();
    EXPECT_FALSE(manager.canMove);
    EXPECT_TRUE(Moving().empty());

    hub->BeginPlayEvent();
    hub->PauseGameEvent();
    EXPECT_FALSE(manager.canMove);
    hub->ResumeGameEvent();
    EXPECT_TRUE(manager.canMove);

    using Stop = std::function<void()>;
    const std::pair<const char*, Stop> stops[] = {
        {"win", [&] { hub->WinEvent(); }},
        {"loss", [&] { hub->LoseEvent(); }},
        {"lesson", [&] { manager.SetObjectMoveable(false); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        hub->BeginPlayEvent();
        hub->PauseGameEvent();
        stop();  // while paused
        hub->ResumeGameEvent();
        EXPECT_FALSE(manager.canMove);
        hub->BeginPlayEvent();
        stop();  // then paused
        hub->PauseGameEvent();
        hub->ResumeGameEvent();
        EXPECT_FALSE(manager.canMove);
    }
    // Play started while a pause holds waits for its release.
    hub->PauseGameEvent();
    hub->BeginPlayEvent();
    EXPECT_FALSE(manager.canMove);
    hub->ResumeGameEvent();
    EXPECT_TRUE(manager.canMove);
}

// Each source holds its own pause: closing the settings overlay does not release the no-internet
// dialog's pause or the app's absence, however often its resume is raised.
TEST_F(MapManagerTest, EachPauseSourceHoldsItsOwnPause) {
    eng.registerScene(1, "Game", [](engine::Engine&, engine::Scene&) {});
    engine::SceneObject& dialog = eng.createObject("internetCheck");
    dialog.setActive(false);
    eng.createObject("GameManager").addComponent<GameManager>().internetCheck = &dialog;
    engine::SceneObject& settings = eng.createObject(std::string(MapManager::kSettingPanelName));
    settings.setActive(false);
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_01);
    using Source = MapManager::PauseSource;
    hub->BeginPlayEvent();

    dialog.setActive(true);  // the dialog raises its pause once shown
    hub->PauseGameEvent();
    settings.setActive(true);
    hub->PauseGameEvent();
    EXPECT_TRUE(manager.IsPauseHeld(Source::NoInternet));
    EXPECT_TRUE(manager.IsPauseHeld(Source::Settings));
    EXPECT_FALSE(manager.IsPauseHeld(Source::Other));
    settings.setActive(false);  // and its resume once hidden; its close button resumes again
    hub->ResumeGameEvent();
    hub->ResumeGameEvent();
    EXPECT_FALSE(manager.IsPauseHeld(Source::Settings));
    EXPECT_FALSE(manager.canMove);

    backend.setFocus(false);
    backend.runFrame();
    EXPECT_TRUE(manager.IsPauseHeld(Source::Focus));
    dialog.setActive(false);
    hub->ResumeGameEvent();
    EXPECT_FALSE(manager.canMove) << "the app is still out of focus";
    backend.setFocus(true);
    backend.runFrame();
    EXPECT_TRUE(manager.canMove);
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_EQ(Moving(), (std::vector<std::string>{"moving", "still", "moving"}));
}

// Back to where the track stood when the last passed section's marker, 1 beyond its wall, reached
// the character: 10 x passes + 1 back along the track's forward axis.
TEST_F(MapManagerTest, AContinuePutsTheTrackBackToTheLastPassedObstacle) {
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_01);
    engine::SceneObject& track = *manager._currentLevelObject;
    for (int passes : {0, 3}) {
        hub->EnterLevelEvent();
        hub->BeginPlayEvent();
        track.transform().setPosition({0.0f, 0.0f, 35.0f});
        for (int i = 0; i < passes; ++i)
            hub->ObstacleEvent();
        hub->LoseEvent();
        hub->ContinueEvent();
        const float back = 10.0f * static_cast<float>(passes) + 1.0f;
        EXPECT_EQ(track.transform().position(), -back * track.transform().forward()) << passes;
        EXPECT_EQ(track.transform().position().z, back) << passes;
        EXPECT_FALSE(manager.canMove);
    }
}

TEST_F(MapManagerTest, ACollectedCoinBurstsJustInFrontOfItForASecondAndAHalf) {
    engine::Template burst{"CoinBurst", [](engine::SceneObject& root) {
                               engine::ParticleEffect::Settings s;
                               s.looping = false;
                               s.burstCount = 10;
                               root.addComponent<engine::ParticleEffect>(s);
                           }};
    engine::SceneObject& coin = eng.createObject("Coin");
    coin.transform().setPosition({0.4f, 0.8f, -3.0f});
    MapManager& manager = Start(ThemeMap::Theme_01, LevelMap::Level_01);
    manager.moneyVFX = burst;
    hub->CollectMoneyEvent(coin.transform());
    engine::Handle<engine::SceneObject> shown = eng.findByName("CoinBurst");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->transform().position(), glm::vec3(0.4f, 0.8f, -2.5f));
    EXPECT_TRUE(shown->getComponent<engine::ParticleEffect>()->isPlaying());
    backend.runFrames(engine::HeadlessBackend::framesIn(1.45));
    EXPECT_TRUE(shown->activeSelf());
    backend.runFrames(engine::HeadlessBackend::framesIn(0.1));
    ASSERT_TRUE(shown) << "kept for the next coin";
    EXPECT_FALSE(shown->activeSelf());

    // The next coin replays the same burst where it is, and a coin collected while it shows gets
    // one of its own.
    coin.transform().setPosition({-0.4f, 0.8f, -6.0f});
    hub->CollectMoneyEvent(coin.transform());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->transform().position(), glm::vec3(-0.4f, 0.8f, -5.5f));
    EXPECT_TRUE(shown->getComponent<engine::ParticleEffect>()->isPlaying());
    hub->CollectMoneyEvent(coin.transform());
    std::size_t showing = 0;
    for (engine::ParticleEffect* effect : eng.findAll<engine::ParticleEffect>())
        showing += effect->object().name() == "CoinBurst" && effect->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(showing, 2u);
}
