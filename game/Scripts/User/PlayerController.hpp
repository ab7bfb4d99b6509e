#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/User/PoseState.hpp"
#include "Scripts/User/WalkState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RigidBody;
class SkinnedRenderer;
class TimelineAsset;
class TimelinePlayer;
}  // namespace engine

class ContentLibrary;
class RagdollView;
struct Skin;
struct UserSO;

// The component on the character. She never travels along the track: walking, the drag value is
// her sideways position; posing, it is the point of the level's pose on both models' timelines.
// The mode is chosen on every level entry from the level's animation entry and never changes in
// the middle of a level. The controller also collects money, reports a wooden obstacle hit while
// posing, and wears the selected skin.
//
// Order it relies on: the drag input's per-frame handler runs before this one (so a drag shows on
// the frame of its input), and the HUD's money handler is subscribed before this one (so the HUD
// counts from the balance before the credit). Both follow the scene's creation order.
//
// While posing, a "pose" trace record (the animation and the shown time) is written at the end of
// every frame in which the shown pose changed; the first pose after walking counts as a change.
class PlayerController : public engine::Component {
  public:
    static constexpr int kMoneyLayer = 7;
    static constexpr std::string_view kWoodTag = "Obs_Wood";
    static constexpr std::int32_t kMoneyValue = 5;

    UserSO* userSO = nullptr;
    engine::Handle<engine::TimelinePlayer> playableDirector;
    engine::Handle<engine::TimelinePlayer> playable2Director;
    // Each model's body and hair (or outfit) renderers, at least two each.
    std::vector<engine::Handle<engine::SkinnedRenderer>> char1;
    std::vector<engine::Handle<engine::SkinnedRenderer>> char2;
    std::shared_ptr<const engine::TimelineAsset> _currentAnimation;
    engine::Handle<engine::RigidBody> _rb;
    float _minX = -1;
    float _maxX = 1;
    PlayerBaseState* _currentState = nullptr;  // walkState, poseState or none
    WalkState walkState;
    PoseState poseState;
    bool IsLose = false;
    engine::Handle<engine::SkinnedRenderer> characterRender;
    bool IsCollider = false;
    // Turns the animation table's timeline paths and the skins' material paths into assets.
    ContentLibrary* library = nullptr;

    void SwitchStateGame(PlayerBaseState& state);
    void SwitchAnimation();
    void ChangeAnimationFollowByMap();
    void CollectMoney(engine::Transform& moneyTrans);
    void ReciveMoney(std::int32_t amount);
    void LockPositionX(bool locked);
    void ChangeSkin(Skin& skin);
    void ResetCollision();
    void MoveCharacterLeftRight();
    void WrapPosition();
    void PoseAnimation();
    void PlayerLose(const std::string& tag);

    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onFixedStep() override;
    void onContactBegin(engine::Collider& other) override;
    void onContactEnd(engine::Collider& other) override;
    void onCollisionBegin(const engine::Collision& collision) override;

  private:
    struct ShownPose {
        AnimationName name;
        float time;
        bool operator==(const ShownPose&) const = default;
    };

    engine::Routine CollisionReset();
    RagdollView* Ragdoll() const;

    // The pose time set by the last PoseAnimation, and what the last "pose" record said.
    std::optional<ShownPose> shownPose_;
    std::optional<ShownPose> recordedPose_;
};
