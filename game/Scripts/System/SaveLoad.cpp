/*
 * Moves the game's state between its data assets and four JSON files: user, map, shop and
 * settings. On the first frame each file is parsed into a temporary, checked, and then applied, so
 * a bad file changes nothing in memory and is set aside. Saving builds the text from the current
 * state and writes it. A failed write leaves the file's name in pending_, and later saves, loss of
 * focus and destruction try it again. Names in protected_ are skipped by writes, which keeps a
 * damaged file that could not be renamed. The canSaveLoadData switch turns off both directions.
 */
#include "Scripts/System/SaveLoad.hpp"

#include <algorithm>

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

// The suffix goes after the whole name: "a.json" becomes "a.json.bad".
std::string BadName(std::string_view fileName) {
    return std::string(fileName) + ".bad";
}

// The saved entry at `position` must name the catalogue's entry there: the file is applied by
// position, and an id from elsewhere means it was written for another catalogue or altered.
template <typename E>
bool IsEntryAt(E saved, std::size_t position) {
    // Catalogue ids must therefore count up from 0 in catalogue order: at position 2 an entry with
    // value 2 passes, and one with value 3 is refused.
    return IsDefined(saved) && static_cast<std::size_t>(saved) == position;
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

void SaveLoad::onFocus(bool focused) {
    // A phone may end a background app without a shutdown: this is the last sure moment.
    if (!focused) RetryPending();
}

void SaveLoad::onDestroy() {
    // The last chance to keep what a failed write left out.
    RetryPending();
    // Cleared after the retry, and just by the registered manager, so a removed duplicate leaves
    // the handle alone.
    if (instance.get() == this) instance.reset();
}

void SaveLoad::onFirstFrame() {
    // The four loads do not depend on one another; a damaged file costs its own data and the rest
    // still apply.
    if (!canSaveLoadData) return;
    LoadUserDataFromJson();
    LoadMapDataFromJson();
    LoadShopDataFromJson();
    LoadSettingDataFromJson();
}

MapSO* SaveLoad::PlayedMap() {
    // Looked up anew on each call, so loading and saving follow the map in play at that moment.
    // Without gameAssets the mapSO already set is used, and it may be null.
    if (gameAssets) mapSO = &gameAssets->PlayedMap();
    return mapSO;
}

// ---------------------------------------------------------------- loading

std::optional<std::string> SaveLoad::ReadFile(std::string_view fileName, bool logPath) {
    engine::DataFolder& folder = engine().dataFolder();
    const std::string path = (folder.path() / std::string(fileName)).string();
    if (logPath) engine::Log::info(path);
    // A missing file is the normal case for a new player: the assets keep their values and nothing
    // is marked as damaged.
    if (!folder.exists(fileName)) {
        engine::Log::info(engine::formatText("File {0} not found", {path}));
        return std::nullopt;
    }
    std::optional<std::string> text = folder.read(fileName);
    // An existing file that cannot be read is treated as damaged, so that the next save does not
    // replace data that may still be recoverable.
    if (!text) SetDamaged(fileName, "it cannot be read");
    return text;
}

void SaveLoad::SetDamaged(std::string_view fileName, std::string_view why) {
    engine::DataFolder& folder = engine().dataFolder();
    const std::string bad = BadName(fileName);
    // The rename frees the name, so later saves write a fresh file while the damaged one is kept.
    // If it fails, the damaged data still sits under the real name, and protected_ makes Write
    // leave it there.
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
    if (!userSO) return;
    const auto text = ReadFile(_userJsonFile, false);
    if (!text) return;
    // Parsed into a local first: userSO and the counters are not touched until the whole file has
    // passed its checks.
    UserData data;
    try {
        data = engine::fromJson<UserData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_userJsonFile, e.what());
        return;
    }
    if (!IsDefined(data.skinId)) {
        SetDamaged(_userJsonFile, "skinId " + std::to_string(static_cast<int>(data.skinId)) + " is no skin");
        return;
    }
    userSO->currentSkinId = data.skinId;
    userSO->moneyAmount = data.moneyAmount;
    // Kept here as well as in the GameManager, so that a save made after the manager is gone, for
    // example during shutdown, still has both numbers.
    levelCurrent_ = data.levelCurrent;
    percentPrize_ = data.percentPrize;
    if (GameManager* gm = GameManager::instance.get()) {
        gm->LevelCurrent = data.levelCurrent;
        gm->PercentPrize = data.percentPrize;
    }
}

