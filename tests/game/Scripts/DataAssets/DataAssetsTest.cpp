/*
 * Pins down the enumerations and records that saved data and shipped assets depend on. Enum values
 * must convert to text and back, keep their numbers, and be written to JSON as those numbers in a
 * fixed field order. The last test loads two real assets through the engine's resources and checks
 * a few rows, so a renumbered enum or a changed asset shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/LevelMap.hpp"
#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "Scripts/DataAssets/SettingButtonName.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "Scripts/DataAssets/SoundName.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "engine/io/JsonRecord.hpp"
#include "engine/io/Resources.hpp"

namespace {

// Takes every value to text and back, then tries the numbers just outside the range, the count
// itself and -1, which must give an empty text.
template <NamedEnum E>
void ExpectRoundTrip() {
    for (E value : AllValues<E>()) {
        const auto text = ToText(value);
        // A failed ASSERT leaves only this helper, so the other enumerations are still checked.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(FromText<E>(text), value) << text;
    }
    EXPECT_TRUE(ToText(static_cast<E>(EnumCount<E>())).empty());
    EXPECT_TRUE(ToText(static_cast<E>(-1)).empty());
}

TEST(EnumText, EveryValueRoundTripsThroughItsText) {
    ExpectRoundTrip<PlayerState>();
    ExpectRoundTrip<AnimationName>();
    ExpectRoundTrip<SkinId>();
    ExpectRoundTrip<ThemeMap>();
    ExpectRoundTrip<LevelMap>();
    ExpectRoundTrip<SettingButtonName>();
    ExpectRoundTrip<SoundName>();
}

TEST(EnumText, NumbersAndTextsAreTheFixedOnes) {
    struct Case {
        int number;
        std::string_view text;
    };
    // SoundName texts are clip names: a sound whose clip is spelt otherwise never plays.
    for (const Case& c : {Case{0, "AvantGarde"}, Case{2, "bgm_01"}, Case{6, "chimes_magic_bell_ding_4"},
                          Case{22, "OohLaLa"}, Case{29, "ui_menu_button_click_05"}, Case{31, "victory_03"}})
        EXPECT_EQ(ToText(static_cast<SoundName>(c.number)), c.text);
    // With 32 sounds the highest number is 31, the last row above.
    EXPECT_EQ(EnumCount<SoundName>(), 32u);
    EXPECT_EQ(ToText(AnimationName::Change_Cloth), "Change_Cloth");
    EXPECT_EQ(static_cast<int>(AnimationName::Pose_03), 5);
    EXPECT_EQ(static_cast<int>(SkinId::Skin_07), 6);
    EXPECT_EQ(static_cast<int>(SettingButtonName::Sound_Button), 2);
    // Case counts.
    EXPECT_FALSE(FromText<SoundName>("oohlala").has_value());
    EXPECT_FALSE(FromText<SoundName>("BGM_01").has_value());
}

TEST(EnumText, HelpersTheGameRelies) {
    EXPECT_FLOAT_EQ(PoseStartValue(AnimationName::Pose_03), 0.4f);
    EXPECT_FLOAT_EQ(PoseStartValue(AnimationName::Pose_01), 0.5f);
    EXPECT_TRUE(UsesSecondModel(SkinId::Skin_07));
    EXPECT_FALSE(UsesSecondModel(SkinId::Skin_08));
    // Five levels to a theme, counted from zero: 2 * 5 + 1 = 11, and below 3 * 5 + 4 = 19.
    EXPECT_EQ(MapIndex(ThemeMap::Theme_03, LevelMap::Level_02), 11);
    EXPECT_EQ(MapIndex(ThemeMap::Theme_04, LevelMap::Level_05), 19);
    int praise = 0;
    for (SoundName n : AllValues<SoundName>())
        praise += IsPraiseWord(n) ? 1 : 0;
    EXPECT_EQ(praise, 12);
    EXPECT_FALSE(IsPraiseWord(SoundName::bgm_01));
}

TEST(DataAssets, RecordsReadAndWriteEnumsAsNumbersInFieldOrder) {
    // Enums arrive as plain numbers: animation 5 is Pose_03 and skin 6 is Skin_07, one less than
    // the number in the skin's name.
    const auto user = engine::fromJson<UserSO>(
        R"({"valueInput": 0.5, "animationName": 5, "currentSkinId": 6, "shopSO": "ShopSO", "moneyAmount": 40,
            "animationList": [{"state": 1, "aniName": 5, "asset": "animations/Pose_03", "isLoop": false}]})");
    EXPECT_EQ(user.animationName, AnimationName::Pose_03);
    EXPECT_EQ(user.currentSkinId, SkinId::Skin_07);
    ASSERT_EQ(user.animationList.size(), 1u);
    EXPECT_EQ(user.animationList[0].state, PlayerState::PoseState);
    EXPECT_EQ(engine::toJson(user.animationList[0]),
              R"({"state":1,"aniName":5,"asset":"animations/Pose_03","isLoop":false})");

    // The map asset's scratch distance is never written.
    MapSO map;
    // Set to something other than zero, so that it could not pass unnoticed if it were written.
    map._numTheme = 3;
    map.currentLevel = LevelMap::Level_04;
    // Compared as text, which fixes the field order. Level_04 is written as 3, and the untouched
    // theme as 0.
    EXPECT_EQ(engine::toJson(map), R"({"currentTheme":0,"currentLevel":3,"allMap":[]})");
}

TEST(DataAssets, ShippedAssetsLoadThroughTheEngineResources) {
    engine::Resources resources;
    const auto table = resources.load<OrvaneSDK::OV_RemoteConfig>("RemoteConfig/RemoteConfigData");
    ASSERT_TRUE(table);
    const auto row = std::find_if(table->Data().begin(), table->Data().end(),
                                  [](const auto& r) { return r.VariableName == "new_level"; });
    // Guards the two reads through row below, as the end iterator must not be dereferenced.
    ASSERT_NE(row, table->Data().end());
    EXPECT_EQ(row->Type, OrvaneSDK::RemoteConfigData::DATA_TYPE::BOOLEAN);
    // The default is held as text even for a BOOLEAN row.
    EXPECT_EQ(row->DefaultValue, "false");

    const auto shop = resources.load<ShopSO>("ShopSO");
    ASSERT_TRUE(shop);
    // Has to hold before entries 0 and 6 are read.
    ASSERT_EQ(shop->listOfSkin.size(), 9u);
    EXPECT_TRUE(shop->listOfSkin[0].isUnlock);
    // Entry 6 holds the skin numbered 6: here position and number agree.
    EXPECT_EQ(shop->listOfSkin[6].idSkin, SkinId::Skin_07);
}

}  // namespace
