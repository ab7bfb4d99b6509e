#include "Scripts/DataAssets/UserSO.hpp"

#include <algorithm>
#include <string>

#include "common/EnumText.hpp"
#include "engine/core/Log.hpp"

void UserSO::SetInputValue(float x) {
    valueInput = std::clamp(x, 0.0f, 1.0f);
}

void UserSO::ResetInputValue() {
    valueInput = 0;
}

const AnimationAsset* UserSO::GetCurrentAnimationAsset() const {
    const auto it = std::find_if(animationList.begin(), animationList.end(),
                                 [this](const AnimationAsset& a) { return a.aniName == animationName; });
    return it == animationList.end() ? nullptr : &*it;
}

PlayerState UserSO::GetPlayerCurrentState() const {
    if (const AnimationAsset* asset = GetCurrentAnimationAsset()) return asset->state;
    // A content error: the animation table lacks an animation a map uses. The caller cannot do
    // without a mode, so the game goes on walking and the log names the missing entry.
    engine::Log::error(engine::formatText("UserSO: the animation table has no entry for {0}; walking instead",
                                          {ToText(animationName)}));
    return PlayerState::WalkState;
}
