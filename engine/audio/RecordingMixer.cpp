#include "engine/audio/RecordingMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"

namespace engine {

VoiceId RecordingMixer::startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    const VoiceId id = next_++;
    starts_.push_back(
        {id, clip->name(), settings.volume, settings.pitch, settings.loop, settings.mute, time_});
    voices_.emplace(id, Voice{std::move(clip), settings, 0.0});
    return id;
}

void RecordingMixer::adjustVoice(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void RecordingMixer::stopVoice(VoiceId voice) {
    voices_.erase(voice);
}

bool RecordingMixer::isVoicePlaying(VoiceId voice) const {
    return voices_.count(voice) != 0;
}

double RecordingMixer::voicePosition(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

std::optional<VoiceSettings> RecordingMixer::settingsOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second.settings;
}

void RecordingMixer::update(double realSeconds) {
    if (realSeconds <= 0) return;
    time_ += realSeconds;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const double length = v.clip->lengthSeconds();
        v.position += realSeconds * std::max(0.0f, v.settings.pitch);
        if (v.settings.loop) {
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
        } else if (v.position >= length - 1e-9) {
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace engine
