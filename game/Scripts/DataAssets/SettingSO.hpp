#pragma once

#include <tuple>
#include <vector>

#include "Scripts/DataAssets/ButtonSetting.hpp"
#include "engine/io/JsonRecord.hpp"

// The settings switches, one per SettingButtonName, in the order of the settings file.
struct SettingSO {
    std::vector<ButtonSetting> listButtonSetting;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("listButtonSetting", &SettingSO::listButtonSetting)};
    }
};
