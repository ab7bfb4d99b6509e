#pragma once

// The game in the benchmark window, booted on a saved map and playing: play started, the track
// moving, the drag value set to each section's value once the one before is passed, so she plays
// the level through as a good player would.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "WindowRig.hpp"
#include "content/ContentLibrary.hpp"
#include "content/TrackData.hpp"
#include "scenes/GameScenes.hpp"

namespace bench {

struct PlayRig {
    std::size_t passed = 0;  // outlives the engine, whose hub counts into it
    std::shared_ptr<const TrackData> track;
    WindowRig rig;

    // Theme and level from 0. Boots on an emptied data folder holding only that map position,
    // runs the loading, then starts play.
    bool start(int theme, int level, std::string& error) {
        const std::string dirName = "gw_play_rig";
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / dirName;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "Map_Data.json")
            << "{\"currentTheme\":" << theme << ",\"currentLevel\":" << level << "}";
        if (!rig.open(error, dirName, true)) return false;
        auto library = std::make_shared<ContentLibrary>();
        RegisterGameScenes(*rig.eng, library);
        rig.eng->loadScene(kBootSceneIndex);
        for (int i = 0; i < 600 && !loaded(); ++i)
            rig.frame();
        if (!loaded()) {
            error = "the game did not finish loading";
            return false;
        }
        const MapSO& maps = *MapManager::instance->mapSO;
        const auto& entry = maps.allMap[static_cast<std::size_t>(maps.currentTheme)]
                                .listMap[static_cast<std::size_t>(maps.currentLevel)];
        track = library->Load<TrackData>(entry.data);
        if (!track || track->sections.empty()) {
            error = "no track for the saved map";
            return false;
        }
        EventManager::instance->onObstacleEvent.Subscribe(nullptr, "play rig", [this] { ++passed; });
        aim();
        GameManager::instance->BeginToPlay();
        if (!moving()) {
            error = "play did not start";
            return false;
        }
        return true;
    }
    // One presented frame of play.
    void frame() {
        aim();
        rig.frame();
    }
    bool moving() const { return MapManager::instance && MapManager::instance->canMove; }

  private:
    static bool loaded() { return GameManager::instance && GameManager::instance->IsLoadingDone(); }
    void aim() {
        if (passed < track->sections.size())
            MapManager::instance->userSO->SetInputValue(track->sections[passed].value);
    }
};

}  // namespace bench
