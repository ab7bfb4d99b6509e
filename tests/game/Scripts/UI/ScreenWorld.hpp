#pragma once

// The whole game booted headless to its first level, for the screens' tests: taps go through the
// runner's button press (refused for a hidden or non-interactable button, as a player's would be).
#include <memory>
#include <string>
#include <vector>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/User/InputController.hpp"
#include "app/SceneButtons.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/io/DataFolder.hpp"
#include "scenes/GameScenes.hpp"

namespace testing_support {

struct ScreenWorld {
    // A settings file to start from, or none.
    explicit ScreenWorld(const std::string& settings = "") {
        if (!settings.empty()) data.put("Setting_Data.json", settings);
        eng.dataFolder().fileWritten.add([this](const std::string& name, const std::string& text) {
            written.push_back({name, text});
        });
        RegisterGameScenes(eng, std::make_shared<ContentLibrary>());
        eng.loadScene(kBootSceneIndex);
        backend.runUntil([] { return GameManager::instance && GameManager::instance->IsLoadingDone(); }, 600);
        backend.runFrame();
    }
    // An empty text when the tap went through, else why it was refused.
    std::string Tap(const std::string& name) {
        std::string failure = glasswalk::SceneButtons::Press(eng, name);
        if (failure.empty()) backend.runFrame();
        return failure;
    }
    void Run(double seconds) { backend.runFrames(engine::HeadlessBackend::framesIn(seconds)); }
    void Play() {
        GameManager::instance->BeginToPlay();
        backend.runFrame();
    }
    UserSO& User() const { return *MapManager::instance->userSO; }
    bool Moving() const { return MapManager::instance->canMove; }
    bool InputOn() const {
        const engine::SceneObject* o = eng.findByName("InputController");
        return o && o->getComponent<InputController>()->enabled();
    }
    bool Shown(const std::string& name) const { return eng.findByName(name) != nullptr; }
    EventManager& Hub() const { return *EventManager::instance; }

    engine::LogCapture quiet;
    TempFolder data;
    engine::Engine eng{engine::EngineOptions{data.path(), 1}};
    engine::HeadlessBackend backend{eng};
    TraceCapture trace{eng.trace()};
    struct File {
        std::string name;
        std::string text;
    };
    // Every save file written, in order.
    std::vector<File> written;
};

}  // namespace testing_support
