/*
 * Keeps a clip, its settings and the id of at most one mixer voice. The id is stored with the
 * mixer generation it came from, and calls about an existing voice first check that both still
 * match. Settings are kept here, so they outlast a voice and apply to the next one.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
}

void AudioSource::loadClip(std::string_view name) {
    // A failed load still yields a silent clip, so a later play() is not refused for lack of one.
    setClip(world().require<Audio>().clips().get(name));
}

void AudioSource::setVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = std::clamp(pitch, 0.0f, 3.0f);
    pushSettings();
}

void AudioSource::setLoop(bool on) {
    settings_.loop = on;
    pushSettings();
}

void AudioSource::setMute(bool on) {
    settings_.mute = on;
    pushSettings();
}

// A voice started at generation 0 turns invalid once setMixer() makes it 1, so its old id never
// reaches the new mixer.
bool AudioSource::voiceValid() const {
    // A voice of a mixer that has since been replaced is gone with it.
    return voice_ != 0 && mixerGeneration_ == world().require<Audio>().mixerGeneration();
}

void AudioSource::pushSettings() {
    if (voiceValid()) world().require<Audio>().mixer().adjustVoice(voice_, settings_);
}

void AudioSource::play() {
    if (!live()) {
        Log::warning(formatText("AudioSource on '{0}' cannot play while it is switched off", {name()}));
        return;
    }
    if (!clip_) {
        Log::warning(formatText("AudioSource on '{0}' has no clip to play", {name()}));
        return;
    }
    stop();
    Audio& audio = world().require<Audio>();
    voice_ = audio.mixer().startVoice(clip_, settings_);
    mixerGeneration_ = audio.mixerGeneration();
    // Raised last, so a listener that queries this source finds the new voice already recorded.
    audio.soundStarted.raise(clip_->name(), settings_.mute);
}

void AudioSource::stop() {
    if (voiceValid()) world().require<Audio>().mixer().stopVoice(voice_);
    // Cleared even when the mixer was replaced, which makes repeated stops harmless.
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    // A voice that ran out keeps its id here until stop(), so the mixer has to be asked as well.
    return voiceValid() && world().require<Audio>().mixer().isVoicePlaying(voice_);
}

double AudioSource::time() const {
    return isPlaying() ? world().require<Audio>().mixer().voicePosition(voice_) : 0.0;
}

void AudioSource::onEnabled() {
    if (playOnEnable_) play();
}

void AudioSource::onDisabled() {
    stop();
}

}  // namespace engine