void SaveLoad::LoadMapDataFromJson() {
    MapSO* map = PlayedMap();
    if (!map) return;
    const auto text = ReadFile(_mapJsonFile, false);
    if (!text) return;
    MapData data;
    try {
        data = engine::fromJson<MapData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_mapJsonFile, e.what());
        return;
    }
    // Theme and level are checked before either is assigned, so the map never gets a new theme
    // with an old level from a refused file.
    if (!IsDefined(data.currentTheme) || !IsDefined(data.currentLevel)) {
        SetDamaged(_mapJsonFile, "the map position is outside the maps");
        return;
    }
    map->currentTheme = data.currentTheme;
    map->currentLevel = data.currentLevel;
}

void SaveLoad::LoadShopDataFromJson() {
    if (!shopSO) return;
    const auto text = ReadFile(_shopJsonFile, true);
    if (!text) return;
    ShopData data;
    try {
        data = engine::fromJson<ShopData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_shopJsonFile, e.what());
        return;
    }
    // Entries past the catalogue are ignored unchecked: a later version with more skins may have
    // written them. The catalogue's ids are never taken from the file.
    const std::size_t n = std::min(data.allSkin.size(), shopSO->listOfSkin.size());
    // Checking is a pass of its own: with one combined loop, a bad entry at index 5 would leave
    // the first five already changed.
    for (std::size_t i = 0; i < n; ++i)
        if (!IsEntryAt(data.allSkin[i].skinId, i)) {
            SetDamaged(_shopJsonFile, "allSkin[" + std::to_string(i) + "] is not the skin of that place");
            return;
        }
    for (std::size_t i = 0; i < n; ++i)
        shopSO->listOfSkin[i].isUnlock = data.allSkin[i].isUnlock;
}

void SaveLoad::LoadSettingDataFromJson() {
    if (!settingSO) return;
    const auto text = ReadFile(_settingJsonFile, false);
    if (!text) return;
    SettingData data;
    try {
        data = engine::fromJson<SettingData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_settingJsonFile, e.what());
        return;
    }
    // The same scheme as for the shop: compare the common length, check all of it, then apply.
    // Switches without a saved entry keep their state.
    const std::size_t n = std::min(data.allButton.size(), settingSO->listButtonSetting.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!IsEntryAt(data.allButton[i].buttonName, i)) {
            SetDamaged(_settingJsonFile,
                       "allButton[" + std::to_string(i) + "] is not the switch of that place");
            return;
        }
    for (std::size_t i = 0; i < n; ++i)
        settingSO->listButtonSetting[i].isOn = data.allButton[i].isOn;
}

// ---------------------------------------------------------------- saving

bool SaveLoad::TextOf(std::string_view fileName, std::string& out) {
    // False means that the asset behind the file is not set. The callers then write nothing, and a
    // file already on disk stays as it is.
    out.clear();
    if (fileName == _userJsonFile) {
        if (!userSO) return false;
        // Refreshes the stored copies while the GameManager exists; otherwise the last known
        // numbers are written.
        if (const GameManager* gm = GameManager::instance.get()) {
            levelCurrent_ = gm->LevelCurrent;
            percentPrize_ = gm->PercentPrize;
        }
        engine::appendJson(
            out, UserData(userSO->currentSkinId, userSO->moneyAmount, levelCurrent_, percentPrize_));
        return true;
    }
    if (fileName == _mapJsonFile) {
        const MapSO* map = PlayedMap();
        if (!map) return false;
        engine::appendJson(out, MapData(map->currentTheme, map->currentLevel));
        return true;
    }
    if (fileName == _shopJsonFile) {
        if (!shopSO) return false;
        // Entries go out in catalogue order with their ids, which is what the position check
        // expects when the file is loaded.
        ShopData data;
        data.allSkin.reserve(shopSO->listOfSkin.size());
        for (const Skin& skin : shopSO->listOfSkin)
            data.allSkin.emplace_back(skin.idSkin, skin.isUnlock);
        engine::appendJson(out, data);
        return true;
    }
    // Any name that matched none above is handled as the settings file, so callers must pass one
    // of the four known names.
    if (!settingSO) return false;
    SettingData data;
    data.allButton.reserve(settingSO->listButtonSetting.size());
    for (const ::ButtonSetting& b : settingSO->listButtonSetting)
        data.allButton.emplace_back(b.buttonName, b.isOn);
    engine::appendJson(out, data);
    return true;
}

