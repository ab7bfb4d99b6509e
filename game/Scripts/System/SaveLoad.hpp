#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/LevelMap.hpp"
#include "Scripts/DataAssets/SettingButtonName.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"
#include "engine/io/JsonRecord.hpp"

struct UserSO;
struct MapSO;
struct ShopSO;
struct SettingSO;
class GameAssets;

// Keeps the player's progress across launches in four JSON files of the data folder: the user
// (skin, money, level number, prize progress), the map position, the owned skins and the settings
// switches. Reads them once before its first frame; writes one whenever the game reaches a save
// moment.
//
// Every write replaces its file atomically, so a crash leaves the old text or the new one; the saves
// of one change of the game (a purchase, a level entry) are written together between BeginChange()
// and EndChange(), so a crash leaves all of them or none. A write that fails is tried again at the
// next save, when the app loses focus and at shutdown. A file that cannot be read, that is not a plain
// file (a folder, a link, a pipe), or that holds a number outside its range (SaveLimits.hpp) or an
// entry out of its catalogue place, is damaged: none of it is applied and it is moved aside to
// NAME.bad (NAME.bad.1, NAME.bad.2 ... when older ones are there) before a fresh one is written; one
// that cannot be moved aside is never written over. A save whose source asset is not set writes
// nothing, so it cannot blank a good file.
class SaveLoad : public engine::Component {
  public:
    static inline engine::WorldInstance<SaveLoad> instance;

    // False: nothing is loaded at start and every save does nothing.
    bool canSaveLoadData = false;
    UserSO* userSO = nullptr;
    // The map asset the game plays ("MapSO" or "MapSO_New"). With gameAssets set, its choice of the
    // played map replaces this before every load, save and reset, so position and map always agree.
    MapSO* mapSO = nullptr;
    GameAssets* gameAssets = nullptr;
    ShopSO* shopSO = nullptr;
    SettingSO* settingSO = nullptr;

    static constexpr std::string_view _userJsonFile = "User_Data.json";
    static constexpr std::string_view _mapJsonFile = "Map_Data.json";
    static constexpr std::string_view _shopJsonFile = "Shop_Data.json";
    static constexpr std::string_view _settingJsonFile = "Setting_Data.json";

    struct UserData {
        SkinId skinId = SkinId::Skin_01;
        std::int32_t moneyAmount = 0;
        std::int32_t levelCurrent = 0;
        std::int32_t percentPrize = 0;
        UserData() = default;
        UserData(SkinId skin, std::int32_t money, std::int32_t level, std::int32_t prize)
            : skinId(skin), moneyAmount(money), levelCurrent(level), percentPrize(prize) {}
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("skinId", &UserData::skinId),
                              engine::jsonField("moneyAmount", &UserData::moneyAmount),
                              engine::jsonField("levelCurrent", &UserData::levelCurrent),
                              engine::jsonField("percentPrize", &UserData::percentPrize)};
        }
    };
    struct MapData {
        ThemeMap currentTheme = ThemeMap::Theme_01;
        LevelMap currentLevel = LevelMap::Level_01;
        MapData() = default;
        MapData(ThemeMap themeMap, LevelMap levelMap) : currentTheme(themeMap), currentLevel(levelMap) {}
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("currentTheme", &MapData::currentTheme),
                              engine::jsonField("currentLevel", &MapData::currentLevel)};
        }
    };
    struct SkinData {
        SkinId skinId = SkinId::Skin_01;
        bool isUnlock = false;
        SkinData() = default;
        SkinData(SkinId id, bool unlock) : skinId(id), isUnlock(unlock) {}
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("skinId", &SkinData::skinId),
                              engine::jsonField("isUnlock", &SkinData::isUnlock)};
        }
    };
    struct ShopData {
        std::vector<SkinData> allSkin;
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("allSkin", &ShopData::allSkin)};
        }
    };
    struct ButtonSetting {
        SettingButtonName buttonName = SettingButtonName::Music_Button;
        bool isOn = false;
        ButtonSetting() = default;
        ButtonSetting(SettingButtonName name, bool on) : buttonName(name), isOn(on) {}
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("buttonName", &ButtonSetting::buttonName),
                              engine::jsonField("isOn", &ButtonSetting::isOn)};
        }
    };
    struct SettingData {
        std::vector<ButtonSetting> allButton;
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("allButton", &SettingData::allButton)};
        }
    };

    void SaveUserDataToJson();
    void SaveMapDataToJson();
    void SaveShopDataToJson();
    void SaveSettingDataToJson();
    void LoadUserDataFromJson();
    void LoadMapDataFromJson();
    void LoadShopDataFromJson();
    void LoadSettingDataFromJson();
    // A file of the data folder, by name.
    void DeleteFileJson(std::string_view fileName);
    void DeleteDataBase();
    // Puts the in-memory state back to a fresh game; writes nothing.
    void ResetDataBase();

    // The saves asked for until the matching EndChange() (pairs may nest) are held and then written
    // together, each file once with its latest values, in the order of their last request.
    void BeginChange();
    void EndChange();

    // Files whose last write failed: the next save, a loss of focus or the shutdown tries them again.
    const std::set<std::string, std::less<>>& PendingWrites() const { return pending_; }

    void onCreate() override;
    void onFirstFrame() override;
    void onFocus(bool focused) override;
    void onDestroy() override;

  private:
    // The text of a file, or none when it is missing (logged) or damaged (moved aside).
    std::optional<std::string> ReadFile(std::string_view fileName, bool logPath);
    void SetDamaged(std::string_view fileName, std::string_view why);
    MapSO* PlayedMap();
    void Save(std::string_view fileName);
    void Write(std::string_view fileName, const std::string& text);
    // The files with their current texts, all or none (the pending ones go with them).
    void WriteTogether(std::vector<std::string> names);
    void RetryPending();
    // The file's text into `out`; false when the file's source asset is not set.
    bool TextOf(std::string_view fileName, std::string& out);

    std::set<std::string, std::less<>> pending_;
    int changeDepth_ = 0;
    // The files asked for during the open change, in the order of their last request.
    std::vector<std::string> changed_;
    // The text being saved, kept between saves so saving a coin's credit does not allocate.
    std::string text_;
    // Damaged files that could not be moved aside: never overwritten, so nothing in them is lost.
    std::set<std::string, std::less<>> protected_;
    // The level counters as last read or saved, written while no game manager is registered: a
    // save then keeps the player's level instead of resetting it. A fresh game starts at level 1.
    std::int32_t levelCurrent_ = 1;
    std::int32_t percentPrize_ = 0;
};
