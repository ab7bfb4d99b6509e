#include "Scripts/Map/MapManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

// A map asset of four themes of five levels whose templates are empty objects named after their
// content paths, so the shown instances say which map is on show.
class MapManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int t = 0; t < 4; ++t) {
            ThemeMapData theme;
            theme.theme = static_cast<ThemeMap>(t);
            theme.themeObj = "T" + std::to_string(t + 1);
            for (int l = 0; l < 5; ++l) {
                MapData level;
                level.level = static_cast<LevelMap>(l);
                level.data = theme.themeObj + "L" + std::to_string(l + 1);
                theme.listMap.push_back(level);
            }
            maps.allMap.push_back(theme);
        }
    }
    MapManager& Start(ThemeMap theme, LevelMap level) {
        maps.currentTheme = theme;
        maps.currentLevel = level;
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
    MapSO maps;
    std::map<std::string, int> built;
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
