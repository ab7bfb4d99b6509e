#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Plays a clip through the engine's mixer. One voice per source: play() restarts it from the
// start. A muted source plays on silently. Switching the source off (disabling it, deactivating
// its object, destroying it) stops it. Every play() raises engine.audio().soundStarted.
class AudioSource : public Component {
  public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops what was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    // From the engine's clip library by name (silence when it cannot be loaded).
    void loadClip(std::string_view name);

    float volume() const { return settings_.volume; }
    void setVolume(float volume);  // kept within 0..1
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);  // kept within 0..3
    bool loop() const { return settings_.loop; }
    void setLoop(bool on);
    bool mute() const { return settings_.mute; }
    void setMute(bool on);
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool on) { playOnEnable_ = on; }

    // From the start of the clip; refused (with a log line) without a clip or while switched off.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip; 0 when not playing.
    double time() const;

    void onEnabled() override;
    void onDisabled() override;

  private:
    void pushSettings();
    bool voiceValid() const;

    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    bool playOnEnable_ = false;
    VoiceId voice_ = 0;
    std::uint64_t mixerGeneration_ = 0;
};

}  // namespace engine
