// A game that does nothing but save, for the save kill test: boots an engine on the data folder
// named by its argument with a save manager, loads what the last run left, then rewrites the four
// save files in a tight loop with changing values until it is killed. It writes "ready" on stdout
// once the first round is on disk, so every kill lands on a replace of existing files. With
// --together each round's four saves are one change (written through the journal), so a kill must
// leave all four files of one round.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    const bool together = argc == 3 && std::string_view(argv[2]) == "--together";
    if (argc != 2 && !together) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [--together]\n", argv[0]);
        return 2;
    }
    // Missing files on the first run are expected; damage is not, and is shown.
    engine::Log::setStderr(false);
    engine::Log::addSink([](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", std::string(text).c_str());
    });

    UserSO user;
    ShopSO shop;
    SettingSO settings;
    MapSO map;
    for (SkinId id : AllValues<SkinId>())
        shop.listOfSkin.push_back(Skin{id, "", 100 * static_cast<int>(id), id == SkinId::Skin_01});
    for (SettingButtonName name : AllValues<SettingButtonName>())
        settings.listButtonSetting.push_back(ButtonSetting{name, "", "", true});

    engine::Engine world(engine::EngineOptions{argv[1]});
    SaveLoad& save = world.createObject("System").addComponent<SaveLoad>();
    save.canSaveLoadData = true;
    save.userSO = &user;
    save.mapSO = &map;
    save.shopSO = &shop;
    save.settingSO = &settings;
    world.frame(1.0 / 60);  // the start-up load

    bool first = true;
    for (long long k = user.moneyAmount + 1;; ++k) {
        // The user file's skin is always its balance modulo 9, so a mix of two writes would show.
        user.moneyAmount = static_cast<std::int32_t>(k % 1000000000);
        user.currentSkinId = static_cast<SkinId>(user.moneyAmount % 9);
        map.currentTheme = static_cast<ThemeMap>(k % 4);
        map.currentLevel = static_cast<LevelMap>(k % 5);
        for (std::size_t i = 1; i < shop.listOfSkin.size(); ++i)
            shop.listOfSkin[i].isUnlock = ((k >> i) & 1) != 0;
        for (std::size_t i = 0; i < settings.listButtonSetting.size(); ++i)
            settings.listButtonSetting[i].isOn = ((k >> i) & 1) != 0;
        if (together) save.BeginChange();
        save.SaveUserDataToJson();
        save.SaveMapDataToJson();
        save.SaveShopDataToJson();
        save.SaveSettingDataToJson();
        if (together) save.EndChange();
        if (first) {
            first = false;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
