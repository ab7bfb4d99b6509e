#pragma once

#include <string>
#include <vector>

#include "Scripts/DataAssets/SoundName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"

namespace engine {
class AudioSource;
}

struct SettingSO;
struct SoundSO;

// Plays every sound of the game: one audio source per catalogue entry, on a child object named
// after its clip, found by that name. Starts the background music "bgm_01", gives every button a
// click sound and answers game events (win, loss, money, hits, passes) with sounds.
class SoundManager : public engine::Component {
  public:
    static inline engine::WorldInstance<SoundManager> instance;

    // The sound catalogue; set by the scene.
    SoundSO* soundSO = nullptr;
    // The player's saved switches; set by the scene. Applied before the music starts, so music that
    // was turned off is never heard, not even its first note.
    SettingSO* settingSO = nullptr;
    // One source per catalogue entry, in catalogue order.
    std::vector<engine::Handle<engine::AudioSource>> _allObjectSound;

    void InitilizeSounds();
    void AddSoundToEvent();
    // Every button that exists now, active or not; buttons made later get no click sound.
    void AddSoundToAllButton();
    // From its start (a playing sound restarts); a muted source plays silently; a name without a
    // source plays nothing.
    void PlaySound(SoundName nameSound);
    // Every sound but the background music.
    void MuteAllSound();
    void UnMuteAllSound();
    void MuteBackgroundMusic();
    void UnMuteBackgroundMusic();
    void PlayWinSound();
    void PlayLoseSound();
    void PlayCollectMoneySound();
    // One of hit_01..hit_04 for wood, glass_break_02 for glass, hit_01 for any other tag.
    void HitObstacleSound(const std::string& tag);
    // One of four chimes, drawn from the engine's seeded generator.
    void PlaySoundPassObs();
    void OpenCasePrizeSound();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

  private:
    void ApplySavedSwitches();
    void SetMuteWhere(bool music, bool on);
};
