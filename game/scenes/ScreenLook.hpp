#pragma once

#include <glm/glm.hpp>

#include "scenes/UiLook.hpp"

// The colours and the common parts of the win, bonus and lose screens (the shared palette and
// anchors are in UiLook.hpp).
namespace screen_look {

inline const glm::vec4 kDim{0.29f, 0.14f, 0.34f, 0.72f};
inline const glm::vec4 kPurple{0.557f, 0.357f, 0.851f, 1.0f};
inline constexpr glm::vec2 kTitleAt{0.0f, 640.0f};
inline constexpr glm::vec2 kTitleSize{1000.0f, 170.0f};
inline constexpr glm::vec2 kAdButtonSize{600.0f, 150.0f};
inline constexpr glm::vec2 kNoThanksSize{440.0f, 110.0f};

}  // namespace screen_look
