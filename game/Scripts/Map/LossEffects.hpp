#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class BoxCollider;
class GlassPanel;
class Material;
class MeshRenderer;
class SceneObject;
class SkinnedRenderer;
}  // namespace engine

class WallObstacle;

// How a loss looks: a glass wall that is hit bursts into shards from where she touched it, a
// plank that is hit tumbles away, the camera shakes and she flinches. All of it is presentation:
// it raises no event, changes no game state and draws no random numbers from the engine, so the
// game plays exactly as without it. Each effect writes an "effect" trace record as it starts.
// A continue, a replay and every level entry put everything back: the wall whole, the plank in
// place, the camera still, her pose as the animation has it.
//
// It sits on the map manager's object; the wall and the character's wood hit reach it there.
class LossEffects : public engine::Component {
  public:
    static constexpr std::size_t kShardCount = 36;
    // Shards fall for about this long, then vanish.
    static constexpr float kShardLife = 1.1f;
    static constexpr float kGravity = 9.8f;
    static constexpr float kShakeTime = 0.35f;
    static constexpr float kShakeAmplitude = 0.09f;
    static constexpr float kFlinchIn = 0.09f;
    static constexpr float kFlinchSettle = 0.35f;
    static constexpr float kFlinchPeakDegrees = 11.0f;
    static constexpr float kFlinchHeldDegrees = 6.0f;
    static constexpr float kKnockTime = 0.9f;

    static LossEffects* Find();

    // The character is known to the effects by her root (she flinches, her bones find the plank).
    engine::Handle<engine::SceneObject> player;
    engine::Handle<engine::SceneObject> cameraObject;

    // A wall judged a hit: the shatter starts in this frame's update, at the touched point.
    void GlassHit(WallObstacle& wall, const glm::vec3& contact);
    // The hub's hit announcement (the tag of what was hit): the shake and the flinch, and for a
    // plank its knock, start in this frame's update.
    void OnHit(const std::string& tag);
    // Puts every broken and knocked thing back.
    void RestoreAll();

    bool Shattering() const { return _shardsLive > 0; }
    std::size_t LiveShards() const { return _shardsLive; }
    bool Shaking() const { return _shakeLeft > 0.0f; }
    bool Flinching() const { return _flinching; }
    // The panels broken since the last restore.
    std::size_t BrokenPanels() const { return _broken.size(); }
    std::size_t KnockedPlanks() const { return _knocked.size(); }

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    struct Shard {
        engine::Handle<engine::SceneObject> object;
        engine::MeshRenderer* renderer = nullptr;
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 spin{0.0f};  // radians per second about each axis
        glm::vec3 scale{1.0f};
        float age = 0.0f;
        bool live = false;
    };
    struct Knock {
        engine::Handle<engine::SceneObject> plank;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 axis{1.0f, 0.0f, 0.0f};
        float age = 0.0f;
    };

    void StartShatter(engine::SceneObject& wall, const glm::vec3& contact);
    void StartKnock();
    void StartShake();
    void StartFlinch();
    void StepShards(float dt);
    void StepKnocks(float dt);
    void StepShake(float dt);
    void StepFlinch(float dt);
    void SetFlinch(float degrees);
    float Random01();
    // The section a part of the track belongs to (its name goes in the trace), or the part itself.
    static engine::SceneObject& SectionOf(engine::SceneObject& part);
    void Effect(const char* name, const engine::SceneObject* at);

    std::array<Shard, kShardCount> _shards;
    std::size_t _shardsLive = 0;
    std::shared_ptr<engine::Material> _shardMaterial;
    std::vector<engine::Handle<engine::GlassPanel>> _broken;
    std::vector<Knock> _knocked;
    std::vector<engine::Handle<engine::SkinnedRenderer>> _skins;
    // This frame's hits, started in the update so that their records follow the frame's others.
    engine::Handle<engine::SceneObject> _pendingWall;
    glm::vec3 _pendingContact{0.0f};
    bool _pendingWood = false;
    bool _pendingHit = false;

    float _shakeLeft = 0.0f;
    glm::vec3 _cameraBase{0.0f};
    float _flinchAge = 0.0f;
    bool _flinching = false;
    // Its own generator: the engine's random numbers decide the game and must not shift.
    std::uint32_t _seed = 0x9e3779b9u;
};
