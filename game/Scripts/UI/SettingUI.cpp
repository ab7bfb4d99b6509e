/*
 * Keeps three things in step for each switch: the state in settingSO, the button's picture and,
 * for music and sound, the SoundManager. LoadSetting pushes the stored states out on the first
 * frame, and a press flips one state, shows it, applies it and then saves. Enabling and disabling
 * the overlay pause and resume play through the EventManager. They also keep GameManager's
 * IsSettingOpen up to date, which onFocus reads to choose between the two.
 */
#include "Scripts/UI/SettingUI.hpp"

#include <string>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteLoader.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

// Takes the file name without folders or extension: "icons/on.png" gives "on". With no slash, npos
// + 1 wraps to 0 and the whole path is used; with no dot, nothing is cut. The first dot ends the
// name, so "on.big.png" gives "on" as well.
std::string SpriteName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

}  // namespace

// The button listeners hold a handle and test it before use, so a press does nothing once this
// component has gone.
void SettingUI::AddEventButton() {
    const engine::Handle<SettingUI> self(this);
    if (musicButton)
        musicButton->addListener([self] {
            if (self) self->ChangeMusicBG();
        });
    if (vibrateButton)
        vibrateButton->addListener([self] {
            if (!self) return;
            self->ToggleButton(SettingButtonName::Vibrate_Button, self->vibrateButton.get());
            self->Save();
        });
    if (soundButton)
        soundButton->addListener([self] {
            if (self) self->ChangeSound();
        });
    if (closeButton)
        closeButton->addListener([self] {
            if (!self) return;
            auto* mediation = OrvaneSDK::MediationManager::Instance(self->engine());
            if (!mediation) return;
            // The result function captures nothing of the overlay and fetches the hub itself, so
            // it still works if the overlay goes while the ad is up. Input and play come back
            // whether or not an ad was shown.
            mediation->ShowInterstitials(false, [](bool shown) {
                engine::Log::info(std::string("=====> show inter:") + (shown ? "True" : "False"));
                if (EventManager* hub = EventManager::instance.get()) {
                    hub->InputEnable();
                    hub->ResumeGameEvent();
                }
            });
        });
    if (EventManager* hub = EventManager::instance.get()) {
        hub->onObstacleEvent.Subscribe(this, &SettingUI::VibrateDeivce);
        hub->onLoseEvent.Subscribe(this, &SettingUI::VibrateDeivce);
    }
}

// Needs the button, its setting and an Image on the button's own object; if one is missing the
// picture stays as it was.
void SettingUI::ShowPicture(engine::Button* button, bool on, SettingButtonName name) {
    const ButtonSetting* setting = settingSO ? settingSO->GetButtonByName(name) : nullptr;
    if (!button || !setting) return;
    auto* image = button->object().getComponent<engine::Image>();
    if (!image) return;
    const std::string& path = on ? setting->onImage : setting->offImage;
    image->setSprite(engine().ui().sprites().load(SpriteName(path), path));
}

void SettingUI::ApplyMusic(bool on) {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    if (on) {
        sound->UnMuteBackgroundMusic();
    } else {
        sound->MuteBackgroundMusic();
    }
}

void SettingUI::ApplySound(bool on) {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    if (on) {
        sound->UnMuteAllSound();
    } else {
        sound->MuteAllSound();
    }
}

void SettingUI::Save() {
    if (SaveLoad* save = SaveLoad::instance.get()) save->SaveSettingDataToJson();
}

// Only reads the switches, with no flip and no save. Vibration has nothing to apply here, because
// VibrateDeivce looks at its switch each time it runs.
void SettingUI::LoadSetting() {
    if (!settingSO) return;
    const bool music = settingSO->IsButtonOn(SettingButtonName::Music_Button);
    ShowPicture(musicButton.get(), music, SettingButtonName::Music_Button);
    ApplyMusic(music);
    ShowPicture(vibrateButton.get(), settingSO->IsButtonOn(SettingButtonName::Vibrate_Button),
                SettingButtonName::Vibrate_Button);
    const bool sound = settingSO->IsButtonOn(SettingButtonName::Sound_Button);
    ShowPicture(soundButton.get(), sound, SettingButtonName::Sound_Button);
    ApplySound(sound);
}

// Changes the state and the picture only; applying and saving are left to the caller. A missing
// setting also gives false, which ChangeMusicBG and ChangeSound apply as off.
bool SettingUI::ToggleButton(SettingButtonName name, engine::Button* button) {
    ButtonSetting* setting = settingSO ? settingSO->GetButtonByName(name) : nullptr;
    if (!setting) return false;
    setting->isOn = !setting->isOn;
    ShowPicture(button, setting->isOn, name);
    return setting->isOn;
}

// The flip has to come before the save, or the old state would be written.
void SettingUI::ChangeMusicBG() {
    ApplyMusic(ToggleButton(SettingButtonName::Music_Button, musicButton.get()));
    Save();
}

void SettingUI::ChangeSound() {
    ApplySound(ToggleButton(SettingButtonName::Sound_Button, soundButton.get()));
    Save();
}

void SettingUI::VibrateDeivce() {
    if (settingSO && settingSO->IsButtonOn(SettingButtonName::Vibrate_Button)) engine().device().vibrate();
}

void SettingUI::onFirstFrame() {
    LoadSetting();
}

// IsSettingOpen is set so that a return to the app while the overlay is open pauses the game again
// instead of resuming it.
void SettingUI::onEnabled() {
    if (EventManager* hub = EventManager::instance.get()) {
        hub->InputDisable();
        hub->PauseGameEvent();
    }
    if (GameManager* game = GameManager::instance.get()) game->IsSettingOpen = true;
}

// Without a GameManager there is no loading to wait for, so the input is turned on at once.
void SettingUI::onDisabled() {
    GameManager* game = GameManager::instance.get();
    if (EventManager* hub = EventManager::instance.get()) {
        hub->ResumeGameEvent();
        // The launch pass closes the overlay while loading, and the drag input stays off until
        // the loading ends.
        if (!game || game->IsLoadingDone()) hub->InputEnable();
    }
    if (game) game->IsSettingOpen = false;
}

// Acts only when focus comes back, and sets pause and input again to match the overlay: paused
// with input off while it is open, running with input on otherwise.
void SettingUI::onFocus(bool focused) {
    if (!focused) return;
    EventManager* hub = EventManager::instance.get();
    const GameManager* game = GameManager::instance.get();
    if (!hub) return;
    if (game && game->IsSettingOpen) {
        hub->PauseGameEvent();
        hub->InputDisable();
    } else {
        hub->ResumeGameEvent();
        hub->InputEnable();
    }
}
