/*
 * Adds each frame's share of the turn to the local y angle, leaving x and z as they were.
 */
#include "scenes/Turntable.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"

void Turntable::onFrame() {
    engine::Transform& t = object().transform();
    glm::vec3 angles = t.localEulerAngles();
    // At 45 degrees per second a 0.1 s frame adds 4.5, so 358 reaches 362.5 and wraps to 2.5;
    // without the wrap the angle would grow and lose float precision.
    angles.y = std::fmod(angles.y + degreesPerSecond * engine().clock().unscaledDeltaTime(), 360.0f);
    t.setLocalEulerAngles(angles);
}
