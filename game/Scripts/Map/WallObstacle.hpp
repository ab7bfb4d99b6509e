#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

struct UserSO;

// A glass wall whose cut-out fits one drag value. While armed (enabled) it shows whether the
// current drag value fits: its frame turns green and thick when it does, red and thin when it
// does not, so the look reads without telling red from green. A character touching it with a
// drag value that does not fit loses the level, once per hit flag; enabled or not, every wall
// judges hits. It arms itself when the pass detector announces its number.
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
    // How much thicker the frame's bars stand while the drag value fits.
    static constexpr float kFitThickness = 1.8f;

    UserSO* _userSO = nullptr;
    std::shared_ptr<engine::Material> _matOutLine;
    float value = 0;
    float _minValue = 0.05f;
    bool _isCollider = false;
    std::int32_t idObstacle = 0;

    // The drag value fits the cut-out (green).
    bool Fits(float inputValue) const;
    // The drag value is far enough off that a touch is a hit.
    bool IsWrong(float inputValue) const;
    bool ShowsFit() const { return _fitLook; }
    // Arms the wall for play, keeping its hit flag: after a continue the wall that was hit lets
    // the character through.
    void Arm();
    // Forgets an earlier hit; the level does so whenever its track is switched on.
    void ClearHit() { _isCollider = false; }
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

    std::vector<Bar> _bars;
    bool _listening = false;
    bool _fitLook = false;
    bool _reportedArmed = true;
    bool _reportedFit = false;
};
