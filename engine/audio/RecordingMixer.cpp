/*
 * Simulates playback with no audio output: a started voice joins the list of playing voices and
 * leaves a separate record of its start. Time moves only in update(), which advances positions,
 * wraps looping voices and removes finished ones. Being on the list is what counts as playing, so
 * a stopped or finished voice has no entry and calls with its id change nothing.
 */
#include "engine/audio/RecordingMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Room for a level's worth of voices and for every start kept, so playing sounds does not allocate
// per frame.
RecordingMixer::RecordingMixer() {
    voices_.reserve(64);
    starts_.reserve(kKeptStarts);
}

std::size_t RecordingMixer::heldBytes() const {
    std::size_t bytes = starts_.capacity() * sizeof(Start);
    // Short names live inside the string object, already counted by sizeof(Start); only longer
    // ones add heap bytes, plus one for the terminator.
    for (const Start& s : starts_)
        if (s.clip.capacity() > std::string().capacity()) bytes += s.clip.capacity() + 1;
    return bytes;
}

std::vector<std::pair<VoiceId, RecordingMixer::Voice>>::iterator RecordingMixer::find(VoiceId voice) {
    return std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.first == voice; });
}

std::vector<std::pair<VoiceId, RecordingMixer::Voice>>::const_iterator RecordingMixer::find(
    VoiceId voice) const {
    return std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.first == voice; });
}

VoiceId RecordingMixer::startVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    const VoiceId id = next_++;
    // Full: the older half goes, in the room kept (erasing never reallocates).
    if (starts_.size() == kKeptStarts)
        starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(kKeptStarts / 2));
    ++startCount_;
    starts_.push_back(
        {id, clip->name(), settings.volume, settings.pitch, settings.loop, settings.mute, time_});
    // The start record above had to read the clip's name before this move.
    voices_.emplace_back(id, Voice{std::move(clip), settings, 0.0});
    return id;
}

void RecordingMixer::adjustVoice(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = find(voice); it != voices_.end()) it->second.settings = settings;
}

void RecordingMixer::stopVoice(VoiceId voice) {
    if (auto it = find(voice); it != voices_.end()) voices_.erase(it);
}

bool RecordingMixer::isVoicePlaying(VoiceId voice) const {
    return find(voice) != voices_.end();
}

double RecordingMixer::voicePosition(VoiceId voice) const {
    auto it = find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

std::optional<VoiceSettings> RecordingMixer::settingsOf(VoiceId voice) const {
    auto it = find(voice);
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
            // A position of 2.2 s in a 2 s clip wraps to 0.2 s, so the overshoot is kept. A clip
            // with no frames stays at 0, as fmod by zero gives NaN.
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
        } else if (v.position >= length - 1e-9) {
            // The tolerance above ends a voice whose summed frame times land just short of the
            // length. An empty clip ends at its first update, even at pitch 0. erase() returns the
            // next voice, so ++it must be skipped.
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace engine
