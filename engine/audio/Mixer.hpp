#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/VoiceSettings.hpp"

namespace engine {

class AudioClip;

// Identifies a voice of one mixer; 0 is no voice. A mixer never reuses an id.
using VoiceId = std::uint64_t;

// Plays clips on voices. The backend supplies one through Audio::setMixer.
//
// Contract: every call comes from the main thread (a mixer with an audio thread hands the work
// over itself). startVoice keeps the clip alive for as long as the voice lasts. A non-looping
// voice ends by itself at the end of its clip; calls with an ended or unknown id are ignored and
// it reads as not playing, at position 0.
class Mixer {
  public:
    virtual ~Mixer() = default;

    // Starts the clip from its beginning on a new voice; 0 when it cannot be played.
    virtual VoiceId startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void adjustVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual bool isVoicePlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double voicePosition(VoiceId voice) const = 0;
    // Called once per frame with the real time the frame took; a simulated mixer advances its
    // voices here, a device-driven one may ignore it.
    virtual void update(double /*realSeconds*/) {}
};

// Plays nothing.
class NullMixer final : public Mixer {
  public:
    VoiceId startVoice(std::shared_ptr<const AudioClip>, const VoiceSettings&) override { return 0; }
    void adjustVoice(VoiceId, const VoiceSettings&) override {}
    void stopVoice(VoiceId) override {}
    bool isVoicePlaying(VoiceId) const override { return false; }
    double voicePosition(VoiceId) const override { return 0.0; }
};

}  // namespace engine
