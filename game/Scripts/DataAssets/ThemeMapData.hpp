#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/MapData.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"
#include "engine/io/JsonRecord.hpp"

// One theme of the progression: its scenery and its levels in order.
struct ThemeMapData {
    ThemeMap theme = ThemeMap::Theme_01;
    // Content path of the scenery ("sceneries/Theme_01").
    std::string themeObj;
    std::vector<MapData> listMap;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("theme", &ThemeMapData::theme),
                          engine::jsonField("themeObj", &ThemeMapData::themeObj),
                          engine::jsonField("listMap", &ThemeMapData::listMap)};
    }
};
