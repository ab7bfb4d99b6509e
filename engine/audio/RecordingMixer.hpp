#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.hpp"

namespace engine {

// A mixer without sound for headless runs and tests: it records every voice started and
// simulates playback on the real time given to update(), so a voice that does not loop ends after
// its clip's length divided by its pitch.
class RecordingMixer final : public Mixer {
  public:
    struct Start {
        VoiceId voice;
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        bool mute;
        double time;  // this mixer's time() when it started
    };

    RecordingMixer();

    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void adjustVoice(VoiceId voice, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;
    void update(double realSeconds) override;

    const std::vector<Start>& starts() const { return starts_; }
    void clearStarts() { starts_.clear(); }
    // Real seconds passed through update().
    double time() const { return time_; }
    std::size_t playingCount() const { return voices_.size(); }
    // Current settings of a playing voice.
    std::optional<VoiceSettings> settingsOf(VoiceId voice) const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;
    };
    // Playing voices in the order they started (ids grow), in room kept between frames.
    std::vector<std::pair<VoiceId, Voice>> voices_;
    std::vector<std::pair<VoiceId, Voice>>::iterator find(VoiceId voice);
    std::vector<std::pair<VoiceId, Voice>>::const_iterator find(VoiceId voice) const;
    std::vector<Start> starts_;
    VoiceId next_ = 1;
    double time_ = 0;
};

}  // namespace engine
