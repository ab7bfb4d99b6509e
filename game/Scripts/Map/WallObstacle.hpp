#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

struct UserSO;

// A glass wall whose cut-out fits one drag value. While armed (enabled) it shows whether the
// current drag value fits, by more than colour: fit is a green, thick, solid frame with a tick
// above it; misfit a red, thin, dashed frame with a cross. A dormant wall (not armed yet) shows a
// plain neutral frame and no sign, so red always means "you don't fit now". A character touching
// it with a drag value that does not fit loses the level, once per hit flag; enabled or not,
// every wall judges hits. It arms itself when the pass detector announces its number.
//
// Every change of its armed state or its fit look writes a "wall" trace record
// {"id", "armed", "fit"}, while the wall is on the track on show (or as it leaves the view).
class WallObstacle : public engine::Component {
  public:
    static constexpr int kCharacterLayer = 3;
    // Values this close to the tolerance are the boundary: red, but a touch is no hit. Float
    // error alone must not make 1.0 hit a 0.95 wall while 0 passes a 0.05 wall.
    static constexpr float kAllowance = 1e-5f;
    static constexpr glm::vec4 kFitColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kWrongColor{1.0f, 0.0f, 0.0f, 1.0f};
    // A dormant wall's frame: pale, neither verdict.
    static constexpr glm::vec4 kNeutralColor{0.88f, 0.86f, 0.93f, 1.0f};
    static constexpr glm::vec4 kNeutralEmission{0.3f, 0.29f, 0.33f, 1.0f};
    // Children of the frame (its first child) that the look shows and hides.
    static constexpr std::string_view kDashesName = "Dashes";
    static constexpr std::string_view kTickName = "Tick";
    static constexpr std::string_view kCrossName = "Cross";

    enum class Look { Neutral, Fit, Wrong };
    // How much thicker the frame's bars stand while the drag value fits.
    static constexpr float kFitThickness = 1.8f;

    UserSO* _userSO = nullptr;
    std::shared_ptr<engine::Material> _matOutLine;
    // A drag value within this of the wall's value fits its cut-out.
    static constexpr float kFitTolerance = 0.05f;

    float value = 0;
    float _minValue = kFitTolerance;
    bool _isCollider = false;
    std::int32_t idObstacle = 0;

    // The drag value fits the cut-out (green).
    bool Fits(float inputValue) const;
    // The drag value is far enough off that a touch is a hit.
    bool IsWrong(float inputValue) const;
    bool ShowsFit() const { return _fitLook; }
    Look ShownLook() const { return _look; }
    // Arms the wall for play, keeping its hit flag: after a continue the wall that was hit lets
    // the character through.
    void Arm();
    // Forgets an earlier hit; the level does so whenever its track is switched on.
    void ClearHit() { _isCollider = false; }
    // Shows the neutral frame until the wall is armed for play (the level's track just shown).
    void Rest();
    // Writes the record if the armed state or the look changed since the last one.
    void Report(bool leaving = false);

    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onContactBegin(engine::Collider& other) override;

  private:
    struct Bar {
        engine::Handle<engine::SceneObject> object;
        glm::vec3 scale{1.0f};
    };
    void Listen();
    void ShowFit(bool fit);
    void ApplyLook(Look look);

    std::vector<Bar> _bars;
    std::vector<engine::MeshRenderer*> _dashes, _tick, _cross;
    Look _look = Look::Neutral;
    bool _resting = false;
    bool _listening = false;
    bool _fitLook = false;
    bool _reportedArmed = true;
    bool _reportedFit = false;
};
