#pragma once

#include <tuple>
#include <vector>

#include "Scripts/DataAssets/ButtonSetting.hpp"
#include "Scripts/DataAssets/SettingButtonName.hpp"
#include "engine/io/JsonRecord.hpp"

// The settings switches, one per SettingButtonName, in the order of the settings file.
struct SettingSO {
    std::vector<ButtonSetting> listButtonSetting;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("listButtonSetting", &SettingSO::listButtonSetting)};
    }

    // The first entry with that name; null when none.
    ButtonSetting* GetButtonByName(SettingButtonName name);
    const ButtonSetting* GetButtonByName(SettingButtonName name) const;
    // False for a name without an entry.
    bool IsButtonOn(SettingButtonName name) const;
};
