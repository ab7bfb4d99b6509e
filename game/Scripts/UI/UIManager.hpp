#pragma once

#include "Scripts/DataAssets/SCREEN_CODE.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/WorldInstance.hpp"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// The screen switcher of the game scene: it holds the six panels, records the screen on show, plays
// the two notices, and ties every screen change to the ad placements (medium rectangle, collapsible
// banner, native-ad view), which read CurrentScreen back, so the order of each switch matters.
class UIManager : public engine::Component {
  public:
    static inline engine::WorldInstance<UIManager> instance;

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

    engine::Handle<engine::Animator> animNoAds;
    engine::Handle<engine::Animator> animNotEnoughMoney;

    // The native view back (once loading is done), GAME, the medium rectangle hidden, then the HUD
    // on and every other panel off.
    void ShowGameSceneUI();
    void ShowLoseGamePanel();
    void CloseLoseGamePanel();
    void ShowWinGamePanel();
    void CloseWinGamePanel();
    void ShowBonusPanel();
    void CloseBonusPanel();
    void ShowShopPanel();
    void CloseShopPanel();
    // The settings screen overlays whatever is on show; the current screen stays.
    void ShowSettingPanel();
    void CloseSettingPanel();
    // The two notices: a rewarded ad ended without a reward; money below a price.
    void ShowAdsFail();
    void ShowNotEnoughMoney();
    void AddEvent();
    void AllEventOfEachPanel();
    // Writes a "screen" trace record when the screen changes.
    void SetCurrentScreen(SCREEN_CODE screen);

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

  private:
    engine::Routine Start();
    void SetNativeAdShown(bool shown);
    void PopIn(engine::SceneObject& panel, float duration);
    void PlayNotice(engine::Animator* notice, const char* name);
};