void SaveLoad::Write(std::string_view fileName, const std::string& text) {
    // Not added to pending_ either, since a retry would be refused in the same way.
    if (protected_.contains(fileName)) return;
    if (engine().dataFolder().write(fileName, text)) {
        // A success settles an earlier failure of the same file, so it is not written again
        // without need.
        if (auto it = pending_.find(fileName); it != pending_.end()) pending_.erase(it);
    } else {
        // The name is stored and not the text: a retry builds the text anew and so writes the
        // state of that time, not the state of the failed attempt.
        pending_.emplace(fileName);
    }
}

void SaveLoad::RetryPending(std::string_view except) {
    if (!canSaveLoadData) return;
    // Iterates over a copy, because a successful Write erases from pending_ and would invalidate
    // the loop's iterator.
    const auto pending = pending_;
    for (const std::string& name : pending)
        if (name != except)
            if (TextOf(name, text_)) Write(name, text_);
}

void SaveLoad::Save(std::string_view fileName) {
    if (!canSaveLoadData) return;
    // The text must be written before the retry below, which reuses text_ for other files.
    if (TextOf(fileName, text_)) Write(fileName, text_);
    // The file just tried is left out, so a failed write is not repeated at once. If the shop
    // write failed earlier, saving the user data now tries the shop again.
    RetryPending(fileName);
}

void SaveLoad::SaveUserDataToJson() {
    Save(_userJsonFile);
}

void SaveLoad::SaveMapDataToJson() {
    Save(_mapJsonFile);
}

void SaveLoad::SaveShopDataToJson() {
    Save(_shopJsonFile);
}

void SaveLoad::SaveSettingDataToJson() {
    Save(_settingJsonFile);
}

// ---------------------------------------------------------------- development tools

void SaveLoad::DeleteFileJson(std::string_view fileName) {
    // A deleted file stays deleted: no retry brings it back, and a fresh one may be written.
    if (auto it = pending_.find(fileName); it != pending_.end()) pending_.erase(it);
    if (auto it = protected_.find(fileName); it != protected_.end()) protected_.erase(it);
    engine::DataFolder& folder = engine().dataFolder();
    if (folder.exists(fileName)) {
        folder.remove(fileName);
    } else {
        engine::Log::info("No " + (folder.path() / std::string(fileName)).string());
    }
}

// Removes the files and leaves the assets as they are, so a later save writes the current values
// back. Copies ending in ".bad" stay.
void SaveLoad::DeleteDataBase() {
    DeleteFileJson(_userJsonFile);
    DeleteFileJson(_mapJsonFile);
    DeleteFileJson(_shopJsonFile);
    DeleteFileJson(_settingJsonFile);
}

// Resets the assets in memory and writes no file; the defaults reach the disk with the next save
// of each kind. Assets that are not set are skipped.
void SaveLoad::ResetDataBase() {
    if (userSO) {
        userSO->currentSkinId = SkinId::Skin_01;
        userSO->moneyAmount = 0;
    }
    if (MapSO* map = PlayedMap()) {
        map->currentTheme = ThemeMap::Theme_01;
        map->currentLevel = LevelMap::Level_01;
    }
    if (shopSO) {
        for (Skin& skin : shopSO->listOfSkin)
            skin.isUnlock = false;
        // Comes after the loop that locks all skins, or the first one would be locked again. The
        // test is needed because front() on an empty list is undefined.
        if (!shopSO->listOfSkin.empty()) shopSO->listOfSkin.front().isUnlock = true;
    }
    if (settingSO)
        for (::ButtonSetting& b : settingSO->listButtonSetting)
            b.isOn = true;
}
