#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/LevelMap.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"
#include "Scripts/DataAssets/ThemeMapData.hpp"
#include "engine/io/JsonRecord.hpp"

namespace engine {
class Random;
}

// The map progression: four themes of five levels, in enumeration order, and where the player
// stands in them. Two assets of this kind ship, "MapSO" and "MapSO_New".
struct MapSO {
    static constexpr int kLevelsPerTheme = 5;
    static constexpr int kMapCount = 20;

    ThemeMap currentTheme = ThemeMap::Theme_01;
    LevelMap currentLevel = LevelMap::Level_01;
    // Scratch of the theme distance between two maps; never authored or saved.
    std::int32_t _numTheme = 0;
    std::vector<ThemeMapData> allMap;

    static std::array<ThemeMap, 4> GetEnumThemeMaps();
    static std::array<LevelMap, kLevelsPerTheme> GetEnumLevelMaps();
    // Cyclic steps. The level step leaves the theme alone: leaving a theme's last level is the caller's.
    void SetNextTheme();
    void SetNextLevel();
    // Themes before the current one: 0..3 (4 for a number outside the themes).
    std::int32_t GetNumberOfThemeHavePass() const;
    // The current map index, 0..19.
    std::int32_t GetNumberOfLevelHavePass() const;
    // The map index of (theme, level); 20 when the pair is no map.
    static std::int32_t GetNumberMapPassFromStartTo(ThemeMap theme, LevelMap level);
    // Forward distance in maps, wrapping after the last; leaves the forward theme distance for
    // GetNumberBetweenTwoTheme.
    std::int32_t GetNumberBetweenTwoLevel(ThemeMap fromTheme, LevelMap fromLevel, ThemeMap toTheme,
                                          LevelMap toLevel);
    std::int32_t GetNumberBetweenTwoTheme() const;
    // Draws from the engine's seeded generator, so a seed replays them.
    static ThemeMap GetRandomTheme(engine::Random& random);
    // Never currentLevel: a draw of it gives the level after, which thus comes twice as often.
    LevelMap GetRandomLevel(engine::Random& random) const;
    // The animation of the current map; Pose_01 when the catalogue lacks it.
    AnimationName GetAnimationOfMap() const;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("currentTheme", &MapSO::currentTheme),
                          engine::jsonField("currentLevel", &MapSO::currentLevel),
                          engine::jsonField("allMap", &MapSO::allMap)};
    }
};

// Theme number x 5 + level number: 0 for (Theme_01, Level_01) ... 19 for (Theme_04, Level_05).
constexpr int MapIndex(ThemeMap theme, LevelMap level) {
    return static_cast<int>(theme) * MapSO::kLevelsPerTheme + static_cast<int>(level);
}
