#pragma once

#include <string>
#include <tuple>

#include "engine/io/JsonRecord.hpp"

// One entry of the sound catalogue.
struct Sound {
    // The clip's name: a SoundName text, loaded from content/audio/<clip>.wav.
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool isLoop = false;

    static constexpr auto jsonFields() {
        return std::tuple{
            engine::jsonField("clip", &Sound::clip), engine::jsonField("volume", &Sound::volume),
            engine::jsonField("pitch", &Sound::pitch), engine::jsonField("isLoop", &Sound::isLoop)};
    }
};
