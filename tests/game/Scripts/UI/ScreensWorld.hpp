#pragma once

#include <cstdint>
#include <string>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/BonusUI.hpp"
#include "Scripts/UI/LoseGameUI.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "Scripts/UI/WinGameUI.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/HudBuilder.hpp"

namespace testing_support {

// Stands in for the player, whose money handler the game subscribes after the HUD's.
class WalletStandIn : public engine::Component {};

// The game canvas as the game builds it (HUD, lose, win and bonus screens, notices) with the hub,
// the game manager's counters and the map manager's level reward, track stop and pauses (both on an
// inactive object, so they load nothing), and a wallet for the money. The screen manager has wired
// every panel when the constructor returns; the loading counts as done.
class ScreensWorld {
  public:
    static constexpr std::int32_t kStartMoney = 500;

    ScreensWorld() {
        user.moneyAmount = kStartMoney;
        AnimationAsset walk;
        walk.aniName = AnimationName::Walk;
        walk.state = PlayerState::WalkState;
        user.animationName = AnimationName::Walk;
        user.animationList = {walk};
        hub = &eng.createObject("EventManager").addComponent<EventManager>();
        engine::SceneObject& managers = eng.createObject("Managers");
        managers.setActive(false);
        game = &managers.addComponent<GameManager>();
        GameManager::instance = game;
        game->isLoading = false;
        game->LevelCurrent = 1;
        maps = &managers.addComponent<MapManager>();
        MapManager::instance = maps;
        maps->camera = &eng.createObject("Main Camera").addComponent<engine::Camera>();
        game->nativeAds = &eng.createObject("nativeAds");
        game->AddEvent();
        maps->AddEvent();
        HudBuilder(library).Build(eng, user);
        screens = UIManager::instance.get();
        win = screens->winGamePanel->getComponent<WinGameUI>();
        bonus = screens->bonusPanel->getComponent<BonusUI>();
        lose = screens->loseGamePanel->getComponent<LoseGameUI>();
        backend.runFrames(3);
        wallet = &eng.createObject("Player").addComponent<WalletStandIn>();
        hub->onReceiveMoneyEvent.Subscribe(wallet, "money", [this](std::int32_t amount) {
            user.moneyAmount += amount;
            ++credits;
        });
        hub->onNextLevelEvent.Subscribe(wallet, "count", [this] { ++nextLevels; });
    }
    ~ScreensWorld() {
        GameManager::instance.reset();
        MapManager::instance.reset();
    }

    void Run(double seconds) { backend.runFrames(engine::HeadlessBackend::framesIn(seconds)); }
    // Presses a button as a tap does: only while it is shown, live and interactable.
    static bool Tap(engine::Button* button) {
        if (!button || !button->object().activeInHierarchy() || !button->live() || !button->interactable())
            return false;
        button->press();
        return true;
    }
    bool Shown(const engine::Handle<engine::SceneObject>& panel) const {
        return panel && panel->activeInHierarchy();
    }
    static bool Shown(const engine::Component* c) { return c && c->object().activeInHierarchy(); }
    // Plays a level until it is won or lost.
    void Play() {
        hub->EnterLevelEvent();
        maps->SetObjectMoveable(true);
    }

    TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    TraceCapture trace{eng.trace()};
    ContentLibrary library;
    UserSO user;
    EventManager* hub = nullptr;
    GameManager* game = nullptr;
    MapManager* maps = nullptr;
    UIManager* screens = nullptr;
    WinGameUI* win = nullptr;
    BonusUI* bonus = nullptr;
    LoseGameUI* lose = nullptr;
    WalletStandIn* wallet = nullptr;
    int credits = 0;
    int nextLevels = 0;
};

}  // namespace testing_support
