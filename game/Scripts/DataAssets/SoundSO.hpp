#pragma once

#include <tuple>
#include <vector>

#include "Scripts/DataAssets/Sound.hpp"
#include "engine/io/JsonRecord.hpp"

// The sound catalogue: one entry per sound.
struct SoundSO {
    std::vector<Sound> listOfSound;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("listOfSound", &SoundSO::listOfSound)};
    }
};
