#include "Scripts/System/SaveLoad.hpp"

#include "Scripts/DataAssets/EnumText.hpp"
#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/System/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/io/JsonError.hpp"
#include "scenes/GameAssets.hpp"

namespace {

std::string BadName(std::string_view fileName) {
    return std::string(fileName) + ".bad";
}

template <typename E>
bool InRange(E value) {
    return IsDefined(value);
}

}  // namespace

void SaveLoad::onCreate() {
    if (instance && instance.get() != this) {
        // A second save manager removes only itself; its object stays.
        engine().destroy(*this);
        return;
    }
    instance = this;
}

void SaveLoad::onDestroy() {
    // The last chance to keep what a failed write left out.
    RetryPending();
    if (instance.get() == this) instance.reset();
}

void SaveLoad::onFirstFrame() {
    if (gameAssets) mapSO = &gameAssets->PlayedMap();
    if (!canSaveLoadData) return;
    LoadUserDataFromJson();
    LoadMapDataFromJson();
    LoadShopDataFromJson();
    LoadSettingDataFromJson();
}

// ---------------------------------------------------------------- loading

std::optional<std::string> SaveLoad::ReadFile(std::string_view fileName, bool logPath) {
    engine::DataFolder& folder = engine().dataFolder();
    const std::string path = (folder.path() / std::string(fileName)).string();
    if (logPath) engine::Log::info(path);
    if (!folder.exists(fileName)) {
        engine::Log::info(engine::formatText("File {0} not found", {path}));
        return std::nullopt;
    }
    std::optional<std::string> text = folder.read(fileName);
    if (!text) SetDamaged(fileName, "it cannot be read");
    return text;
}

void SaveLoad::SetDamaged(std::string_view fileName, std::string_view why) {
    engine::DataFolder& folder = engine().dataFolder();
    const std::string bad = BadName(fileName);
    if (folder.rename(fileName, bad)) {
        engine::Log::warning("Save file " + std::string(fileName) + " is damaged (" + std::string(why) +
                             "); kept as " + bad + " and not applied");
    } else {
        protected_.emplace(fileName);
        engine::Log::error("Save file " + std::string(fileName) + " is damaged (" + std::string(why) +
                           ") and could not be moved aside; it will not be overwritten");
    }
}

void SaveLoad::LoadUserDataFromJson() {
    const auto text = ReadFile(_userJsonFile, false);
    if (!text || !userSO) return;
    UserData data;
    try {
        data = engine::fromJson<UserData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_userJsonFile, e.what());
        return;
    }
    if (!InRange(data.skinId)) {
        SetDamaged(_userJsonFile, "skinId " + std::to_string(static_cast<int>(data.skinId)) + " is no skin");
        return;
    }
    userSO->currentSkinId = data.skinId;
    userSO->moneyAmount = data.moneyAmount;
    if (GameManager* gm = GameManager::instance.get()) {
        gm->LevelCurrent = data.levelCurrent;
        gm->PercentPrize = data.percentPrize;
    }
}

void SaveLoad::LoadMapDataFromJson() {
    const auto text = ReadFile(_mapJsonFile, false);
    if (!text || !mapSO) return;
    MapData data;
    try {
        data = engine::fromJson<MapData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_mapJsonFile, e.what());
        return;
    }
    if (!InRange(data.currentTheme) || !InRange(data.currentLevel)) {
        SetDamaged(_mapJsonFile, "the map position is outside the maps");
        return;
    }
    mapSO->currentTheme = data.currentTheme;
    mapSO->currentLevel = data.currentLevel;
}

void SaveLoad::LoadShopDataFromJson() {
    const auto text = ReadFile(_shopJsonFile, true);
    if (!text || !shopSO) return;
    ShopData data;
    try {
        data = engine::fromJson<ShopData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_shopJsonFile, e.what());
        return;
    }
    // Entries map to the catalogue by position; one whose id is not its position's is damage.
    // Entries beyond the catalogue are ignored.
    const std::size_t n = std::min(data.allSkin.size(), shopSO->listOfSkin.size());
    for (std::size_t i = 0; i < n; ++i)
        if (data.allSkin[i].skinId != shopSO->listOfSkin[i].idSkin) {
            SetDamaged(_shopJsonFile, "allSkin[" + std::to_string(i) + "] is not the skin of that place");
            return;
        }
    for (std::size_t i = 0; i < n; ++i)
        shopSO->listOfSkin[i].isUnlock = data.allSkin[i].isUnlock;
}

