#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide look: the ambient light and the ground the blob shadows lie on.
struct RenderSettings {
    glm::vec3 ambientColor{0.42f, 0.40f, 0.48f};
    // World height of the ground plane that blob shadows are drawn on.
    float groundHeight = 0.0f;
    // Lift above the ground so shadows do not flicker against it.
    float shadowLift = 0.01f;
    // Look of the shadows of mesh renderers that cast one.
    float meshShadowOpacity = 0.35f;
    float meshShadowSoftness = 0.6f;
    // A band of this colour and world width drawn around outlined skinned renderers, so a
    // character stands out from any ground; no band at width 0.
    glm::vec3 outlineColor{0.12f, 0.06f, 0.16f};
    float outlineWidth = 0.0f;
    // A rim light on the opaque limbs of outlined renderers: its colour, alpha its strength (none
    // at 0), and how tight to the edge it stays.
    glm::vec4 outlineRim{0.0f};
    float outlineRimPower = 2.0f;
};

}  // namespace engine
