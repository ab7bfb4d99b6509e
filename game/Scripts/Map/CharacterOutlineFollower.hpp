#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class TimelineAsset;
class TimelinePlayer;
}  // namespace engine

class ContentLibrary;
struct UserSO;

// On the pose outline, the copy of the character that the level puts on the wall ahead: shown only
// in posing levels, it mirrors the character's pose live, at the drag value's point of the level's
// pose, so the player sees where her pose falls against the cut-out.
//
// Its level-entry handler must run after the player's, which sets the level's animation: it
// subscribes before its first frame, and the outline is made by the map manager's start-up, after
// the game scene's components (the player among them) were created.
class CharacterOutlineFollower : public engine::Component {
  public:
    UserSO* userSO = nullptr;
    engine::Handle<engine::TimelinePlayer> playableDirector;
    std::shared_ptr<const engine::TimelineAsset> _currentAnimation;
    // Turns the animation table's timeline paths into assets.
    ContentLibrary* library = nullptr;

    void EableInMap();
    void GetCurrentAnimationPose();
    void PoseAnimation();

    void onFirstFrame() override;
    void onFrame() override;
};
