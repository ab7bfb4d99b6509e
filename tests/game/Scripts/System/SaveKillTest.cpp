// Kills a game that saves in a tight loop (tests/game/SaveKillChild.cpp) at random moments and
// checks after each kill that every save file is absent or one complete text of its record.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingButtonName.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/io/JsonRecord.hpp"

extern char** environ;

using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 30;
constexpr unsigned kSeed = 20240611;

// Starts the child on the folder and returns its pid once it reports its first saved round; -1
// (with a test failure) when it dies or stays silent instead.
pid_t StartSaver(const fs::path& folder, bool together = false) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string program = GLASSWALK_SAVE_KILL_CHILD;
    const std::string dir = folder.string();
    char* const args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()),
                          together ? const_cast<char*>("--together") : nullptr, nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ADD_FAILURE() << "cannot start " << program;
        return -1;
    }
    std::string said;
    char c = 0;
    pollfd wait{out[0], POLLIN, 0};
    while (said.find('\n') == std::string::npos && ::poll(&wait, 1, 20000) == 1 && ::read(out[0], &c, 1) == 1)
        said += c;
    ::close(out[0]);
    if (said != "ready\n") {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ADD_FAILURE() << "the saver never got through its first round";
        return -1;
    }
    return pid;
}

// The exact text the serializer writes for what it reads: a torn or padded file fails here.
template <typename Record>
::testing::AssertionResult IsWholeRecord(const std::string& text, Record& record) {
    try {
        record = engine::fromJson<Record>(text);
    } catch (const engine::JsonError& e) {
        return ::testing::AssertionFailure() << e.what() << " in '" << text << "'";
    }
    if (engine::toJson(record) != text)
        return ::testing::AssertionFailure() << "not its record: '" << text << "'";
    return ::testing::AssertionSuccess();
}

// Returns whether a write was cut short (its temporary is left).
bool ExpectOnlyWholeSaveFiles(const fs::path& folder, int kill) {
    SCOPED_TRACE("after kill " + std::to_string(kill));
    const engine::DataFolder data(folder);
    const std::set<std::string> saves{"User_Data.json", "Map_Data.json", "Shop_Data.json",
                                      "Setting_Data.json"};
    std::set<std::string> temporaries;
    for (const std::string& name : saves)
        temporaries.insert(data.tempPathFor(name).filename().string());
    temporaries.insert(data.tempPathFor(engine::DataFolder::kJournalName).filename().string());
    bool cutShort = false;

    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A write cut short leaves its temporary; the game reads only the four names (and the journal
        // of a change cut short).
        if (temporaries.contains(name) || name == engine::DataFolder::kJournalName) {
            cutShort = true;
            continue;
        }
        EXPECT_TRUE(saves.contains(name)) << "unexpected file " << name;
        const std::string text = TempFolder::readFile(entry.path());
        if (name == "User_Data.json") {
            SaveLoad::UserData user;
            EXPECT_TRUE(IsWholeRecord(text, user));
            EXPECT_EQ(static_cast<int>(user.skinId), user.moneyAmount % 9) << "one write's values: " << text;
        } else if (name == "Map_Data.json") {
            SaveLoad::MapData map;
            EXPECT_TRUE(IsWholeRecord(text, map));
        } else if (name == "Shop_Data.json") {
            SaveLoad::ShopData shop;
            EXPECT_TRUE(IsWholeRecord(text, shop));
            EXPECT_EQ(shop.allSkin.size(), 9u);
        } else {
            SaveLoad::SettingData setting;
            EXPECT_TRUE(IsWholeRecord(text, setting));
            EXPECT_EQ(setting.allButton.size(), 3u);
        }
    }
    return cutShort;
}

