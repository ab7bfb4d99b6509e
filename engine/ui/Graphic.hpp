#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// What every drawn UI element has: a colour (RGBA, alpha included) and whether it catches the
// pointer. A raycast target above a button keeps presses from reaching it, unless it is part of
// that button (on its object or below it). The element's place comes from the RectTransform on
// the same object; without one, nothing is drawn or hit.
class Graphic : public Component {
  public:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    float alpha() const { return color_.w; }
    void setAlpha(float a) { color_.w = a; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

  private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_;
};

}  // namespace engine
