/*
 * Numbers the levels of a theme from 0 to 4 and gives their texts.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// Levels within a theme.
enum class LevelMap : std::int32_t {
    Level_01 = 0,
    Level_02 = 1,
    Level_03 = 2,
    Level_04 = 3,
    Level_05 = 4,
};

template <>
struct EnumTexts<LevelMap> {
    static constexpr std::string_view name = "LevelMap";
    // Listed in the order of the enum values: index 2 holds "Level_03", the text of value 2.
    static constexpr std::array<std::string_view, 5> texts{"Level_01", "Level_02", "Level_03", "Level_04",
                                                           "Level_05"};
};
