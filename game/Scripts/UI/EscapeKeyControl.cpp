/*
 * Turns an Escape key press into a press of one on-screen button. It first gives up if there is no
 * screen manager or if the game is covered, then looks at the settings panel, the shop and finally
 * the HUD's settings button. Press makes the last check and reports whether the button was really
 * pressed.
 */
#include "Scripts/UI/EscapeKeyControl.hpp"

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/GameSceneUI.hpp"
#include "Scripts/UI/SettingUI.hpp"
#include "Scripts/UI/ShopUI.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"

void EscapeKeyControl::onFrame() {
    if (engine().input().keyDown(engine::Key::Escape)) Escape();
}

bool EscapeKeyControl::Covered() const {
    const GameManager* game = GameManager::instance.get();
    if (game && game->internetCheck && game->internetCheck->activeInHierarchy()) return true;
    return OrvaneSDK::MediationManager::IsShowingAds(engine());
}

bool EscapeKeyControl::Press(engine::Button* button) {
    // Checking the whole hierarchy also refuses a button that is itself switched on but sits under
    // a hidden parent.
    if (!button || !button->object().activeInHierarchy() || !button->interactable()) return false;
    button->press();
    return true;
}

bool EscapeKeyControl::Escape() {
    UIManager* screens = UIManager::instance.get();
    if (!screens || Covered()) return false;
    // An open panel ends the search: if its close button cannot be pressed, Escape does nothing
    // rather than act on a screen behind it.
    if (screens->settingPanel && screens->settingPanel->activeInHierarchy()) {
        const auto* setting = screens->settingPanel->getComponent<SettingUI>();
        return setting && Press(setting->closeButton.get());
    }
    if (screens->shopPanel && screens->shopPanel->activeInHierarchy()) {
        const auto* shop = screens->shopPanel->getComponent<ShopUI>();
        return shop && Press(shop->closeButton.get());
    }
    if (screens->CurrentScreen != SCREEN_CODE::GAME || !screens->gameSceneUI) return false;
    const auto* hud = screens->gameSceneUI->getComponent<GameSceneUI>();
    return hud && hud->settingButton && Press(hud->settingButton->getComponent<engine::Button>());
}
