#pragma once

#include <glm/glm.hpp>

// The colours the screens share and the anchor points of a parent rect. A colour only one builder
// uses stays in that builder.
namespace ui_look {

inline constexpr glm::vec4 kPlum{0.29f, 0.14f, 0.34f, 1.0f};
inline constexpr glm::vec4 kCream{1.0f, 0.96f, 0.98f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.79f, 0.29f, 1.0f};
inline constexpr glm::vec4 kPink{1.0f, 0.435f, 0.66f, 1.0f};
// The dark veil behind a modal panel (the settings, the connection dialog).
inline constexpr glm::vec4 kShade{0.1f, 0.04f, 0.12f, 0.72f};

// Where the ads sit, in canvas units (3 for every point), so the game keeps its controls, captions,
// hints and notices off them on every screen shape: the bottom banner's strip (the adaptive banner
// and the collapsible one, small), the collapsible banner expanded over the game before play, the
// native-ad strip under the HUD's buttons (from the top edge), and half the medium rectangle's size
// around the centre of the view (on the lose and bonus screens). kAdGap is the least room kept
// between an ad and anything of the game's.
inline constexpr float kBannerStrip = 150.0f;
inline constexpr float kExpandedBannerStrip = 960.0f;
inline constexpr float kNativeStripTop = 372.0f;
inline constexpr float kNativeStripHeight = 120.0f;
inline constexpr glm::vec2 kMrecHalf{450.0f, 375.0f};
inline constexpr float kAdGap = 20.0f;

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

}  // namespace ui_look
