#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.hpp"

namespace engine {

// A mixer without sound for headless runs and tests: it records the voices started and simulates
// playback on the real time given to update(), so a voice that does not loop ends after its clip's
// length divided by its pitch. A run may start sounds for as long as it plays, so it keeps the
// latest kKeptStarts starts and a count of all of them: what it holds does not grow with play.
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

    static constexpr std::size_t kKeptStarts = 512;

    RecordingMixer();

    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void adjustVoice(VoiceId voice, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;
    void update(double realSeconds) override;

    // The latest starts, oldest first: all of them until more than kKeptStarts were made, then at
    // least the latest kKeptStarts / 2.
    const std::vector<Start>& starts() const { return starts_; }
    // Every start since the mixer was made.
    std::uint64_t startCount() const { return startCount_; }
    void clearStarts() { starts_.clear(); }
    // Heap bytes the start records hold (their room and their clip names).
    std::size_t heldBytes() const;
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
    std::uint64_t startCount_ = 0;
    VoiceId next_ = 1;
    double time_ = 0;
};

}  // namespace engine