void SaveLoad::LoadSettingDataFromJson() {
    const auto text = ReadFile(_settingJsonFile, false);
    if (!text || !settingSO) return;
    SettingData data;
    try {
        data = engine::fromJson<SettingData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_settingJsonFile, e.what());
        return;
    }
    const std::size_t n = std::min(data.allButton.size(), settingSO->listButtonSetting.size());
    for (std::size_t i = 0; i < n; ++i)
        if (data.allButton[i].buttonName != settingSO->listButtonSetting[i].buttonName) {
            SetDamaged(_settingJsonFile,
                       "allButton[" + std::to_string(i) + "] is not the switch of that place");
            return;
        }
    for (std::size_t i = 0; i < n; ++i)
        settingSO->listButtonSetting[i].isOn = data.allButton[i].isOn;
}

// ---------------------------------------------------------------- saving

std::string SaveLoad::TextOf(std::string_view fileName) const {
    if (fileName == _userJsonFile) {
        const GameManager* gm = GameManager::instance.get();
        return engine::toJson(UserData(userSO ? userSO->currentSkinId : SkinId::Skin_01,
                                       userSO ? userSO->moneyAmount : 0, gm ? gm->LevelCurrent : 0,
                                       gm ? gm->PercentPrize : 0));
    }
    if (fileName == _mapJsonFile) {
        return engine::toJson(mapSO ? MapData(mapSO->currentTheme, mapSO->currentLevel) : MapData());
    }
    if (fileName == _shopJsonFile) {
        ShopData data;
        if (shopSO)
            for (const Skin& skin : shopSO->listOfSkin)
                data.allSkin.emplace_back(skin.idSkin, skin.isUnlock);
        return engine::toJson(data);
    }
    SettingData data;
    if (settingSO)
        for (const ::ButtonSetting& b : settingSO->listButtonSetting)
            data.allButton.emplace_back(b.buttonName, b.isOn);
    return engine::toJson(data);
}

void SaveLoad::Write(std::string_view fileName, std::string text) {
    if (protected_.contains(fileName)) return;
    if (engine().dataFolder().write(fileName, text)) {
        if (auto it = pending_.find(fileName); it != pending_.end()) pending_.erase(it);
    } else {
        pending_.emplace(fileName);
    }
}

void SaveLoad::RetryPending() {
    if (!canSaveLoadData) return;
    const auto pending = pending_;
    for (const std::string& name : pending)
        Write(name, TextOf(name));
}

void SaveLoad::SaveUserDataToJson() {
    if (!canSaveLoadData) return;
    RetryPending();
    Write(_userJsonFile, TextOf(_userJsonFile));
}

void SaveLoad::SaveMapDataToJson() {
    if (!canSaveLoadData) return;
    RetryPending();
    Write(_mapJsonFile, TextOf(_mapJsonFile));
}

void SaveLoad::SaveShopDataToJson() {
    if (!canSaveLoadData) return;
    RetryPending();
    Write(_shopJsonFile, TextOf(_shopJsonFile));
}

void SaveLoad::SaveSettingDataToJson() {
    if (!canSaveLoadData) return;
    RetryPending();
    Write(_settingJsonFile, TextOf(_settingJsonFile));
}

// ---------------------------------------------------------------- development tools

void SaveLoad::DeleteFileJson(std::string_view fileName) {
    engine::DataFolder& folder = engine().dataFolder();
    if (folder.exists(fileName)) {
        folder.remove(fileName);
    } else {
        engine::Log::info("No " + (folder.path() / std::string(fileName)).string());
    }
}

void SaveLoad::DeleteDataBase() {
    DeleteFileJson(_userJsonFile);
    DeleteFileJson(_mapJsonFile);
    DeleteFileJson(_shopJsonFile);
    DeleteFileJson(_settingJsonFile);
}

void SaveLoad::ResetDataBase() {
    if (userSO) {
        userSO->currentSkinId = SkinId::Skin_01;
        userSO->moneyAmount = 0;
    }
    if (mapSO) {
        mapSO->currentTheme = ThemeMap::Theme_01;
        mapSO->currentLevel = LevelMap::Level_01;
    }
    if (shopSO) {
        for (Skin& skin : shopSO->listOfSkin)
            skin.isUnlock = false;
        if (!shopSO->listOfSkin.empty()) shopSO->listOfSkin.front().isUnlock = true;
    }
    if (settingSO)
        for (::ButtonSetting& b : settingSO->listButtonSetting)
            b.isOn = true;
}
