#pragma once

#include <string>
#include <tuple>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "engine/io/JsonRecord.hpp"

// One row of the animation table: the mode an animation puts the player in, and how it plays.
struct AnimationAsset {
    PlayerState state = PlayerState::WalkState;
    AnimationName aniName = AnimationName::Idle;
    // Content path of the timeline asset ("animations/Walk").
    std::string asset;
    // true: looped; false: played once, without holding the last frame.
    bool isLoop = false;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("state", &AnimationAsset::state),
                          engine::jsonField("aniName", &AnimationAsset::aniName),
                          engine::jsonField("asset", &AnimationAsset::asset),
                          engine::jsonField("isLoop", &AnimationAsset::isLoop)};
    }
};
