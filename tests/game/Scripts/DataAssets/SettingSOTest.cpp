/*
 * Checks name lookups over a settings list: the first match wins, a missing name gives a null
 * pointer, and the on/off query then reads as false.
 */
#include "Scripts/DataAssets/SettingSO.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SettingSO, LookupsByNameTakeTheFirstEntryAndAnswerNoneForAMissingOne) {
    SettingSO settings;
    settings.listButtonSetting = {
        ButtonSetting{SettingButtonName::Music_Button, "", "", true},
        ButtonSetting{SettingButtonName::Vibrate_Button, "", "", false},
        ButtonSetting{SettingButtonName::Vibrate_Button, "", "", true},  // shadowed by the one before
    };
    EXPECT_EQ(settings.GetButtonByName(SettingButtonName::Music_Button), &settings.listButtonSetting[0]);
    EXPECT_EQ(settings.GetButtonByName(SettingButtonName::Vibrate_Button), &settings.listButtonSetting[1]);
    EXPECT_TRUE(settings.IsButtonOn(SettingButtonName::Music_Button));
    EXPECT_FALSE(settings.IsButtonOn(SettingButtonName::Vibrate_Button));

    EXPECT_EQ(settings.GetButtonByName(SettingButtonName::Sound_Button), nullptr);
    EXPECT_FALSE(settings.IsButtonOn(SettingButtonName::Sound_Button));
    // A number cast to the enum takes the same path as an absent name: no entry matches, so the
    // answer is false rather than a failure.
    EXPECT_FALSE(settings.IsButtonOn(static_cast<SettingButtonName>(7)));

    // A toggle through the lookup is the asset's entry.
    settings.GetButtonByName(SettingButtonName::Music_Button)->isOn = false;
    EXPECT_FALSE(settings.IsButtonOn(SettingButtonName::Music_Button));
}

}  // namespace
