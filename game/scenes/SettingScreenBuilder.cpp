/*
 * Assembles the settings overlay in one pass, from the full-screen cover down to the close button,
 * and binds what it makes to the SettingUI on that cover. The three switches come from one table
 * that pairs a caption and a setting with the field to fill. At the end the cover is registered
 * with the UIManager on the canvas, if there is one, and switched off.
 */
#include "scenes/SettingScreenBuilder.hpp"

#include <string>

#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/System/ChangeFont.hpp"
#include "Scripts/UI/SettingUI.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/UiBuilder.hpp"
#include "scenes/UiLook.hpp"

using namespace ui_look;

SettingUI& SettingScreenBuilder::Build(engine::SceneObject& canvas) {
    // The dimmed cover catches every tap, so nothing under the overlay can be pressed.
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "settingPanel").object();
    UiBuilder::Color(panel, kShade);
    auto& ui = panel.addComponent<SettingUI>();
    // setting_ is a reference, so this is the address of the caller's asset; the builder itself
    // may be a temporary.
    ui.settingSO = &setting_;

    // Clear of the native-ad strip under the HUD's buttons, which the boot canvas draws on top.
    engine::RectTransform& dialog =
        UiBuilder::Element(panel, "Dialog", kCentre, kCentre, {0.0f, -40.0f}, {860.0f, 980.0f});
    UiBuilder::Sprite(dialog.object(), "sprites/ui/dialog_bg.png");
    engine::RectTransform& title =
        UiBuilder::Element(dialog.object(), "Title", kCentre, kCentre, {0.0f, 360.0f}, {700.0f, 150.0f});
    UiBuilder::Label(title.object(), "Settings", UiBuilder::kTitleFont, 100, kPlum);

    // The pointer to member lets one loop fill three different fields. A further switch needs a
    // row here and a Handle field in SettingUI.
    const struct {
        const char* name;
        const char* caption;
        SettingButtonName setting;
        engine::Handle<engine::Button> SettingUI::*field;
    } rows[] = {{"musicButton", "Music", SettingButtonName::Music_Button, &SettingUI::musicButton},
                {"soundButton", "Sound", SettingButtonName::Sound_Button, &SettingUI::soundButton},
                {"vibrateButton", "Vibration", SettingButtonName::Vibrate_Button, &SettingUI::vibrateButton}};
    // Rows step down by 180: 200, 20 and -160. The last button, 160 high, ends at -240, just above
    // the close button's top edge at -260.
    float y = 200.0f;
    for (const auto& row : rows) {
        engine::RectTransform& label = UiBuilder::Element(dialog.object(), std::string(row.name) + "Label",
                                                          kCentre, kCentre, {-130.0f, y}, {380.0f, 120.0f});
        UiBuilder::Label(label.object(), row.caption, UiBuilder::kBodyFont, 64, kPlum)
            .setAlignment(engine::TextAlignment::MiddleLeft);
        engine::RectTransform& button =
            UiBuilder::Element(dialog.object(), row.name, kCentre, kCentre, {220.0f, y}, {160.0f, 160.0f});
        // Without an entry for this name the button gets no picture, yet it is still created and
        // bound below.
        const ButtonSetting* setting = setting_.GetButtonByName(row.setting);
        // The start-up pass shows the saved state; until then the authored one.
        if (setting) UiBuilder::Sprite(button.object(), setting->isOn ? setting->onImage : setting->offImage);
        ui.*row.field = &button.object().addComponent<engine::Button>();
        y -= 180.0f;
    }

    engine::RectTransform& close = UiBuilder::Element(dialog.object(), "closeButton", kCentre, kCentre,
                                                      {0.0f, -330.0f}, {400.0f, 140.0f});
    UiBuilder::Sprite(close.object(), "sprites/ui/button_primary.png");
    auto& closeButton = close.object().addComponent<engine::Button>();
    // The manager is looked up at the tap, so the listener captures nothing and does nothing when
    // there is no manager.
    closeButton.addListener([] {
        if (UIManager* screens = UIManager::instance.get()) screens->CloseSettingPanel();
    });
    engine::RectTransform& caption =
        UiBuilder::Element(close.object(), "Label", kCentre, kCentre, {0.0f, 8.0f}, {380.0f, 110.0f});
    UiBuilder::Label(caption.object(), "Close", UiBuilder::kBodyFont, 60, kCream);
    ui.closeButton = &closeButton;

    // Restyles every label in one go; bound to nothing in play.
    auto& font = panel.addComponent<ChangeFont>();
    font.newFont = std::string(UiBuilder::kBodyFont);
    font.colorFont = kCream;

    if (auto* screens = canvas.getComponent<UIManager>()) screens->settingPanel = &panel;
    panel.setActive(false);
    return ui;
}
