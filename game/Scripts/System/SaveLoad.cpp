#include "Scripts/System/SaveLoad.hpp"

#include <algorithm>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "common/EnumText.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/io/JsonError.hpp"

namespace {

// The saved entry at `position` must name the catalogue's entry there: the file is applied by
// position, and an id from elsewhere means it was written for another catalogue or altered. Past the
// catalogue an entry keeps the same rule (a later version with more skins writes its own ids there),
// so only an id that is its own position passes.
template <typename E>
bool IsEntryAt(E saved, std::size_t position) {
    const auto id = static_cast<std::int64_t>(saved);
    return id >= 0 && static_cast<std::uint64_t>(id) == position;
}

// What in the user record the game could never have written (play keeps the counters inside
// SaveLimits); empty when all is in range.
std::string OutOfRange(const SaveLoad::UserData& data) {
    auto outside = [](const char* name, std::int32_t value, std::int32_t lo, std::int32_t hi) {
        return std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
               std::to_string(hi);
    };
    if (!IsDefined(data.skinId))
        return "skinId " + std::to_string(static_cast<int>(data.skinId)) + " is no skin";
    if (data.moneyAmount < 0 || data.moneyAmount > SaveLimits::kMaxMoney)
        return outside("moneyAmount", data.moneyAmount, 0, SaveLimits::kMaxMoney);
    if (data.levelCurrent < 1 || data.levelCurrent > SaveLimits::kMaxLevel)
        return outside("levelCurrent", data.levelCurrent, 1, SaveLimits::kMaxLevel);
    if (data.percentPrize < 0)
        return outside("percentPrize", data.percentPrize, 0, SaveLimits::kMaxPercentPrize);
    return {};
}

}  // namespace

void SaveLoad::onCreate() {
    if (instance && instance.get() != this) {
        // A second save manager removes only itself; its object stays.
        engine().destroy(*this);
        return;
    }
    instance = this;
    // Room for the longest file's text from the start: a record grows by a digit now and then
    // (the money), which would otherwise regrow the buffer during play.
    text_.reserve(1024);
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
    if (!canSaveLoadData) return;
    // A change a crash cut short is completed before anything is read: the files then show all of it.
    engine().dataFolder().recoverJournal();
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
    engine::DataFolder::ReadResult entry = folder.readEntry(fileName);
    switch (entry.status) {
        case engine::DataFolder::ReadResult::Status::Missing:
            engine::Log::info(engine::formatText("File {0} not found", {path}));
            return std::nullopt;
        case engine::DataFolder::ReadResult::Status::Hostile:
            SetDamaged(fileName, entry.problem);
            return std::nullopt;
        case engine::DataFolder::ReadResult::Status::Read:
            break;
    }
    return std::move(entry.text);
}

void SaveLoad::SetDamaged(std::string_view fileName, std::string_view why) {
    engine::DataFolder& folder = engine().dataFolder();
    std::string whyNot;
    if (const auto aside = folder.moveAside(fileName, &whyNot)) {
        engine::Log::warning("Save file " + std::string(fileName) + " is damaged (" + std::string(why) +
                             "); kept as " + *aside + " and not applied");
    } else {
        protected_.emplace(fileName);
        engine::Log::error("Save file " + std::string(fileName) + " is damaged (" + std::string(why) +
                           ") and could not be moved aside (" + whyNot + "); it will not be overwritten");
    }
}

void SaveLoad::LoadUserDataFromJson() {
    if (!userSO) return;
    const auto text = ReadFile(_userJsonFile, false);
    if (!text) return;
    UserData data;
    try {
        data = engine::fromJson<UserData>(*text);
    } catch (const engine::JsonError& e) {
        SetDamaged(_userJsonFile, e.what());
        return;
    }
    if (const std::string problem = OutOfRange(data); !problem.empty()) {
        SetDamaged(_userJsonFile, problem);
        return;
    }
    // Older versions let the prize progress grow past its top; the case opens from 100 on either way.
    data.percentPrize = std::min(data.percentPrize, SaveLimits::kMaxPercentPrize);
    userSO->currentSkinId = data.skinId;
    userSO->moneyAmount = data.moneyAmount;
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
    // Entries past the catalogue are checked but not applied: a later version with more skins may
    // have written them. The catalogue's ids are never taken from the file.
    const std::size_t n = std::min(data.allSkin.size(), shopSO->listOfSkin.size());
    for (std::size_t i = 0; i < data.allSkin.size(); ++i)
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
    const std::size_t n = std::min(data.allButton.size(), settingSO->listButtonSetting.size());
    for (std::size_t i = 0; i < data.allButton.size(); ++i)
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

void SaveLoad::WriteTogether(std::vector<std::string> names) {
    // Files a failed write left behind go with this one: written on their own later, a crash between
    // them could split what belongs together.
    for (const std::string& name : pending_)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.insert(names.begin(), name);
    std::vector<std::string> texts;
    std::vector<engine::DataFolder::NamedText> files;
    texts.reserve(names.size());
    for (const std::string& name : names) {
        if (protected_.contains(name)) continue;
        std::string text;
        if (!TextOf(name, text)) continue;
        texts.push_back(std::move(text));
        files.emplace_back(name, texts.back());
    }
    if (files.empty()) return;
    const bool written = engine().dataFolder().writeTogether(files);
    for (const auto& [name, text] : files) {
        if (written) {
            if (auto it = pending_.find(name); it != pending_.end()) pending_.erase(it);
        } else {
            pending_.emplace(name);
        }
    }
}

void SaveLoad::RetryPending() {
    if (!canSaveLoadData || pending_.empty() || changeDepth_ > 0) return;
    WriteTogether({});
}

void SaveLoad::Save(std::string_view fileName) {
    if (!canSaveLoadData) return;
    if (changeDepth_ > 0) {
        std::erase(changed_, fileName);
        changed_.emplace_back(fileName);
        return;
    }
    // The common case, a coin's credit with nothing pending, allocates nothing.
    if (pending_.empty()) {
        if (TextOf(fileName, text_)) Write(fileName, text_);
        return;
    }
    WriteTogether({std::string(fileName)});
}

void SaveLoad::BeginChange() {
    ++changeDepth_;
}

void SaveLoad::EndChange() {
    if (changeDepth_ == 0 || --changeDepth_ > 0) return;
    std::vector<std::string> names = std::move(changed_);
    changed_.clear();
    if (!canSaveLoadData || names.empty()) return;
    WriteTogether(std::move(names));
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
