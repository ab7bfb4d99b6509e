/*
 * Maps canvas units to screen pixels and back, and keeps the canvas listed in UiSystem while it is
 * enabled. Each conversion works the fit out again from the current Screen, so a resize needs no
 * notice here.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

// A 1080x2400 screen gives ratios 1 and 1.25, so scale 1 and size 1080x2400. With a zero or
// negative side the scale is 0 and size stays the reference.
Canvas::Fit Canvas::fitTo(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 0));
    const float h = static_cast<float>(std::max(screenHeight, 0));
    Fit f;
    const float across = w / kReferenceWidth;
    const float up = h / kReferenceHeight;
    f.scale = std::min(across, up);
    // The side that sets the scale keeps the reference exactly; the other grows to the screen's edge.
    if (f.scale > 0.0f)
        f.size =
            across <= up ? glm::vec2(kReferenceWidth, h / f.scale) : glm::vec2(w / f.scale, kReferenceHeight);
    return f;
}

Canvas::Fit Canvas::fit() const {
    const Screen& s = world().require<Screen>();
    return fitTo(s.width(), s.height());
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 canvasPoint) const {
    const Fit f = fit();
    return f.offset + f.scale * canvasPoint;
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 screenPoint) const {
    const Fit f = fit();
    // Scale 0 means a screen without area; dividing by it is avoided.
    if (f.scale <= 0.0f) return glm::vec2(0.0f);
    return (screenPoint - f.offset) / f.scale;
}

UiRect Canvas::screenRect() const {
    const Fit f = fit();
    return {f.offset.x, f.offset.y, f.size.x * f.scale, f.size.y * f.scale};
}

void Canvas::onCreate() {
    creationIndex_ = world().require<UiSystem>().nextCanvasIndex();
}

void Canvas::onEnabled() {
    world().require<UiSystem>().addCanvas(*this);
}

void Canvas::onDisabled() {
    world().require<UiSystem>().removeCanvas(*this);
}

}  // namespace engine
