#pragma once

#include "Scripts/DataAssets/SettingButtonName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
}

struct SettingSO;

// The settings overlay: music, sound effects and vibration switches and a close button. Each switch
// flips its saved state, swaps its picture, applies the change at once and saves the settings file.
// While the overlay is open play is paused and the drag input is off.
class SettingUI : public engine::Component {
  public:
    SettingSO* settingSO = nullptr;
    engine::Handle<engine::Button> musicButton;
    engine::Handle<engine::Button> vibrateButton;
    engine::Handle<engine::Button> soundButton;
    engine::Handle<engine::Button> closeButton;

    void AddEventButton();
    // Shows and applies the saved switches.
    void LoadSetting();
    // Flips the switch and swaps the button's picture; returns the new state.
    bool ToggleButton(SettingButtonName name, engine::Button* button);
    void ChangeMusicBG();
    void ChangeSound();
    // An obstacle passed or the level lost: one vibration when vibration is on.
    void VibrateDeivce();

    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFocus(bool focused) override;

  private:
    void ShowPicture(engine::Button* button, bool on, SettingButtonName name);
    static void ApplyMusic(bool on);
    static void ApplySound(bool on);
    void Save();
};
