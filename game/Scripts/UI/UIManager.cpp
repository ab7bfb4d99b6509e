#include "Scripts/UI/UIManager.hpp"

#include <string>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/UI/GameSceneUI.hpp"
#include "Scripts/UI/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"

void UIManager::onCreate() {
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void UIManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIManager::onFirstFrame() {
    startRoutine(Start());
}

engine::Routine UIManager::Start() {
    AddEvent();
    AllEventOfEachPanel();
    ShowGameSceneUI();
    // The settings screen runs its start-up and its enable and disable steps once at launch.
    co_await engine::EndOfFrame{};
    if (settingPanel) SetPanelActive(*settingPanel, true);
    co_await engine::EndOfFrame{};
    if (settingPanel) SetPanelActive(*settingPanel, false);
}

void UIManager::AddEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onEnterLevelEvent.Subscribe(this, &UIManager::ShowGameSceneUI);
}

void UIManager::AllEventOfEachPanel() {
    if (GameSceneUI* hud = gameSceneUI ? gameSceneUI->getComponent<GameSceneUI>() : nullptr) hud->AddEvent();
}

void UIManager::SetCurrentScreen(SCREEN_CODE screen) {
    if (CurrentScreen == screen) return;
    CurrentScreen = screen;
    engine().trace().record("screen", "name", std::string(ToText(screen)));
}

void UIManager::ShowGameSceneUI() {
    SetCurrentScreen(SCREEN_CODE::GAME);
    if (gameSceneUI) SetPanelActive(*gameSceneUI, true);
    for (const auto* panel : {&bonusPanel, &loseGamePanel, &winGamePanel, &shopPanel, &settingPanel})
        if (*panel) SetPanelActive(**panel, false);
}

void UIManager::ShowShopPanel() {
    if (!shopPanel) return;
    SetCurrentScreen(SCREEN_CODE::SHOP);
    SetPanelActive(*shopPanel, true);
}

void UIManager::ShowSettingPanel() {
    if (!settingPanel) return;
    SetPanelActive(*settingPanel, true);
}
