/*
 * Numbers the two motion modes and gives their texts in the same order, so both lists must change
 * together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// The player's mode of motion.
enum class PlayerState : std::int32_t {
    WalkState = 0,
    PoseState = 1,
};

template <>
struct EnumTexts<PlayerState> {
    static constexpr std::string_view name = "PlayerState";
    static constexpr std::array<std::string_view, 2> texts{"WalkState", "PoseState"};
};
