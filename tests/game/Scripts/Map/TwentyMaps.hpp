#pragma once

#include <string>

#include "Scripts/DataAssets/MapSO.hpp"

// Four themes of five levels whose content paths name the map ("T1L1" ... "T4L5"), so an
// instance on show says which map it is.
inline void AddTwentyMaps(MapSO& maps) {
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
