/*
 * Numbers the four themes 0 to 3; MapSO steps through them and MapIndex multiplies them by
 * arithmetic, so order and gapless numbering matter.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// Themes (scenery sets) of the map progression.
enum class ThemeMap : std::int32_t {
    Theme_01 = 0,
    Theme_02 = 1,
    Theme_03 = 2,
    Theme_04 = 3,
};

template <>
struct EnumTexts<ThemeMap> {
    static constexpr std::string_view name = "ThemeMap";
    static constexpr std::array<std::string_view, 4> texts{"Theme_01", "Theme_02", "Theme_03", "Theme_04"};
};
