#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Mixer.hpp"
#include "engine/backend/sdl/MixerCore.hpp"
#include "engine/backend/sdl/SdlAudioDevice.hpp"

namespace engine::sdl {

// The engine's mixer on the sound card: voices go to a MixerCore fed by an SDL audio device. Each
// clip is converted once to the core's PCM and cached (by clip, while the clip lives).
class SdlMixer final : public Mixer {
  public:
    // nullptr and the reason when no audio device opens.
    static std::unique_ptr<SdlMixer> open(const SdlAudioDevice::Options& options, std::string& error);
    // Over a device already open (tests use the "dummy" driver).
    explicit SdlMixer(std::unique_ptr<SdlAudioDevice> device);

    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void adjustVoice(VoiceId voice, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;
    // Lets go of the PCM of finished voices.
    void update(double realSeconds) override;

    std::size_t cachedClips() const { return pcm_.size(); }
    MixerCore& core() { return device_->mixer(); }

  private:
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const PcmBuffer> pcm;
    };
    std::shared_ptr<const PcmBuffer> pcmOf(const std::shared_ptr<const AudioClip>& clip);

    std::unique_ptr<SdlAudioDevice> device_;
    std::unordered_map<const AudioClip*, Cached> pcm_;
};

}  // namespace engine::sdl
