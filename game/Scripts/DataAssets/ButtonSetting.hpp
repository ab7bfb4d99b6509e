#pragma once

#include <string>
#include <tuple>

#include "Scripts/DataAssets/SettingButtonName.hpp"
#include "engine/io/JsonRecord.hpp"

// One settings switch with its two pictures. isOn changes at run time and is saved.
struct ButtonSetting {
    SettingButtonName buttonName = SettingButtonName::Music_Button;
    // Content paths of the pictures ("sprites/settings/music_on.png").
    std::string onImage;
    std::string offImage;
    bool isOn = false;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("buttonName", &ButtonSetting::buttonName),
                          engine::jsonField("onImage", &ButtonSetting::onImage),
                          engine::jsonField("offImage", &ButtonSetting::offImage),
                          engine::jsonField("isOn", &ButtonSetting::isOn)};
    }
};
