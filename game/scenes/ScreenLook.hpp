#pragma once

#include <glm/glm.hpp>

// The colours and the common parts of the win, bonus and lose screens.
namespace screen_look {

inline const glm::vec4 kPlum{0.29f, 0.14f, 0.34f, 1.0f};
inline const glm::vec4 kDim{0.29f, 0.14f, 0.34f, 0.72f};
inline const glm::vec4 kCream{1.0f, 0.96f, 0.98f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.79f, 0.29f, 1.0f};
inline const glm::vec4 kPink{1.0f, 0.435f, 0.66f, 1.0f};
inline const glm::vec4 kPurple{0.557f, 0.357f, 0.851f, 1.0f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTitleAt{0.0f, 640.0f};
inline constexpr glm::vec2 kTitleSize{1000.0f, 170.0f};
inline constexpr glm::vec2 kAdButtonSize{600.0f, 150.0f};
inline constexpr glm::vec2 kNoThanksSize{440.0f, 110.0f};

}  // namespace screen_look
