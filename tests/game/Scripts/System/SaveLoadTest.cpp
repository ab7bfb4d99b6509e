/*
 * Starts small game worlds on a temporary data folder and checks what the save manager reads from
 * and writes to its four JSON files. A test usually puts files in the folder first, because the
 * load runs while a Game is being constructed, and then acts through events or direct save calls.
 * The outcome is read from three places: the asset values in memory, the texts in the folder, and
 * the ordered list of completed writes. A later launch is another Game on the same folder, built
 * once the earlier one has ended. Failures are produced by a hook that refuses the replacement of
 * a file, and the captured log shows what was reported.
 */
#include "Scripts/System/SaveLoad.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"

using engine::LogLevel;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kUser = "User_Data.json";
const char* const kMap = "Map_Data.json";
const char* const kShop = "Shop_Data.json";
const char* const kSetting = "Setting_Data.json";

// One completed write as the data folder reported it. Equality covers name and text, so comparing
// two vectors of these checks the order of the writes and that there were no extra ones.
struct Written {
    std::string name;
    std::string text;
    bool operator==(const Written&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints the file name and JSON when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Written& w) {
    return out << w.name << " " << w.text;
}

// One run of the game on a data folder: the authored assets (balance 40, nine skins priced 0, 100,
// 200 ... with Skin_01 owned, every switch on, map position Theme_02 / Level_03), a world with the
// event hub and the save manager, and the player's handlers of the money and skin events. The first
// frame, which runs the start-up load, has run when the constructor returns.
struct Game {
    // The assets and the list of writes are declared before the world, so they are destroyed after
    // it. The save manager holds plain pointers to the assets and may still write while the world
    // goes down, which reads them and appends to the list.
    UserSO user;
    ShopSO shop;
    SettingSO settings;
    MapSO map;
    std::vector<Written> written;
    std::unique_ptr<engine::Engine> world;
    // Both components belong to the world, so these pointers dangle once Shutdown has run.
    EventManager* hub = nullptr;
    SaveLoad* save = nullptr;

    // The callback runs after all the pointers are wired but before the load. That is the only
    // point where a test can swap an asset or install a failing hook and have the start-up load
    // notice it.
    explicit Game(const fs::path& folder, bool canSave = true,
                  const std::function<void(Game&)>& beforeFirstFrame = {}) {
        user.moneyAmount = 40;
        for (int i = 0; i < 9; ++i)
            shop.listOfSkin.push_back(Skin{static_cast<SkinId>(i), "", 100 * i, i == 0});
        shop.userAsset = &user;
        user.shopAsset = &shop;
        // The switches are added in enum order, so the position in the list equals the id. Saved
        // lists are matched by position and IdsInPlace checks the same rule.
        for (SettingButtonName name : AllValues<SettingButtonName>())
            settings.listButtonSetting.push_back(::ButtonSetting{name, "", "", true});
        // Neither value is the first of its enum, so a file that reads as zeros can be told apart
        // from a file that was not applied.
        map.currentTheme = ThemeMap::Theme_02;
        map.currentLevel = LevelMap::Level_03;

        world = std::make_unique<engine::Engine>(engine::EngineOptions{folder});
        // A refused replacement does not show up here: the retry test makes one failed and one
        // successful save of the user file and counts a single entry.
        world->dataFolder().fileWritten.add([this](const std::string& name, const std::string& text) {
            written.push_back({name, text});
        });
        engine::SceneObject& system = world->createObject("System");
        hub = &system.addComponent<EventManager>();
        save = &system.addComponent<SaveLoad>();
        save->canSaveLoadData = canSave;
        save->userSO = &user;
        save->mapSO = &map;
        save->shopSO = &shop;
        save->settingSO = &settings;
        // The tests expect the saved text to hold the balance after a credit, so this addition
        // must happen before the save manager collects its values: 40 plus a coin of 5 has to be
        // on disk as 45.
        hub->onReceiveMoneyEvent.Subscribe(nullptr, "player",
                                           [this](std::int32_t amount) { user.moneyAmount += amount; });
        hub->onChangeSkinEvent.Subscribe(nullptr, "player",
                                         [this](Skin& skin) { user.currentSkinId = skin.idSkin; });
        if (beforeFirstFrame) beforeFirstFrame(*this);
        world->frame(kFrame);
    }
    // The listeners above captured this object's address, so a copy would leave them changing the
    // original.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() { Shutdown(); }

