/*
 * Voice calls are passed to the device's MixerCore, with clips turned into PCM buffers on the way.
 * The conversion is cached by clip address, and update() must run regularly to drop entries whose
 * clip has died and to let the core collect.
 */
#include "engine/backend/sdl/SdlMixer.hpp"

#include "engine/audio/AudioClip.hpp"

namespace engine::sdl {

std::unique_ptr<SdlMixer> SdlMixer::open(const SdlAudioDevice::Options& options, std::string& error) {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::open(options, error);
    // The device has already filled in the error, so it is passed on as it is.
    if (!device) return nullptr;
    return std::make_unique<SdlMixer>(std::move(device));
}

SdlMixer::SdlMixer(std::unique_ptr<SdlAudioDevice> device) : device_(std::move(device)) {}

std::shared_ptr<const PcmBuffer> SdlMixer::pcmOf(const std::shared_ptr<const AudioClip>& clip) {
    auto it = pcm_.find(clip.get());
    // A dead clip's address may be reused by a new one: the weak pointer tells them apart.
    if (it != pcm_.end() && it->second.clip.lock() == clip) return it->second.pcm;
    std::shared_ptr<const PcmBuffer> pcm;
    if (clip->format() == AudioClip::SampleFormat::Int16)
        pcm = PcmBuffer::fromInt16(clip->int16Samples(), clip->channels(), clip->sampleRate());
    else
        pcm = PcmBuffer::fromFloat({clip->floatSamples().begin(), clip->floatSamples().end()},
                                   clip->channels(), clip->sampleRate());
    // Assignment also replaces a stale entry left at the same address. The entry holds the clip
    // weakly, so caching does not keep it alive.
    pcm_[clip.get()] = {clip, pcm};
    return pcm;
}

VoiceId SdlMixer::startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // A missing or empty clip starts nothing and yields id 0.
    if (!clip || clip->empty()) return 0;
    VoiceStart start;
    start.pcm = pcmOf(clip);
    start.volume = settings.volume;
    start.pitch = settings.pitch;
    start.loop = settings.loop;
    start.mute = settings.mute;
    return core().start(start);
}

void SdlMixer::adjustVoice(VoiceId voice, const VoiceSettings& settings) {
    MixerCore& core = device_->mixer();
    // The result of setVolume() decides whether the rest is applied: on false the other settings
    // are skipped.
    if (!core.setVolume(voice, settings.volume)) return;
    core.setPitch(voice, settings.pitch);
    core.setLoop(voice, settings.loop);
    core.setMute(voice, settings.mute);
}

void SdlMixer::stopVoice(VoiceId voice) {
    core().stop(voice);
}

bool SdlMixer::isVoicePlaying(VoiceId voice) const {
    return device_->mixer().isPlaying(voice);
}

double SdlMixer::voicePosition(VoiceId voice) const {
    return device_->mixer().position(voice);
}

void SdlMixer::update(double /*realSeconds*/) {
    core().collect();
    // Erasing an entry gives up only the cache's share of the PCM; other holders of the shared
    // pointer keep it alive.
    std::erase_if(pcm_, [](const auto& entry) { return entry.second.clip.expired(); });
}

}  // namespace engine::sdl