TEST(SaveKill, KilledAtAnyMomentTheSaveFilesAreOldOrNewNeverTorn) {
    TempFolder tmp;
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMs(1, 50);
    int cutShort = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = StartSaver(tmp.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended by itself";
        if (ExpectOnlyWholeSaveFiles(tmp.path(), kill)) ++cutShort;
        if (HasFailure()) return;
    }
    // How many kills landed inside a write; timing decides it, so it is reported, not required.
    RecordProperty("killsInsideAWrite", cutShort);

    // The next launch loads without finding damage, and its first saves clear the temporaries.
    engine::LogCapture log;
    UserSO user;
    user.moneyAmount = -1;
    ShopSO shop;
    shop.listOfSkin.resize(9);
    for (std::size_t i = 0; i < 9; ++i)
        shop.listOfSkin[i].idSkin = static_cast<SkinId>(i);
    SettingSO settings;
    MapSO map;
    engine::Engine world(engine::EngineOptions{tmp.path()});
    SaveLoad& save = world.createObject("System").addComponent<SaveLoad>();
    save.canSaveLoadData = true;
    save.userSO = &user;
    save.mapSO = &map;
    save.shopSO = &shop;
    save.settingSO = &settings;
    world.frame(1.0 / 60);
    EXPECT_GT(user.moneyAmount, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0u);
    save.SaveUserDataToJson();
    save.SaveMapDataToJson();
    save.SaveShopDataToJson();
    save.SaveSettingDataToJson();
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"Map_Data.json", "Setting_Data.json", "Shop_Data.json",
                                           "User_Data.json"}));
}

// The saver's rounds as changes of all four files: after every kill the next launch must see the
// four files of one and the same round.
TEST(SaveKill, KilledAtAnyMomentAChangeOfFourFilesIsAllOrNothing) {
    TempFolder tmp;
    std::mt19937 random(kSeed + 1);
    std::uniform_int_distribution<int> delayMs(1, 50);
    int journals = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        const pid_t pid = StartSaver(tmp.path(), /*together=*/true);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
        ExpectOnlyWholeSaveFiles(tmp.path(), kill);
        if (fs::exists(tmp.path() / engine::DataFolder::kJournalName)) ++journals;

        engine::LogCapture log;
        UserSO user;
        ShopSO shop;
        for (std::size_t i = 0; i < 9; ++i)
            shop.listOfSkin.push_back(Skin{static_cast<SkinId>(i), "", 0, i == 0});
        SettingSO settings;
        for (SettingButtonName name : AllValues<SettingButtonName>())
            settings.listButtonSetting.push_back(ButtonSetting{name, "", "", true});
        MapSO map;
        {
            engine::Engine world(engine::EngineOptions{tmp.path()});
            SaveLoad& save = world.createObject("System").addComponent<SaveLoad>();
            save.canSaveLoadData = true;
            save.userSO = &user;
            save.mapSO = &map;
            save.shopSO = &shop;
            save.settingSO = &settings;
            world.frame(1.0 / 60);
            save.canSaveLoadData = false;  // a look only: the saver goes on from here
        }
        EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0u);
        // Every value of a round follows from its balance k.
        const long long k = user.moneyAmount;
        ASSERT_GT(k, 0);
        EXPECT_EQ(static_cast<long long>(map.currentTheme), k % 4) << "balance " << k;
        EXPECT_EQ(static_cast<long long>(map.currentLevel), k % 5) << "balance " << k;
        for (std::size_t i = 1; i < shop.listOfSkin.size(); ++i)
            EXPECT_EQ(shop.listOfSkin[i].isUnlock, ((k >> i) & 1) != 0) << "skin " << i << ", balance " << k;
        for (std::size_t i = 0; i < settings.listButtonSetting.size(); ++i)
            EXPECT_EQ(settings.listButtonSetting[i].isOn, ((k >> i) & 1) != 0)
                << "switch " << i << ", balance " << k;
        EXPECT_FALSE(fs::exists(tmp.path() / engine::DataFolder::kJournalName)) << "completed at the launch";
        if (HasFailure()) return;
    }
    // How many kills landed inside a change; timing decides it, so it is reported, not required.
    RecordProperty("killsInsideAChange", journals);
}

}  // namespace
