/*
 * Switches the screens on hub events and direct calls, and keeps the ad placements in step. At
 * launch a routine subscribes to the hub, wires the panels' buttons and events, shows the HUD and
 * then turns the settings screen on and off once. The show and close methods share a few helpers
 * for the native view, the medium rectangle and the banner. Where a method changes the screen,
 * SetCurrentScreen runs before its rectangle and banner calls, because the ad code reads
 * CurrentScreen.
 */
#include "Scripts/UI/UIManager.hpp"

#include <string>

#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/BonusUI.hpp"
#include "Scripts/UI/GameSceneUI.hpp"
#include "Scripts/UI/LoseGameUI.hpp"
#include "Scripts/UI/SettingUI.hpp"
#include "Scripts/UI/ShopUI.hpp"
#include "Scripts/UI/WinGameUI.hpp"
#include "common/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"

void UIManager::onCreate() {
    // The first manager keeps the instance; a later one destroys its own object and leaves before
    // it registers.
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void UIManager::onDestroy() {
    // The comparison keeps a discarded duplicate from clearing the registration of the manager
    // that stays.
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
    // ShowGameSceneUI has just turned this panel off, so this is a real change from off to on, and
    // the next wait leaves it on until the end of a later frame.
    if (settingPanel) SetPanelActive(*settingPanel, true);
    co_await engine::EndOfFrame{};
    if (settingPanel) SetPanelActive(*settingPanel, false);
}

void UIManager::AddEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onWinEvent.Subscribe(this, &UIManager::ShowWinGamePanel);
    hub->onLoseEvent.Subscribe(this, &UIManager::ShowLoseGamePanel);
    hub->onEnterLevelEvent.Subscribe(this, &UIManager::ShowGameSceneUI);
    hub->onContinueEvent.Subscribe(this, &UIManager::CloseLoseGamePanel);
    // The bonus screen is not opened by an event here: WinGameUI calls ShowBonusPanel when it
    // ends, and the next-level event closes it.
    hub->onNextLevelEvent.Subscribe(this, &UIManager::CloseBonusPanel);
}

namespace {

// Gives null both for an unset panel and for one without the component, so each caller needs a
// single check.
template <typename Panel>
Panel* PanelOf(const engine::Handle<engine::SceneObject>& panel) {
    return panel ? panel->getComponent<Panel>() : nullptr;
}

}  // namespace

void UIManager::AllEventOfEachPanel() {
    if (auto* hud = PanelOf<GameSceneUI>(gameSceneUI)) hud->AddEvent();
    if (auto* lose = PanelOf<LoseGameUI>(loseGamePanel)) lose->AddEventToButton();
    if (auto* win = PanelOf<WinGameUI>(winGamePanel)) win->AddEvent();
    if (auto* bonus = PanelOf<BonusUI>(bonusPanel)) bonus->AddEvent();
    if (auto* shop = PanelOf<ShopUI>(shopPanel)) {
        shop->AddEvent();
        shop->AddEventToButton();
    }
    if (auto* setting = PanelOf<SettingUI>(settingPanel)) setting->AddEventButton();
}

void UIManager::SetCurrentScreen(SCREEN_CODE screen) {
    // Only a real change is recorded. When the win screen hands over, CloseWinGamePanel records
    // GAME and ShowBonusPanel then records BONUS.
    if (CurrentScreen == screen) return;
    CurrentScreen = screen;
    engine().trace().record("screen", "name", std::string(ToText(screen)));
}

namespace {

OrvaneSDK::MediationManager* Mediation(engine::Engine& engine) {
    return OrvaneSDK::MediationManager::Instance(engine);
}
OrvaneSDK::AdMobBanner* Banner(engine::Engine& engine) {
    return OrvaneSDK::AdMobBanner::Instance(engine);
}

// Without a mediation manager this does nothing, so the panels still switch when there are no ads.
void ShowMrec(engine::Engine& engine, bool isEnable) {
    if (auto* mediation = Mediation(engine)) mediation->ShowMrec(isEnable);
}
void GuardedReload(engine::Engine& engine) {
    if (auto* banner = Banner(engine)) banner->ReloadBanner(true);
}
void Collapse(engine::Engine& engine) {
    if (auto* banner = Banner(engine)) banner->CheckMrecShow();
}

}  // namespace

void UIManager::SetNativeAdShown(bool shown) {
    GameManager* game = GameManager::instance.get();
    if (game && game->nativeAds) SetPanelActive(*game->nativeAds, shown);
}

void UIManager::PopIn(engine::SceneObject& panel, float duration) {
    // The scale is zeroed before the tween starts, so the panel grows from nothing; OutBack
    // carries it a little past full size before it settles at 1.
    panel.transform().setLocalScale(glm::vec3(0.0f));
    engine().tweens().scale(panel.transform(), glm::vec3(1.0f), duration).easing(engine::Easing::OutBack);
}

