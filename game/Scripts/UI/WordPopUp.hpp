#pragma once

#include <utility>

#include "Scripts/DataAssets/SoundName.hpp"
#include "engine/ui/Sprite.hpp"

// One praise word: its spoken sound and its picture.
struct WordPopUp {
    SoundName soundName = SoundName::Gorgeous;
    engine::Sprite wordImage;

    WordPopUp() = default;
    WordPopUp(SoundName sound, engine::Sprite image) : soundName(sound), wordImage(std::move(image)) {}
};
