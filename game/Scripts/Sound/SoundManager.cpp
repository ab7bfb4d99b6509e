/*
 * Creation gives each catalogue entry a child object with its own audio source, and everything
 * later finds a source by comparing its name with a sound's text. The first frame subscribes to
 * game events and buttons, applies the saved switches and only then starts the music. Event
 * handlers and button clicks end in PlaySound, and muting in SetMuteWhere; both walk the one list
 * _allObjectSound.
 */
#include "Scripts/Sound/SoundManager.hpp"

#include <array>

#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/SoundSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "common/EnumText.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"

namespace {

// Has to stay equal to the text of SoundName::bgm_01: PlaySound finds the music by the enum's
// text, muting by this string.
constexpr std::string_view kMusic = "bgm_01";

// The first entry of that switch, as the settings screen reads it; none when the asset lacks it.
const ButtonSetting* SwitchOf(const SettingSO& settings, SettingButtonName name) {
    for (const ButtonSetting& b : settings.listButtonSetting)
        if (b.buttonName == name) return &b;
    return nullptr;
}

// A switch missing from the asset counts as on, so nothing is muted on its account.
bool IsOff(const SettingSO& settings, SettingButtonName name) {
    const ButtonSetting* b = SwitchOf(settings, name);
    return b && !b->isOn;
}

}  // namespace

// A second manager removes only its own component and returns before building sources, so the
// first keeps the registration and the catalogue is not loaded twice.
void SoundManager::onCreate() {
    if (instance && instance.get() != this) {
        engine().destroy(*this);
        return;
    }
    instance = this;
    InitilizeSounds();
}

// The test keeps a duplicate's removal from clearing the first manager's registration.
void SoundManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void SoundManager::onFirstFrame() {
    AddSoundToEvent();
    AddSoundToAllButton();
    ApplySavedSwitches();
    PlaySound(SoundName::bgm_01);
}

// Appends without clearing, so a second call would add a second set of children. Without a
// catalogue the list stays empty, and play and mute requests find nothing to act on.
void SoundManager::InitilizeSounds() {
    if (!soundSO) return;
    _allObjectSound.reserve(soundSO->listOfSound.size());
    for (const Sound& sound : soundSO->listOfSound) {
        engine::SceneObject& child = engine().createObject(sound.clip, &object());
        auto& source = child.addComponent<engine::AudioSource>();
        _allObjectSound.emplace_back(&source);
        source.loadClip(sound.clip);
        source.setVolume(sound.volume);
        source.setPitch(sound.pitch);
        source.setLoop(sound.isLoop);
    }
}

void SoundManager::AddSoundToEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onWinEvent.Subscribe(this, &SoundManager::PlayWinSound);
    hub->onLoseEvent.Subscribe(this, &SoundManager::PlayLoseSound);
    hub->onCollectMoneyEvent.Subscribe(this, "coin_collect_04",
                                       [this](engine::Transform&) { PlaySound(SoundName::coin_collect_04); });
    hub->onHitObstacleEvent.Subscribe(this, &SoundManager::HitObstacleSound);
    hub->onObstacleEvent.Subscribe(this, &SoundManager::PlaySoundPassObs);
}

void SoundManager::AddSoundToAllButton() {
    // Buttons keep their listeners for good: the click reaches this manager only while it lives.
    for (engine::Button* button : engine().findAll<engine::Button>())
        button->addListener([self = engine::Handle<SoundManager>(this)] {
            if (self) self->PlaySound(SoundName::ui_menu_button_click_05);
        });
}

void SoundManager::ApplySavedSwitches() {
    if (!settingSO) return;
    if (IsOff(*settingSO, SettingButtonName::Music_Button)) MuteBackgroundMusic();
    if (IsOff(*settingSO, SettingButtonName::Sound_Button)) MuteAllSound();
}

void SoundManager::PlaySound(SoundName nameSound) {
    const std::string_view name = ToText(nameSound);
    for (const auto& source : _allObjectSound)
        if (source && source->name() == name) {
            source->play();
            return;
        }
}

// Skips a source when its being the music differs from what was asked. With music true, bgm_01
// gives true != true and is handled, while hit_01 gives false != true and is passed over. Stopping
// at the first music source matches PlaySound, which starts only the first source of a name.
void SoundManager::SetMuteWhere(bool music, bool on) {
    for (const auto& source : _allObjectSound) {
        if (!source || (source->name() == kMusic) != music) continue;
        source->setMute(on);
        if (music) return;  // the first music source only
    }
}

void SoundManager::MuteAllSound() {
    SetMuteWhere(false, true);
}

void SoundManager::UnMuteAllSound() {
    SetMuteWhere(false, false);
}

void SoundManager::MuteBackgroundMusic() {
    SetMuteWhere(true, true);
}

void SoundManager::UnMuteBackgroundMusic() {
    SetMuteWhere(true, false);
}

void SoundManager::PlayWinSound() {
    PlaySound(SoundName::victory_03);
}

void SoundManager::PlayLoseSound() {
    PlaySound(SoundName::defeat_04);
}

void SoundManager::PlayCollectMoneySound() {
    PlaySound(SoundName::coin_collect_04);
}

// Tags are compared exactly, case included. The upper bound of the draw is the array's size and
// has to change with it.
void SoundManager::HitObstacleSound(const std::string& tag) {
    static constexpr std::array<SoundName, 4> kWoodHits{SoundName::hit_01, SoundName::hit_02,
                                                        SoundName::hit_03, SoundName::hit_04};
    if (tag == "Obs_Wood")
        PlaySound(kWoodHits[static_cast<std::size_t>(engine().random().range(0, 4))]);
    else if (tag == "Obs_Glass")
        PlaySound(SoundName::glass_break_02);
    else
        PlaySound(SoundName::hit_01);
}

void SoundManager::PlaySoundPassObs() {
    static constexpr std::array<SoundName, 4> kChimes{SoundName::bonus_01, SoundName::bonus_03,
                                                      SoundName::objective_04, SoundName::pop_1};
    PlaySound(kChimes[static_cast<std::size_t>(engine().random().range(0, 4))]);
}

void SoundManager::OpenCasePrizeSound() {
    PlaySound(SoundName::bonus_01);
}
