#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/LevelMap.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"
#include "Scripts/DataAssets/ThemeMapData.hpp"
#include "engine/io/JsonRecord.hpp"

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
