#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// The scene's directional light: it shines along its object's forward. With several live
// lights the first one enabled is used. The ambient colour is on RenderSettings.
class Light : public Component {
  public:
    // Unit vector the light travels along.
    glm::vec3 direction() const;
    const glm::vec3& color() const { return color_; }
    void setColor(const glm::vec3& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }

    void onEnabled() override;
    void onDisabled() override;

  private:
    glm::vec3 color_{1.0f, 0.96f, 0.9f};
    float intensity_ = 1.0f;
};

}  // namespace engine
