#pragma once

#include "Scripts/DataAssets/SCREEN_CODE.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SceneObject;
}

// The screen switcher of the game scene: it holds the six panels, records the screen on show and
// wires every panel once at start. Built so far is what the HUD needs: the start routine, the HUD on
// level entry, `beginGame`, and the shop and settings screens opened from the HUD's buttons. The
// lose, win and bonus screens, the two notices and the ad placements tied to each screen change
// (medium rectangle, collapsible-banner reloads, the native-ad view) come with those screens and
// the ads layer.
class UIManager : public engine::Component {
  public:
    static inline engine::Handle<UIManager> instance;

    engine::Handle<engine::SceneObject> gameSceneUI;
    engine::Handle<engine::SceneObject> loseGamePanel;
    engine::Handle<engine::SceneObject> winGamePanel;
    engine::Handle<engine::SceneObject> bonusPanel;
    engine::Handle<engine::SceneObject> shopPanel;
    engine::Handle<engine::SceneObject> settingPanel;
    // HOME until the start routine shows the HUD. Write it through SetCurrentScreen.
    SCREEN_CODE CurrentScreen = SCREEN_CODE::HOME;
    // True while a level is being played; the HUD sets it when play begins.
    bool beginGame = false;

    // GAME, then the HUD on and every other panel off.
    void ShowGameSceneUI();
    // The shop screen over the HUD; nothing while the scene has no shop panel.
    void ShowShopPanel();
    // The settings screen over whatever is on show (the current screen stays); nothing while the
    // scene has no settings panel.
    void ShowSettingPanel();
    void AddEvent();
    void AllEventOfEachPanel();
    // Writes a "screen" trace record when the screen changes.
    void SetCurrentScreen(SCREEN_CODE screen);

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

  private:
    engine::Routine Start();
};