    // Ending the world is how a test quits the game, including the last retry of failed writes. A
    // second call does nothing because the pointer is already empty, which lets the destructor
    // follow an explicit call. The folder, hub and save must not be used afterwards.
    void Shutdown() { world.reset(); }
    engine::DataFolder& folder() { return world->dataFolder(); }
    std::vector<bool> Owned() const {
        std::vector<bool> out;
        for (const Skin& s : shop.listOfSkin)
            out.push_back(s.isUnlock);
        return out;
    }
    std::vector<bool> Switches() const {
        std::vector<bool> out;
        for (const ::ButtonSetting& b : settings.listButtonSetting)
            out.push_back(b.isOn);
        return out;
    }
    // The catalogues' ids, which no file may change.
    bool IdsInPlace() const {
        // A negative id turns into a huge number in this cast and so fails the comparison as well.
        for (std::size_t i = 0; i < shop.listOfSkin.size(); ++i)
            if (static_cast<std::size_t>(shop.listOfSkin[i].idSkin) != i) return false;
        for (std::size_t i = 0; i < settings.listButtonSetting.size(); ++i)
            if (static_cast<std::size_t>(settings.listButtonSetting[i].buttonName) != i) return false;
        return true;
    }
};

// Every test gets its own folder and log. A Game is a local of the test body, so it ends, with its
// last writes, before either of them is destroyed.
class SaveLoadTest : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return (tmp.path() / name).string(); }
    // This follows links, so a dangling link counts as absent. Tests about links ask for the
    // link's own status instead.
    bool Exists(const std::string& name) const { return fs::exists(tmp.path() / name); }
    // The names in the data folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        // Directory order is unspecified, hence the sort below. Temporaries and files set aside
        // are listed too, so comparing with this list also proves that none were left.
        for (const auto& e : fs::directory_iterator(tmp.path()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    engine::LogCapture log;
    TempFolder tmp;
};

// ---------------------------------------------------------------- first launch and file texts

TEST_F(SaveLoadTest, FirstLaunchLogsFourMissingFilesThenTheLevelEntryWritesUserAndMap) {
    Game game(tmp.path());

    // Only the Info lines are compared, in order. A missing file is normal on a first launch and
    // must not be reported as a warning or an error.
    std::vector<std::string> infos;
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Info) infos.push_back(line.text);
    EXPECT_EQ(infos, (std::vector<std::string>{
                         "File " + PathOf(kUser) + " not found",
                         "File " + PathOf(kMap) + " not found",
                         PathOf(kShop),  // the shop load names its path first
                         "File " + PathOf(kShop) + " not found",
                         "File " + PathOf(kSetting) + " not found",
                     }));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
    EXPECT_EQ(game.user.moneyAmount, 40) << "authored values stay";
    EXPECT_TRUE(Files().empty()) << "loading writes nothing";

    game.hub->EnterLevelEvent();
    // Enums are stored as zero-based numbers, so Theme_02 is 1 and Level_03 is 2. With no file
    // read, the level counter starts at 1 and the prize progress at 0.
    EXPECT_EQ(game.written, (std::vector<Written>{
                                {kUser, R"({"skinId":0,"moneyAmount":40,"levelCurrent":1,"percentPrize":0})"},
                                {kMap, R"({"currentTheme":1,"currentLevel":2})"},
                            }));
    EXPECT_EQ(Files(), (std::vector<std::string>{kMap, kUser}));
}

