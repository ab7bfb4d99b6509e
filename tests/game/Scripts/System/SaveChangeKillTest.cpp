// A purchase and a level entry each change several save files. These tests stop the game, as a kill
// would, after every single change on disk those moments make, launch the game again on what was
// left, and check that it sees the state from before the moment or from after it, never a mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/ShopUI.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "app/SceneButtons.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"
#include "scenes/GameScenes.hpp"

using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// The whole game booted headless to its first level on a data folder.
struct Launch {
    explicit Launch(const fs::path& folder) : eng(engine::EngineOptions{folder, 1}), backend(eng) {
        RegisterGameScenes(eng, std::make_shared<ContentLibrary>());
        eng.loadScene(kBootSceneIndex);
        backend.runUntil([] { return GameManager::instance && GameManager::instance->IsLoadingDone(); }, 600);
        backend.runFrame();
    }
    void Tap(const std::string& name) {
        ASSERT_EQ(glasswalk::SceneButtons::Press(eng, name), "") << name;
        backend.runFrame();
    }
    // From now on the folder takes `changes` more changes, then none: the process is gone.
    void DieAfter(std::optional<int> changes) {
        done = 0;
        eng.dataFolder().setBeforeReplace([this, changes](const fs::path&) {
            if (changes && done >= *changes) return false;
            ++done;
            return true;
        });
    }

    engine::Engine eng;
    engine::HeadlessBackend backend;
    int done = 0;
};

// What the player would see of the state the moment changes.
struct Seen {
    int money = 0;
    bool ownsSkin02 = false;
    SkinId worn = SkinId::Skin_01;
    int level = 0;
    ThemeMap theme = ThemeMap::Theme_01;
    LevelMap mapLevel = LevelMap::Level_01;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "money " << s.money << (s.ownsSkin02 ? ", owns" : ", not owning") << " Skin_02, wears "
               << static_cast<int>(s.worn) << ", level " << s.level << " on map " << static_cast<int>(s.theme)
               << "/" << static_cast<int>(s.mapLevel);
}

Seen Look() {
    const MapManager& maps = *MapManager::instance;
    return {maps.userSO->moneyAmount,   maps.userSO->shopAsset->GetSkin(SkinId::Skin_02)->isUnlock,
            maps.userSO->currentSkinId, GameManager::instance->LevelCurrent,
            maps.mapSO->currentTheme,   maps.mapSO->currentLevel};
}

class SaveChangeKillTest : public ::testing::Test {
  protected:
    // Runs the moment on a fresh copy of the starting files, stopped after `changes` changes on disk
    // (all of them when none), and returns what the next launch sees. `total` gets the number of
    // changes the moment made.
    Seen KilledAfter(std::optional<int> changes, const std::function<void(Launch&)>& moment,
                     int* total = nullptr) {
        fs::remove_all(tmp.path());
        tmp.put("User_Data.json", R"({"skinId":0,"moneyAmount":650,"levelCurrent":3,"percentPrize":30})");
        tmp.put("Map_Data.json", R"({"currentTheme":0,"currentLevel":2})");
        {
            Launch game(tmp.path());
            game.DieAfter(changes);
            moment(game);
            if (total) *total = game.done;
        }
        Launch next(tmp.path());
        return Look();
    }

    // Kills the moment after each of its changes; every launch after it must see `before` or `after`.
    void ExpectBeforeOrAfter(const std::function<void(Launch&)>& moment, const Seen& before,
                             const Seen& after) {
        int total = 0;
        EXPECT_EQ(KilledAfter(std::nullopt, moment, &total), after) << "the moment run to its end";
        ASSERT_GT(total, 1);
        int inconsistent = 0;
        for (int n = 0; n < total; ++n) {
            SCOPED_TRACE("killed after change " + std::to_string(n) + " of " + std::to_string(total));
            const Seen seen = KilledAfter(n, moment);
            if (seen != before && seen != after) {
                ++inconsistent;
                ADD_FAILURE() << "a mix: " << seen;
            }
        }
        EXPECT_EQ(inconsistent, 0);
        RecordProperty("changesKilled", total);
    }

    engine::LogCapture quiet;
    TempFolder tmp;
};

}  // namespace

TEST_F(SaveChangeKillTest, PurchaseIsAllOrNothing) {
    const auto buy = [](Launch& game) {
        game.Tap("skinButton");
        game.Tap("Skin_02");
        game.Tap("unlockByMoneyButton");
    };
    // Skin_02 costs 500; the shop screen keeps the level and the map.
    ExpectBeforeOrAfter(buy, Seen{650, false, SkinId::Skin_01, 3, ThemeMap::Theme_01, LevelMap::Level_03},
                        Seen{150, true, SkinId::Skin_02, 3, ThemeMap::Theme_01, LevelMap::Level_03});
}

TEST_F(SaveChangeKillTest, LevelEntryKeepsTheLevelAndTheMapTogether) {
    // What the bonus screen does when it ends.
    const auto nextLevel = [](Launch& game) {
        EventManager::instance->NextLevelEvent();
        EventManager::instance->EnterLevelEvent();
        game.backend.runFrame();
    };
    ExpectBeforeOrAfter(nextLevel,
                        Seen{650, false, SkinId::Skin_01, 3, ThemeMap::Theme_01, LevelMap::Level_03},
                        Seen{650, false, SkinId::Skin_01, 4, ThemeMap::Theme_01, LevelMap::Level_04});
}
