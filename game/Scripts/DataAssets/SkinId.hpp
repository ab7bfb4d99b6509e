#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// The nine character skins; a skin's number is also its place in the shop. Skin_07 alone is
// drawn with the second character model.
enum class SkinId : std::int32_t {
    Skin_01 = 0,
    Skin_02 = 1,
    Skin_03 = 2,
    Skin_04 = 3,
    Skin_05 = 4,
    Skin_06 = 5,
    Skin_07 = 6,
    Skin_08 = 7,
    Skin_09 = 8,
};

template <>
struct EnumTexts<SkinId> {
    static constexpr std::string_view name = "SkinId";
    static constexpr std::array<std::string_view, 9> texts{
        "Skin_01", "Skin_02", "Skin_03", "Skin_04", "Skin_05", "Skin_06", "Skin_07", "Skin_08", "Skin_09"};
};

constexpr bool UsesSecondModel(SkinId id) {
    return id == SkinId::Skin_07;
}
