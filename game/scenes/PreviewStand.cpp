/*
 * Keeps a 3D model fitted to a UI window by projecting the window's edges into the world each
 * frame, then turns it.
 */
#include "scenes/PreviewStand.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

void PreviewStand::onFrame() {
    Place();
    engine::Transform& t = object().transform();
    glm::vec3 angles = t.localEulerAngles();
    // The remainder keeps the angle from growing: 350 plus 22.5 becomes 12.5.
    angles.y = std::fmod(angles.y + degreesPerSecond * engine().clock().unscaledDeltaTime(), 360.0f);
    t.setLocalEulerAngles(angles);
}

void PreviewStand::Place() {
    const engine::Camera* camera = engine::Camera::main(engine());
    if (!camera || !area) return;
    const engine::UiRect window = area->screenRect();
    // With a fill of 0.8, a window 500 high leaves 50 below and 50 above.
    const float margin = window.height * (1.0f - fill) * 0.5f;
    const glm::vec3 feet =
        camera->screenToWorldPoint({window.x + window.width * 0.5f, window.y + margin, distance});
    const glm::vec3 head = camera->screenToWorldPoint(
        {window.x + window.width * 0.5f, window.y + window.height - margin, distance});
    object().transform().setPosition(feet);
    // A span of 2.7 for a 1.8 high model gives scale 1.5.
    object().transform().setLocalScale(glm::vec3(glm::length(head - feet) / modelHeight));
}
