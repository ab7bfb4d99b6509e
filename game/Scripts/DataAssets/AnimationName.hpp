#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// The character animations. Pose_01 is also the animation of a map missing from the catalogue.
enum class AnimationName : std::int32_t {
    Idle = 0,
    Walk = 1,
    Change_Cloth = 2,
    Pose_01 = 3,
    Pose_02 = 4,
    Pose_03 = 5,
    Pose_04 = 6,
    Pose_05 = 7,
};

template <>
struct EnumTexts<AnimationName> {
    static constexpr std::string_view name = "AnimationName";
    static constexpr std::array<std::string_view, 8> texts{"Idle",    "Walk",    "Change_Cloth", "Pose_01",
                                                           "Pose_02", "Pose_03", "Pose_04",      "Pose_05"};
};

// Drag value at which posing with this animation starts: Pose_03 starts earlier in its move.
constexpr float PoseStartValue(AnimationName name) {
    return name == AnimationName::Pose_03 ? 0.4f : 0.5f;
}