void UIManager::ShowGameSceneUI() {
    // Like the close operations: a level entered from the lose screen (retry, skip) must not keep
    // its medium rectangle or its hidden native view. During the loading the game manager shows
    // the native view itself once the first level is entered.
    const GameManager* game = GameManager::instance.get();
    if (game && !game->isLoading) SetNativeAdShown(true);
    SetCurrentScreen(SCREEN_CODE::GAME);
    ShowMrec(engine(), false);
    GuardedReload(engine());
    if (gameSceneUI) SetPanelActive(*gameSceneUI, true);
    // The list holds pointers, so the handles are not copied; an unset panel is skipped.
    for (const auto* panel : {&bonusPanel, &loseGamePanel, &winGamePanel, &shopPanel, &settingPanel})
        if (*panel) SetPanelActive(**panel, false);
}

void UIManager::ShowLoseGamePanel() {
    SetNativeAdShown(false);
    SetCurrentScreen(SCREEN_CODE::LOSE);
    beginGame = false;
    Collapse(engine());
    ShowMrec(engine(), true);
    // The screen, the ads and beginGame have already changed by now, so a missing panel skips only
    // the picture.
    if (!loseGamePanel) return;
    SetPanelActive(*loseGamePanel, true);
    PopIn(*loseGamePanel, 0.3f);
}

void UIManager::CloseLoseGamePanel() {
    SetNativeAdShown(true);
    SetCurrentScreen(SCREEN_CODE::GAME);
    ShowMrec(engine(), false);
    // A continue resumes the same level, so play counts as running again. Closing the win or bonus
    // screen leaves the flag false, as that level is over.
    beginGame = true;
    if (loseGamePanel) SetPanelActive(*loseGamePanel, false);
}

void UIManager::ShowWinGamePanel() {
    SetNativeAdShown(false);
    SetCurrentScreen(SCREEN_CODE::WIN);
    beginGame = false;
    ShowMrec(engine(), false);
    engine::Log::info("COLLAP show 2");
    GuardedReload(engine());
    if (!winGamePanel) return;
    SetPanelActive(*winGamePanel, true);
    PopIn(*winGamePanel, 0.3f);
}

void UIManager::CloseWinGamePanel() {
    SetNativeAdShown(true);
    SetCurrentScreen(SCREEN_CODE::GAME);
    ShowMrec(engine(), false);
    if (winGamePanel) SetPanelActive(*winGamePanel, false);
}

void UIManager::ShowBonusPanel() {
    SetNativeAdShown(false);
    SetCurrentScreen(SCREEN_CODE::BONUS);
    beginGame = false;
    Collapse(engine());
    ShowMrec(engine(), true);
    if (!bonusPanel) return;
    SetPanelActive(*bonusPanel, true);
    PopIn(*bonusPanel, 0.4f);
}

void UIManager::CloseBonusPanel() {
    SetNativeAdShown(true);
    SetCurrentScreen(SCREEN_CODE::GAME);
    ShowMrec(engine(), false);
    if (bonusPanel) SetPanelActive(*bonusPanel, false);
    engine::Log::info("COLLAP show 3");
    GuardedReload(engine());
}

// Unlike the win, lose and bonus screens, the shop leaves beginGame alone and appears without the
// pop-in.
void UIManager::ShowShopPanel() {
    SetCurrentScreen(SCREEN_CODE::SHOP);
    ShowMrec(engine(), false);
    engine::Log::info("COLLAP show 4");
    GuardedReload(engine());
    SetNativeAdShown(false);
    if (shopPanel) SetPanelActive(*shopPanel, true);
}

void UIManager::CloseShopPanel() {
    SetCurrentScreen(SCREEN_CODE::GAME);
    ShowMrec(engine(), false);
    if (shopPanel) SetPanelActive(*shopPanel, false);
    SetNativeAdShown(true);
}

// CurrentScreen is not touched, so ad code that reads it still sees the screen underneath. The
// banner is reloaded with false here, where GuardedReload passes true.
void UIManager::ShowSettingPanel() {
    ShowMrec(engine(), false);
    if (settingPanel) SetPanelActive(*settingPanel, true);
    if (auto* banner = Banner(engine())) banner->ReloadBanner(false);
}

void UIManager::CloseSettingPanel() {
    ShowMrec(engine(), false);
    if (settingPanel) SetPanelActive(*settingPanel, false);
    Collapse(engine());
}

void UIManager::PlayNotice(engine::Animator* notice, const char* name) {
    // The record is written even when no animator is set, so the trace shows that a notice was
    // asked for, not that it played.
    engine().trace().record("notice", "name", std::string(name));
    if (notice) notice->setTrigger("play");
}

void UIManager::ShowAdsFail() {
    PlayNotice(animNoAds.get(), "noAds");
}
void UIManager::ShowNotEnoughMoney() {
    PlayNotice(animNotEnoughMoney.get(), "notEnoughMoney");
}
