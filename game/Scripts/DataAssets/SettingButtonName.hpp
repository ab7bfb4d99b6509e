#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// The three switches of the settings screen, in the order of the settings file.
enum class SettingButtonName : std::int32_t {
    Music_Button = 0,
    Vibrate_Button = 1,
    Sound_Button = 2,
};

template <>
struct EnumTexts<SettingButtonName> {
    static constexpr std::string_view name = "SettingButtonName";
    static constexpr std::array<std::string_view, 3> texts{"Music_Button", "Vibrate_Button", "Sound_Button"};
};
