#pragma once

#include <vector>

#include "Scripts/UI/WordPopUp.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Image;
class ParticleEffect;
}  // namespace engine

// Praise for every obstacle passed: a random word pops or spins onto the screen while its spoken
// sound plays, and a puff of smoke. The word is hidden (scale 0) at start and on level entry.
class PassObstacleUI : public engine::Component {
  public:
    engine::Handle<engine::ParticleEffect> smokeVFX;
    // The one image every word is shown on.
    engine::Handle<engine::Image> wordImage;
    std::vector<WordPopUp> listOfWord;

    // One obstacle passed: a word and its sound, then the pop-up or the spin.
    void WordEffect();

    void onFirstFrame() override;

  private:
    void PopUpEffect();
    void SpinEffect();
    void HideWord();
};
