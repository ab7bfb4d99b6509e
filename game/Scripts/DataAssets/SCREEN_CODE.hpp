#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// The screen on show, kept by the screen manager. HOME is only its value before the first screen
// is shown; RATE is never assigned.
enum class SCREEN_CODE : std::int32_t {
    HOME = 0,
    GAME = 1,
    LOSE = 2,
    WIN = 3,
    BONUS = 4,
    SHOP = 5,
    RATE = 6,
};

template <>
struct EnumTexts<SCREEN_CODE> {
    static constexpr std::string_view name = "SCREEN_CODE";
    static constexpr std::array<std::string_view, 7> texts{"HOME",  "GAME", "LOSE", "WIN",
                                                           "BONUS", "SHOP", "RATE"};
};
