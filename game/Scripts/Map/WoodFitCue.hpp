#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// The fit sign above a plank section of a posing level, the same cue as a glass wall's: while the
// section is the next one she meets and the track moves, a green tick when the drag value fits
// the gap the planks leave (within the walls' tolerance) and a red cross when it does not;
// otherwise nothing. It only shows: the planks themselves decide a hit (the character's posing
// state), and it writes no record.
class WoodFitCue : public engine::Component {
  public:
    // Children of its object: the tick's and the cross's strokes.
    static constexpr const char* kTickName = "Tick";
    static constexpr const char* kCrossName = "Cross";

    float value = 0;
    float _minValue = 0.05f;

    enum class Look { Neutral, Fit, Wrong };
    Look ShownLook() const { return _look; }

    void onFirstFrame() override;
    void onDisabled() override;
    void onFrame() override;

  private:
    void ApplyLook(Look look);
    // Whether its section is the first not passed of the track on show, and play is on.
    bool Armed() const;

    std::shared_ptr<engine::Material> _material;
    std::vector<engine::MeshRenderer*> _tick, _cross;
    Look _look = Look::Neutral;
};
