#include "Scripts/Map/CharacterOutlineFollower.hpp"

#include "Scripts/DataAssets/AnimationAsset.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/SceneObject.hpp"

void CharacterOutlineFollower::onFirstFrame() {
    if (EventManager* hub = EventManager::instance.get())
        hub->onEnterLevelEvent.Subscribe(this, "onEnterLevelEvent", [this] {
            EableInMap();
            GetCurrentAnimationPose();
        });
    EableInMap();
    GetCurrentAnimationPose();
}

void CharacterOutlineFollower::onFrame() {
    PoseAnimation();
}

void CharacterOutlineFollower::EableInMap() {
    if (userSO) object().setActive(userSO->GetPlayerCurrentState() == PlayerState::PoseState);
}

void CharacterOutlineFollower::GetCurrentAnimationPose() {
    engine::TimelinePlayer* player = playableDirector.get();
    if (!player || !userSO) return;
    player->stop();
    const AnimationAsset* entry = userSO->GetCurrentAnimationAsset();
    _currentAnimation = entry && library ? library->Timeline(entry->asset) : nullptr;
    player->setAsset(_currentAnimation.get());
    // Held paused rather than played, like the character's scrubbed pose: a played pose with no
    // wrap runs past its end and drops to the rest pose, so the drag value 1 would show nothing.
    PoseAnimation();
}

void CharacterOutlineFollower::PoseAnimation() {
    engine::TimelinePlayer* player = playableDirector.get();
    if (!player || !userSO) return;
    player->setTime(static_cast<double>(userSO->valueInput * static_cast<float>(player->duration())));
    player->evaluate();
}
