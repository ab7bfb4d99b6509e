/*
 * Finds a settings switch by a linear search; the mutable lookup and the on/off query both go
 * through the const lookup, so all three agree.
 */
#include "Scripts/DataAssets/SettingSO.hpp"

#include <algorithm>
#include <utility>

ButtonSetting* SettingSO::GetButtonByName(SettingButtonName name) {
    return const_cast<ButtonSetting*>(std::as_const(*this).GetButtonByName(name));
}

const ButtonSetting* SettingSO::GetButtonByName(SettingButtonName name) const {
    const auto it = std::find_if(listButtonSetting.begin(), listButtonSetting.end(),
                                 [name](const ButtonSetting& b) { return b.buttonName == name; });
    // Points into the vector, so adding or removing entries can invalidate it.
    return it == listButtonSetting.end() ? nullptr : &*it;
}

bool SettingSO::IsButtonOn(SettingButtonName name) const {
    const ButtonSetting* button = GetButtonByName(name);
    return button && button->isOn;
}
