#pragma once

#include <memory>
#include <string>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Signal.hpp"

namespace engine {

// The audio system: owns the backend's mixer and tells listeners about every sound started.
class Audio {
public:
    Audio() : mixer_(std::make_unique<NullMixer>()) {}
    Mixer& mixer() { return *mixer_; }
    void setMixer(std::unique_ptr<Mixer> mixer) { mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>(); }

    // Raised when an audio source starts playing: the clip's name and whether the source is muted.
    Signal<const std::string&, bool> soundStarted;

private:
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine
