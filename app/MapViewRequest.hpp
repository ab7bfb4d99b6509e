#pragma once

#include <optional>
#include <string>

#include "Scripts/DataAssets/LevelMap.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"

namespace glasswalk {

// Which map the viewer shows (glasswalk --view-map THEME LEVEL [--asset A] [--value V]).
struct MapViewRequest {
    ThemeMap theme = ThemeMap::Theme_01;
    LevelMap level = LevelMap::Level_01;
    // "MapSO" or "MapSO_New"; the command line admits nothing else, so it never names another file.
    std::string asset = "MapSO";
    // Drag value 0..1; none: the level's start point.
    std::optional<float> value;
};

}  // namespace glasswalk
