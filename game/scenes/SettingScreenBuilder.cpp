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

namespace {

// On a 9:16 view the dialog spans 1000 to 1380 units from the bottom: 40 above the expanded banner's
// 960 and 48 below the native strip; taller views only add room on both sides.
constexpr glm::vec2 kDialogSize{900.0f, 380.0f};
constexpr glm::vec2 kDialogAt{0.0f, 230.0f};
constexpr float kToggleSide = 130.0f;
constexpr float kToggleSpacing = 260.0f;
constexpr float kToggleY = 5.0f;

}  // namespace

SettingUI& SettingScreenBuilder::Build(engine::SceneObject& canvas) {
    // The dimmed cover catches every tap, so nothing under the overlay can be pressed.
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "settingPanel").object();
    UiBuilder::Color(panel, kShade);
    auto& ui = panel.addComponent<SettingUI>();
    ui.settingSO = &setting_;

    // A low dialog above the middle: clear of the native-ad strip under the HUD's buttons (the boot
    // canvas draws it on top) and of the collapsible banner, which opening the settings reloads and
    // which may open expanded over the lower half of the view. The toggles sit in a row, each with
    // its caption below it, and the close button in the corner.
    engine::RectTransform& dialog =
        UiBuilder::Element(panel, "Dialog", kCentre, kCentre, kDialogAt, kDialogSize);
    UiBuilder::Sprite(dialog.object(), "sprites/ui/dialog_bg.png");
    engine::RectTransform& title =
        UiBuilder::Element(dialog.object(), "Title", kCentre, kCentre, {0.0f, 115.0f}, {560.0f, 110.0f});
    UiBuilder::Label(title.object(), "Settings", UiBuilder::kTitleFont, 84, kPlum);

    const struct {
        const char* name;
        const char* caption;
        SettingButtonName setting;
        engine::Handle<engine::Button> SettingUI::*field;
    } rows[] = {{"musicButton", "Music", SettingButtonName::Music_Button, &SettingUI::musicButton},
                {"soundButton", "Sound", SettingButtonName::Sound_Button, &SettingUI::soundButton},
                {"vibrateButton", "Vibration", SettingButtonName::Vibrate_Button, &SettingUI::vibrateButton}};
    float x = -kToggleSpacing;
    for (const auto& row : rows) {
        engine::RectTransform& button = UiBuilder::Element(dialog.object(), row.name, kCentre, kCentre,
                                                           {x, kToggleY}, {kToggleSide, kToggleSide});
        const ButtonSetting* setting = setting_.GetButtonByName(row.setting);
        // The start-up pass shows the saved state; until then the authored one.
        if (setting) UiBuilder::Sprite(button.object(), setting->isOn ? setting->onImage : setting->offImage);
        ui.*row.field = &button.object().addComponent<engine::Button>();
        engine::RectTransform& label =
            UiBuilder::Element(dialog.object(), std::string(row.name) + "Label", kCentre, kCentre,
                               {x, kToggleY - 105.0f}, {240.0f, 56.0f});
        UiBuilder::Label(label.object(), row.caption, UiBuilder::kBodyFont, 44, kPlum);
        x += kToggleSpacing;
    }

    engine::RectTransform& close = UiBuilder::Element(dialog.object(), "closeButton", kTopRight, kCentre,
                                                      {-30.0f, -30.0f}, {110.0f, 110.0f});
    UiBuilder::Sprite(close.object(), "sprites/ui/button_primary.png");
    auto& closeButton = close.object().addComponent<engine::Button>();
    closeButton.addListener([] {
        if (UIManager* screens = UIManager::instance.get()) screens->CloseSettingPanel();
    });
    engine::RectTransform& caption =
        UiBuilder::Element(close.object(), "Label", kCentre, kCentre, {0.0f, 6.0f}, {100.0f, 100.0f});
    UiBuilder::Label(caption.object(), "X", UiBuilder::kBodyFont, 56, kCream);
    ui.closeButton = &closeButton;

    // Restyles every label in one go; bound to nothing in play.
    auto& font = panel.addComponent<ChangeFont>();
    font.newFont = std::string(UiBuilder::kBodyFont);
    font.colorFont = kCream;

    if (auto* screens = canvas.getComponent<UIManager>()) screens->settingPanel = &panel;
    panel.setActive(false);
    return ui;
}
