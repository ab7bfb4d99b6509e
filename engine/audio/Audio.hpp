#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/ClipLibrary.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Signal.hpp"

namespace engine {

// The audio system: owns the backend's mixer and the clip library, and tells listeners about
// every sound started.
class Audio {
  public:
    Audio() : mixer_(std::make_unique<NullMixer>()) {}
    Mixer& mixer() { return *mixer_; }
    const Mixer& mixer() const { return *mixer_; }
    // Voices of the previous mixer end with it; sources that played on it read as stopped.
    void setMixer(std::unique_ptr<Mixer> mixer) {
        mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
        ++mixerGeneration_;
    }
    // Changes whenever the mixer is replaced.
    std::uint64_t mixerGeneration() const { return mixerGeneration_; }
    // Once per frame, with the frame's real time (the engine's frame loop calls it).
    void update(double realSeconds) { mixer_->update(realSeconds); }

    ClipLibrary& clips() { return clips_; }

    // Raised when an audio source starts playing: the clip's name and whether the source is muted.
    Signal<const std::string&, bool> soundStarted;

  private:
    std::unique_ptr<Mixer> mixer_;
    std::uint64_t mixerGeneration_ = 0;
    ClipLibrary clips_;
};

}  // namespace engine
