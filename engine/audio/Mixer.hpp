#pragma once

namespace engine {

// Plays audio sources. The backend supplies one.
class Mixer {
public:
    virtual ~Mixer() = default;
};

// Plays nothing.
class NullMixer final : public Mixer {};

}  // namespace engine
