#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawItem.hpp"
#include "engine/render/FrameStats.hpp"

namespace engine {

class Camera;

// Everything one camera sees this frame, in drawing order: opaque items (grouped by material,
// near to far), then shadow discs (blended onto the ground), then transparent items and glass
// panels (far to near). Outlines are limbs grown by the outline width, to be drawn inside out
// (their far side only) after the opaque items, so only a band around the character shows. The pointers
// inside are valid until the scene next changes; draw it in the same frame. Reuse one frame object:
// collecting keeps the vectors' capacity.
struct RenderFrame {
    struct LightState {
        bool present = false;
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
        glm::vec3 color{1.0f};
        float intensity = 0.0f;
    };

    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f};
    LightState light;
    glm::vec3 ambient{0.0f};
    // The rim light of items marked rimLit (RenderSettings::outlineRim).
    glm::vec4 characterRim{0.0f};
    float characterRimPower = 2.0f;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> outlines;
    std::vector<DrawItem> shadows;
    std::vector<DrawItem> transparent;
    FrameStats stats;

    void clear() {
        camera = nullptr;
        light = {};
        opaque.clear();
        outlines.clear();
        shadows.clear();
        transparent.clear();
        stats = {};
    }
};

}  // namespace engine