TEST_F(SaveLoadTest, EachFileIsOneCompactObjectInFieldOrderAndLoadsBackByPosition) {
    // Without a game manager the level counters read are written back unchanged.
    tmp.put(kUser, R"({"skinId":0,"moneyAmount":0,"levelCurrent":7,"percentPrize":60})");
    {
        Game game(tmp.path());
        game.user.currentSkinId = SkinId::Skin_03;
        game.user.moneyAmount = 120;
        game.map.currentTheme = ThemeMap::Theme_03;
        game.map.currentLevel = LevelMap::Level_05;
        // The save writes as many entries as the list holds, so cutting it to three produces a
        // short file. The next game loads that file into a full list of nine.
        game.shop.listOfSkin.resize(3);
        game.shop.listOfSkin[2].isUnlock = true;
        game.settings.listButtonSetting[1].isOn = false;
        game.save->SaveUserDataToJson();
        game.save->SaveMapDataToJson();
        game.save->SaveShopDataToJson();
        game.save->SaveSettingDataToJson();
    }
    EXPECT_EQ(tmp.get(kUser), R"({"skinId":2,"moneyAmount":120,"levelCurrent":7,"percentPrize":60})");
    EXPECT_EQ(tmp.get(kMap), R"({"currentTheme":2,"currentLevel":4})");
    EXPECT_EQ(tmp.get(kShop), R"({"allSkin":[{"skinId":0,"isUnlock":true},{"skinId":1,"isUnlock":false},)"
                              R"({"skinId":2,"isUnlock":true}]})");
    EXPECT_EQ(tmp.get(kSetting),
              R"({"allButton":[{"buttonName":0,"isOn":true},{"buttonName":1,"isOn":false},)"
              R"({"buttonName":2,"isOn":true}]})");

    // The block above has ended the first game. SaveLoad::instance is static and a second manager
    // removes itself, so two games must not overlap.
    Game next(tmp.path());
    EXPECT_EQ(next.user.currentSkinId, SkinId::Skin_03);
    EXPECT_EQ(next.user.moneyAmount, 120);
    EXPECT_EQ(next.map.currentTheme, ThemeMap::Theme_03);
    EXPECT_EQ(next.map.currentLevel, LevelMap::Level_05);
    EXPECT_EQ(next.Owned(), (std::vector<bool>{true, false, true, false, false, false, false, false, false}))
        << "a three-entry file leaves the other six as authored";
    EXPECT_EQ(next.Switches(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(next.IdsInPlace());
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

TEST_F(SaveLoadTest, ListLengthsAndAbsentMembers) {
    struct Case {
        const char* what;
        const char* shop;
        std::vector<bool> owned;
    };
    // Entries are matched by position and must carry the id of their place. The twelve-entry list
    // is accepted because ids 9 to 11 sit at places 9 to 11. An empty entry reads as id 0, which
    // is right only at place 0, so the second entry of the third case has to spell out its id.
    const Case cases[] = {
        {"twelve entries for nine skins: the first nine apply, the rest are ignored unchecked",
         R"({"allSkin":[{"skinId":0,"isUnlock":false},{"skinId":1,"isUnlock":true},{"skinId":2,"isUnlock":true},
            {"skinId":3,"isUnlock":true},{"skinId":4,"isUnlock":true},{"skinId":5,"isUnlock":true},
            {"skinId":6,"isUnlock":true},{"skinId":7,"isUnlock":true},{"skinId":8,"isUnlock":true},
            {"skinId":9,"isUnlock":true},{"skinId":10,"isUnlock":false},{"skinId":11,"isUnlock":true}]})",
         {false, true, true, true, true, true, true, true, true}},
        {"a shorter list leaves the rest",
         R"({"allSkin":[{"skinId":0,"isUnlock":true},{"skinId":1,"isUnlock":true}]})",
         {true, true, false, false, false, false, false, false, false}},
        {"absent members read 0 and false",
         R"({"allSkin":[{},{"skinId":1}]})",
         {false, false, false, false, false, false, false, false, false}},
        {"an absent list changes nothing",
         R"({})",
         {true, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.put(kShop, c.shop);
        Game game(tmp.path());
        // Skin_01 starts out owned, so the first and third cases show that a file can also take
        // ownership away, while the last shows that a missing list leaves it alone.
        EXPECT_EQ(game.Owned(), c.owned);
        EXPECT_TRUE(game.IdsInPlace());
        EXPECT_FALSE(Exists(std::string(kShop) + ".bad"));
    }

    // (An absent level number reads 0, which no game writes: that file is damaged, see below.)
    tmp.put(kUser, R"({"moneyAmount":30,"levelCurrent":3})");
    tmp.put(kMap, R"({"currentLevel":3})");
    Game game(tmp.path());
    EXPECT_EQ(game.user.currentSkinId, SkinId::Skin_01);
    EXPECT_EQ(game.user.moneyAmount, 30);
    // The authored theme was Theme_02. A member missing from a file that is otherwise accepted is
    // applied as 0 and does not keep the authored value.
    EXPECT_EQ(game.map.currentTheme, ThemeMap::Theme_01);
    EXPECT_EQ(game.map.currentLevel, LevelMap::Level_04);
    game.save->SaveUserDataToJson();
    EXPECT_EQ(tmp.get(kUser), R"({"skinId":0,"moneyAmount":30,"levelCurrent":3,"percentPrize":0})");
}

// ---------------------------------------------------------------- save moments

TEST_F(SaveLoadTest, EveryMoneyCreditReachesTheUserFileAtOnce) {
    Game game(tmp.path());
    // Three coins of 5 on the starting 40 give 55. No level entry or explicit save takes place, so
    // the event alone must cause the write.
    for (int coin = 0; coin < 3; ++coin)
        game.hub->RecevieMoneyEvent(5);
    EXPECT_EQ(tmp.get(kUser), R"({"skinId":0,"moneyAmount":55,"levelCurrent":1,"percentPrize":0})");

    // Rewards of the win, prize-case and bonus screens, with no level entry after them yet.
    game.hub->RecevieMoneyEvent(150);
    // Thirty characters reach exactly through the comma after a three-digit balance, so 2050 would
    // not pass for 205. The sums are 55 + 150 = 205, then 205 - 100 = 105 for the debit.
    EXPECT_EQ(tmp.get(kUser).substr(0, 30), R"({"skinId":0,"moneyAmount":205,)");
    game.hub->RecevieMoneyEvent(-100);
    EXPECT_EQ(tmp.get(kUser).substr(0, 30), R"({"skinId":0,"moneyAmount":105,)");
    EXPECT_EQ(game.written.size(), 5u) << "one user write per credit, nothing else";
    for (const Written& w : game.written)
        EXPECT_EQ(w.name, kUser);
}

TEST_F(SaveLoadTest, BuyingASkinWritesTheShopThenTheUserWithTheBalanceAfterThePrice) {
    Game game(tmp.path());
    // The skin at place 4 costs 400, so the user file must end with 650 - 400 = 250.
    game.user.moneyAmount = 650;
    // The shop's purchase: own, wear, debit, then save the shop and the user.
    Skin& skin = game.shop.listOfSkin[4];
    skin.isUnlock = true;
    game.hub->ChangeSkinEvent(skin);
    game.hub->RecevieMoneyEvent(-skin.money);
    // The debit has already caused a write of its own. Clearing the list leaves just the two
    // explicit saves to be checked for their order.
    game.written.clear();
    game.save->SaveShopDataToJson();
    game.save->SaveUserDataToJson();

    ASSERT_EQ(game.written.size(), 2u);
    EXPECT_EQ(game.written[0].name, kShop);
    EXPECT_NE(game.written[0].text.find(R"({"skinId":4,"isUnlock":true})"), std::string::npos);
    EXPECT_EQ(game.written[1],
              (Written{kUser, R"({"skinId":4,"moneyAmount":250,"levelCurrent":1,"percentPrize":0})"}));
}

TEST_F(SaveLoadTest, TogglingASwitchWritesItsPlaceAndKeepsTheOthers) {
    Game game(tmp.path());
    game.settings.listButtonSetting[0].isOn = false;  // music was off already
    // The lookup returns a pointer into the list itself, so the change shows at place 1 of the
    // saved file.
    game.settings.GetButtonByName(SettingButtonName::Vibrate_Button)->isOn = false;
    game.save->SaveSettingDataToJson();
    EXPECT_EQ(tmp.get(kSetting),
              R"({"allButton":[{"buttonName":0,"isOn":false},{"buttonName":1,"isOn":false},)"
              R"({"buttonName":2,"isOn":true}]})");
    // Ended by hand so that the next game finds no other save manager in place.
    game.Shutdown();

    Game next(tmp.path());
    EXPECT_EQ(next.Switches(), (std::vector<bool>{false, false, true}));
}

TEST_F(SaveLoadTest, ResetChangesMemoryOnlyAndTheNextLevelEntryWritesIt) {
    // All these values differ from what the reset sets, and the level and prize counters are there
    // to show what it does not touch.
    tmp.put(kUser, R"({"skinId":4,"moneyAmount":500,"levelCurrent":7,"percentPrize":60})");
    tmp.put(kMap, R"({"currentTheme":3,"currentLevel":1})");
    Game game(tmp.path());
    game.shop.listOfSkin[0].isUnlock = false;
    game.shop.listOfSkin[4].isUnlock = true;
    game.settings.listButtonSetting[2].isOn = false;

    game.save->ResetDataBase();
    // The list would also show a write that put back identical text, which comparing the files
    // would miss.
    EXPECT_TRUE(game.written.empty()) << "the reset writes no file";
    EXPECT_EQ(game.user.currentSkinId, SkinId::Skin_01);
    // The reset goes to zero and not to the authored balance of 40.
    EXPECT_EQ(game.user.moneyAmount, 0);
    EXPECT_EQ(game.Owned(),
              (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(game.Switches(), (std::vector<bool>{true, true, true}));

    game.hub->EnterLevelEvent();
    // The level 7 and progress 60 read at the start outlive the reset, while the map goes to its
    // first theme and first level and not to the authored position.
    EXPECT_EQ(game.written, (std::vector<Written>{
                                {kUser, R"({"skinId":0,"moneyAmount":0,"levelCurrent":7,"percentPrize":60})"},
                                {kMap, R"({"currentTheme":0,"currentLevel":0})"},
                            }));
}

TEST_F(SaveLoadTest, WithTheMasterSwitchOffNothingIsLoadedOrWritten) {
    tmp.put(kUser, R"({"skinId":4,"moneyAmount":500,"levelCurrent":7,"percentPrize":60})");
    const std::string before = tmp.get(kUser);
    {
        Game game(tmp.path(), /*canSave=*/false);
        EXPECT_EQ(game.user.moneyAmount, 40) << "no start-up load";
        EXPECT_FALSE(log.contains("not found"));

        game.hub->EnterLevelEvent();
        game.hub->RecevieMoneyEvent(5);
        game.hub->ChangeSkinEvent(game.shop.listOfSkin[0]);
        game.save->SaveShopDataToJson();
        game.save->SaveSettingDataToJson();
        // The focus change is posted and then handled by the frame that follows, so both lines are
        // needed before the list of writes means anything.
        game.world->postFocus(false);
        game.world->frame(kFrame);
        EXPECT_TRUE(game.written.empty());

        // The explicit load still works.
        game.save->LoadUserDataFromJson();
        EXPECT_EQ(game.user.moneyAmount, 500);
    }
    // Checked after the block so that the game's shutdown is covered too: with the switch off it
    // must not write either.
    EXPECT_EQ(Files(), (std::vector<std::string>{kUser}));
    EXPECT_EQ(tmp.get(kUser), before);
}

// ---------------------------------------------------------------- damaged files

TEST_F(SaveLoadTest, DamagedFileIsAppliedNotAtAllAndKeptAsideBeforeAFreshOneIsWritten) {
    struct Case {
        const char* file;
        const char* text;
    };
    // Together with the range test below, these cases fix the limits: balance 0 to 2000000000,
    // level 1 to 1000000, skin 0 to 8, theme 0 to 3, map level 0 to 4. The rest are broken JSON,
    // wrong types, a number too large for 32 bits and ids out of place. Negative prize progress is
    // refused, whereas progress above its top is brought down to it.
    const Case cases[] = {
        {kUser, R"({"skinId":9,"moneyAmount":999,"levelCurrent":4})"},
        {kUser, R"({"skinId":-1,"moneyAmount":999,"levelCurrent":4})"},
        {kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":4)"},
        {kUser, R"({"skinId":1,"moneyAmount":"999","levelCurrent":4})"},
        {kUser, R"({"skinId":1,"moneyAmount":3000000000,"levelCurrent":4})"},
        {kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":4} trailing)"},
        {kUser, R"([{"skinId":1,"moneyAmount":999,"levelCurrent":4}])"},
        {kUser, ""},
        // Counters outside what play can reach.
        {kUser, R"({"skinId":1,"moneyAmount":999})"},
        {kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":0})"},
        {kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":-2147483648})"},
        {kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":1000001})"},
        {kUser, R"({"skinId":1,"moneyAmount":-1,"levelCurrent":4})"},
        {kUser, R"({"skinId":1,"moneyAmount":2000000001,"levelCurrent":4})"},
        {kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":4,"percentPrize":-30})"},
        {kMap, R"({"currentTheme":4,"currentLevel":0})"},
        {kMap, R"({"currentTheme":0,"currentLevel":5})"},
        {kMap, R"({"currentTheme":0,"currentLevel":-1})"},
        // An id that is not its position's: the file was written for another catalogue or altered.
        {kShop, R"({"allSkin":[{"skinId":4,"isUnlock":false},{"skinId":1,"isUnlock":true}]})"},
        {kShop, R"({"allSkin":[{"skinId":0,"isUnlock":false},{"skinId":4,"isUnlock":true}]})"},
        {kShop, R"({"allSkin":[{"skinId":0,"isUnlock":false},{"skinId":99,"isUnlock":true}]})"},
        {kShop, R"({"allSkin":[{"skinId":0,"isUnlock":"yes"}]})"},
        {kShop, R"({"allSkin":{"skinId":0,"isUnlock":false}})"},
        // Past the catalogue an entry must still carry the id of its own place.
        {kShop,
         R"({"allSkin":[{"skinId":0,"isUnlock":true},{"skinId":1},{"skinId":2},{"skinId":3},{"skinId":4},
            {"skinId":5},{"skinId":6},{"skinId":7},{"skinId":8},{"skinId":99,"isUnlock":true}]})"},
        {kShop,
         R"({"allSkin":[{"skinId":0,"isUnlock":true},{"skinId":1},{"skinId":2},{"skinId":3},{"skinId":4},
            {"skinId":5},{"skinId":6},{"skinId":7},{"skinId":8},{"skinId":9},{"skinId":4,"isUnlock":true}]})"},
        {kSetting, R"({"allButton":[{"buttonName":0,"isOn":false},{"buttonName":3,"isOn":false}]})"},
        {kSetting, R"({"allButton":[{"buttonName":1,"isOn":false},{"buttonName":0,"isOn":false}]})"},
        {kSetting, R"({"allButton":[{"buttonName":0,"isOn":0}]})"},
        {kSetting, R"({"allButton":[{"buttonName":0},{"buttonName":1},{"buttonName":2},{"buttonName":-3}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        // This also removes the copy set aside by the previous case. Otherwise the next damaged
        // user file would be kept under a numbered name and the check for the plain one would
        // fail.
        fs::remove_all(tmp.path());
        tmp.put(c.file, c.text);
        // A sound file beside it is still loaded.
        const bool otherIsMap = std::string(c.file) != kMap;
        // The sound file is the map unless the map is the damaged one; then it is a user file with
        // a balance of 7.
        tmp.put(otherIsMap ? kMap : kUser, otherIsMap ? R"({"currentTheme":3,"currentLevel":4})"
                                                      : R"({"skinId":0,"moneyAmount":7,"levelCurrent":2})");
        log.clear();

        Game game(tmp.path());
        const std::string bad = std::string(c.file) + ".bad";
        // The damaged file is renamed, not copied, so its old name must be free.
        EXPECT_FALSE(Exists(c.file));
        EXPECT_EQ(tmp.get(bad), c.text) << "kept byte for byte";
        // The one warning belongs to the damaged file. The files that are merely missing are
        // logged at a lower level.
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.contains(bad));

        EXPECT_EQ(game.user.currentSkinId, SkinId::Skin_01);
        // The damaged user texts that parse carry 999, so 40 shows that not even their valid
        // members were applied. The 7 comes from the sound file beside a damaged map.
        EXPECT_EQ(game.user.moneyAmount, otherIsMap ? 40 : 7);
        EXPECT_EQ(game.map.currentTheme, otherIsMap ? ThemeMap::Theme_04 : ThemeMap::Theme_02);
        // Several damaged lists begin with a valid entry that switches Skin_01 off. It still being
        // owned proves that the whole list is checked before any entry is applied.
        EXPECT_EQ(game.Owned(),
                  (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
        EXPECT_EQ(game.Switches(), (std::vector<bool>{true, true, true}));
        EXPECT_TRUE(game.IdsInPlace());

        // The next save writes a fresh file; the damaged one stays aside.
        game.save->SaveUserDataToJson();
        game.save->SaveMapDataToJson();
        game.save->SaveShopDataToJson();
        game.save->SaveSettingDataToJson();
        EXPECT_TRUE(Exists(c.file));
        EXPECT_EQ(tmp.get(bad), c.text);
    }
}

TEST_F(SaveLoadTest, CountersAtTheEndsOfTheirRangesAreApplied) {
    const char* const texts[] = {
        R"({"skinId":8,"moneyAmount":0,"levelCurrent":1,"percentPrize":0})",
        // The case holds more than 100 from the win that fills it until it has opened: 90 + 30.
        R"({"skinId":0,"moneyAmount":2000000000,"levelCurrent":1000000,"percentPrize":120})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        tmp.put(kUser, text);
        log.clear();
        Game game(tmp.path());
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
        game.save->SaveUserDataToJson();
        // Comparing the full text shows that neither limit is clamped or rejected and that the
        // counters pass through the save manager unchanged.
        EXPECT_EQ(tmp.get(kUser), text) << "read and written back unchanged";
    }
}

TEST_F(SaveLoadTest, PrizeProgressAboveItsTopFromAnOlderVersionIsKeptAtTheTop) {
    // Older versions let the progress grow past 120 (a skipped opening kept it and the next win added
    // 30): the rest of such a file is good, so only the progress is brought back into range.
    for (const char* prize : {"121", "150", "2147483647"}) {
        // The values are one above the top, a plausible larger one, and the largest 32-bit signed
        // number.
        SCOPED_TRACE(prize);
        tmp.put(kUser, std::string(R"({"skinId":3,"moneyAmount":640,"levelCurrent":9,"percentPrize":)") +
                           prize + "}");
        log.clear();
        Game game(tmp.path());
        EXPECT_FALSE(fs::exists(tmp.path() / (std::string(kUser) + ".bad")));
        game.save->SaveUserDataToJson();
        EXPECT_EQ(tmp.get(kUser), R"({"skinId":3,"moneyAmount":640,"levelCurrent":9,"percentPrize":120})");
    }
}

TEST_F(SaveLoadTest, NewerDamageNeverReplacesAnOlderBadCopy) {
    tmp.put(std::string(kUser) + ".bad", "first");
    tmp.put(std::string(kUser) + ".bad.1", "second");
    // A folder holds this name, not a file. The search for a free name must count it as taken and
    // go on to the next number, leaving the folder and its contents in place.
    fs::create_directories(tmp.path() / (std::string(kUser) + ".bad.2") / "in-the-way");
    tmp.put(kUser, "third");
    Game game(tmp.path());
    EXPECT_TRUE(log.contains("kept as " + std::string(kUser) + ".bad.3"));
    EXPECT_EQ(tmp.get(std::string(kUser) + ".bad"), "first");
    EXPECT_EQ(tmp.get(std::string(kUser) + ".bad.1"), "second");
    EXPECT_TRUE(fs::is_directory(tmp.path() / (std::string(kUser) + ".bad.2") / "in-the-way"));
    EXPECT_EQ(tmp.get(std::string(kUser) + ".bad.3"), "third");
}

// Folders, links and pipes at a save name are never read or written through: they are moved aside
// whole and the game goes on from its content's values, saving as usual.
TEST_F(SaveLoadTest, WhatIsNotAPlainFileAtASaveNameIsMovedAsideAndSavingGoesOn) {
    const TempFolder outside("outside");
    // This is a perfectly valid save, so a load that followed the link would succeed and show a
    // balance of 900 in place of 40.
    const std::string secret = R"({"skinId":3,"moneyAmount":900,"levelCurrent":5,"percentPrize":0})";
    outside.put("target.json", secret);
    struct Case {
        const char* what;
        fs::file_type kind;
        std::function<void(const fs::path&)> make;
    };
    // The kind is what must be found under the new name: the entry itself is moved, not what it
    // points to. The pipe matters because opening one for reading normally waits until a writer
    // appears, so a load that simply opened it would hang.
    const Case cases[] = {
        {"a folder", fs::file_type::directory,
         [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a link to itself", fs::file_type::symlink,
         [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a dangling link", fs::file_type::symlink,
         [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
        {"a link to a good file outside", fs::file_type::symlink,
         [&](const fs::path& p) { fs::create_symlink(outside.path() / "target.json", p); }},
        {"a pipe", fs::file_type::fifo, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases)
        for (const char* file : {kUser, kMap, kShop, kSetting}) {
            SCOPED_TRACE(std::string(file) + " is " + c.what);
            fs::remove_all(tmp.path());
            // The makers work directly on the path, so the folder has to exist before they run.
            fs::create_directories(tmp.path());
            c.make(tmp.path() / file);
            log.clear();

            Game game(tmp.path());
            const std::string bad = std::string(file) + ".bad";
            // The link's own status is asked for, because following it would report the outside
            // file, nothing, or an error for the link to itself.
            EXPECT_EQ(fs::symlink_status(tmp.path() / bad).type(), c.kind) << "moved aside as it is";
            EXPECT_EQ(log.count(LogLevel::Warning), 1u);
            EXPECT_EQ(log.count(LogLevel::Error), 0u);
            EXPECT_TRUE(log.contains("kept as " + bad));
            // Something was at the name, so calling it missing would hide the cause from the
            // reader of the log.
            EXPECT_FALSE(log.contains(std::string(file) + " not found"));
            EXPECT_EQ(game.user.moneyAmount, 40);
            EXPECT_EQ(game.map.currentTheme, ThemeMap::Theme_02);

            game.hub->EnterLevelEvent();
            game.save->SaveShopDataToJson();
            game.save->SaveSettingDataToJson();
            // The level entry covers the user and map files and the two calls the others, so
            // whichever name was blocked has been saved by now and must be a plain file.
            EXPECT_EQ(fs::symlink_status(tmp.path() / file).type(), fs::file_type::regular);
            EXPECT_TRUE(game.save->PendingWrites().empty());
            EXPECT_EQ(outside.get("target.json"), secret) << "nothing outside the folder is written";
        }
}

TEST_F(SaveLoadTest, UnreadableSaveFileIsMovedAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    tmp.put(kUser, R"({"skinId":1,"moneyAmount":999,"levelCurrent":4})");
    // Renaming needs rights on the folder and not on the file, so a file that cannot be read can
    // still be moved aside.
    fs::permissions(tmp.path() / kUser, fs::perms::none);
    Game game(tmp.path());
    EXPECT_TRUE(log.contains("kept as " + std::string(kUser) + ".bad"));
    EXPECT_EQ(game.user.moneyAmount, 40);
    game.save->SaveUserDataToJson();
    // With a two-digit balance thirty characters reach one further, to the quote that opens the
    // next member.
    EXPECT_EQ(tmp.get(kUser).substr(0, 30), R"({"skinId":0,"moneyAmount":40,")");
}

TEST_F(SaveLoadTest, DamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::string text = R"({"skinId":12,"moneyAmount":4000})";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a damaged text", [&] { tmp.put(kUser, text); }},
        {"a folder", [&] { fs::create_directories(tmp.path() / kUser / "keep"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp.path());
        fs::create_directories(tmp.path());
        c.make();
        log.clear();
        // The folder refuses to rename the file (read-only storage, say).
        Game game(tmp.path(), true, [](Game& g) {
            // The refusal must be in place before the first frame, since that is when the load
            // tries to move the file. It applies to the user file alone, so the map can still be
            // saved.
            g.folder().setBeforeReplace([](const fs::path& p) { return p.filename() != kUser; });
        });
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << "said once";
        EXPECT_TRUE(log.contains("could not be moved aside"));
        EXPECT_EQ(game.user.moneyAmount, 40);

        // Both events would normally save the user file. The manager has to remember that the name
        // still holds something it could not move, and leave it out.
        game.hub->RecevieMoneyEvent(5);
        game.hub->EnterLevelEvent();
        // The shutdown comes before the checks so that a last retry would be caught as well.
        game.Shutdown();
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << "the saves skip it without a word";
        if (fs::is_directory(tmp.path() / kUser)) {
            EXPECT_TRUE(fs::exists(tmp.path() / kUser / "keep"));
        } else {
            EXPECT_EQ(tmp.get(kUser), text);
        }
        EXPECT_TRUE(Exists(kMap)) << "the other files are saved as usual";
    }
}

// ---------------------------------------------------------------- failed and interrupted writes

TEST_F(SaveLoadTest, InterruptedWriteKeepsTheOldFileAndTheGameNeverReadsTheTemporary) {
    Game game(tmp.path());
    game.save->SaveUserDataToJson();
    const std::string old = tmp.get(kUser);
    game.folder().setBeforeReplace([](const fs::path&) { return false; });  // dies before the rename
    game.hub->RecevieMoneyEvent(500);
    EXPECT_EQ(tmp.get(kUser), old);
    EXPECT_TRUE(fs::exists(game.folder().tempPathFor(kUser)))
        << "the complete new text is left as a temporary";
    game.folder().setBeforeReplace(nullptr);
    // Without this the shutdown would retry the failed save and put 540 on disk, and the next
    // launch would prove nothing about the old text.
    game.save->canSaveLoadData = false;  // the process is gone: no retry at its shutdown
    game.Shutdown();

    Game next(tmp.path());
    EXPECT_EQ(next.user.moneyAmount, 40) << "the old text, not the temporary, is read";
    next.save->SaveUserDataToJson();
    // A completed save leaves no temporary behind, not even one from an earlier run.
    EXPECT_FALSE(fs::exists(next.folder().tempPathFor(kUser)));
}

TEST_F(SaveLoadTest, FailedWriteIsRetriedWithTheThenCurrentValues) {
    struct Case {
        const char* when;
        std::function<void(Game&)> next;
    };
    // Each case is a different occasion for the retry. The second also guards against writing the
    // file twice, once as the retry and once as the save that was asked for.
    const Case cases[] = {
        {"at the next save of another file", [](Game& g) { g.save->SaveSettingDataToJson(); }},
        {"at the next save of the same file, once", [](Game& g) { g.save->SaveUserDataToJson(); }},
        {"when the app loses focus",
         [](Game& g) {
             g.world->postFocus(false);
             g.world->frame(kFrame);
         }},
        {"at shutdown", [](Game& g) { g.Shutdown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        fs::remove_all(tmp.path());
        Game game(tmp.path());
        bool full = true;  // storage full
        game.folder().setBeforeReplace([&full](const fs::path&) { return !full; });
        game.hub->RecevieMoneyEvent(5);
        EXPECT_FALSE(Exists(kUser));
        EXPECT_EQ(game.save->PendingWrites().size(), 1u);

        full = false;
        // The failed save was made with a balance of 45. Changing the field directly causes no
        // save, so finding 70 on disk shows that the retry collects fresh values and does not
        // replay the old text.
        game.user.moneyAmount = 70;
        c.next(game);
        EXPECT_EQ(tmp.get(kUser), R"({"skinId":0,"moneyAmount":70,"levelCurrent":1,"percentPrize":0})");
        // The list belongs to Game and not to the world, so it can still be read after the
        // shutdown case.
        const auto userWrites = std::count_if(game.written.begin(), game.written.end(),
                                              [](const Written& w) { return w.name == kUser; });
        EXPECT_EQ(userWrites, 1);
        // In the shutdown case the world is gone and the save manager with it, so its pending list
        // can no longer be asked for.
        if (game.world) {
            EXPECT_TRUE(game.save->PendingWrites().empty());
        }
    }
}

// ---------------------------------------------------------------- assets the saves belong to

TEST_F(SaveLoadTest, TheMapPositionBelongsToTheMapTheGamePlays) {
    for (bool newLevel : {false, true}) {
        SCOPED_TRACE(newLevel ? "new_level on: MapSO_New" : "new_level off: MapSO");
        fs::remove_all(tmp.path());
        tmp.put(kMap, R"({"currentTheme":2,"currentLevel":3})");
        GameAssets assets(std::make_shared<ContentLibrary>());
        assets.newLevelSwitch = [newLevel] { return newLevel; };
        // The switch decides which of the two map assets is played, and both settings are tried so
        // that neither asset can win by being a fixed choice.
        MapSO& played = assets.Map(newLevel ? GameAssets::kNewMapAsset : GameAssets::kMapAsset);
        MapSO& other = assets.Map(newLevel ? GameAssets::kMapAsset : GameAssets::kNewMapAsset);

        // The scene names the other asset; the played one wins.
        Game game(tmp.path(), true, [&](Game& g) {
            g.save->mapSO = &other;
            g.save->gameAssets = &assets;
        });
        // The file's 2 and 3 are zero-based, so they must arrive as Theme_03 and Level_04, and
        // only in the played asset.
        EXPECT_EQ(played.currentTheme, ThemeMap::Theme_03);
        EXPECT_EQ(played.currentLevel, LevelMap::Level_04);
        EXPECT_EQ(other.currentTheme, ThemeMap::Theme_01);
        EXPECT_EQ(other.currentLevel, LevelMap::Level_01);

        // Saving and resetting must use the same asset as loading. If they fell back to the one
        // the scene names, the file would get 0 and 0.
        played.currentLevel = LevelMap::Level_05;
        game.hub->EnterLevelEvent();
        EXPECT_EQ(tmp.get(kMap), R"({"currentTheme":2,"currentLevel":4})");
        game.save->ResetDataBase();
        EXPECT_EQ(played.currentTheme, ThemeMap::Theme_01);
    }
}

TEST_F(SaveLoadTest, SaveWithoutItsSourceAssetLeavesTheFileAlone) {
    struct Case {
        const char* file;
        std::function<void(SaveLoad&)> unset;
        std::function<void(SaveLoad&)> saveIt;
    };
    const Case cases[] = {
        {kUser, [](SaveLoad& s) { s.userSO = nullptr; }, [](SaveLoad& s) { s.SaveUserDataToJson(); }},
        {kMap, [](SaveLoad& s) { s.mapSO = nullptr; }, [](SaveLoad& s) { s.SaveMapDataToJson(); }},
        {kShop, [](SaveLoad& s) { s.shopSO = nullptr; }, [](SaveLoad& s) { s.SaveShopDataToJson(); }},
        {kSetting, [](SaveLoad& s) { s.settingSO = nullptr; },
         [](SaveLoad& s) { s.SaveSettingDataToJson(); }},
    };
    {
        Game game(tmp.path());
        // An owned fourth skin makes the saved shop differ from the authored one, so writing fresh
        // values over it would be noticed.
        game.shop.listOfSkin[3].isUnlock = true;
        game.save->SaveUserDataToJson();
        game.save->SaveMapDataToJson();
        game.save->SaveShopDataToJson();
        game.save->SaveSettingDataToJson();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = tmp.get(c.file);
        // The asset is taken away before the first frame, so the start-up load also runs without
        // it and must leave the file where it is.
        Game game(tmp.path(), true, [&](Game& g) { c.unset(*g.save); });
        c.saveIt(*game.save);
        EXPECT_TRUE(game.written.empty());
        EXPECT_EQ(tmp.get(c.file), before);
    }
}

// ---------------------------------------------------------------- instance and development tools

TEST_F(SaveLoadTest, SecondSaveManagerRemovesOnlyItself) {
    Game game(tmp.path());
    engine::SceneObject& extra = game.world->createObject("Extra");
    extra.addComponent<SaveLoad>();
    // The extra component is dealt with during this frame, so the checks must come after it. Only
    // the component goes; the object that carried it stays in the world.
    game.world->frame(kFrame);
    EXPECT_EQ(SaveLoad::instance.get(), game.save);
    EXPECT_EQ(extra.getComponent<SaveLoad>(), nullptr);
    EXPECT_EQ(game.world->findByName("Extra"), &extra);
}

TEST_F(SaveLoadTest, DeletesRemoveTheFilesAndNoRetryBringsThemBack) {
    Game game(tmp.path());
    game.save->SaveUserDataToJson();
    game.save->SaveShopDataToJson();
    // The refused save makes the map a pending write with no file on disk, which is the state the
    // delete has to clear.
    game.folder().setBeforeReplace([](const fs::path&) { return false; });
    game.save->SaveMapDataToJson();  // fails: pending
    game.folder().setBeforeReplace(nullptr);
    // The failed save left its temporary, and Files() lists those too. Removing it here keeps the
    // check below about the save files alone.
    fs::remove(game.folder().tempPathFor(kMap));
    log.clear();

    game.save->DeleteDataBase();
    EXPECT_TRUE(Files().empty());
    // One line for each file that was not there: the map, whose save failed, and the settings,
    // which were not saved. Files that are deleted log nothing.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("No " + PathOf(kMap)));
    EXPECT_TRUE(log.contains("No " + PathOf(kSetting)));
    EXPECT_EQ(game.user.moneyAmount, 40) << "memory is untouched";

    // Shutdown retries pending writes, so the map file would reappear here if the delete had not
    // dropped its entry.
    game.Shutdown();
    EXPECT_TRUE(Files().empty());
}

}  // namespace
