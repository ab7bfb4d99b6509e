#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

// A theme's sky, ambient and sun colours, on its scenery's root: whenever the scenery is shown,
// the main camera clears to its sky and the scene is lit with its colours.
class SceneryLook : public engine::Component {
  public:
    // Ambient plus full sunlight must stay near this, or pale runways burn out to white.
    static constexpr float kLitSum = 1.1f;
    static constexpr float kMinLight = 0.4f;

    SceneryLook(glm::vec4 sky, glm::vec3 ambient, glm::vec3 light)
        : sky_(sky), ambient_(ambient), light_(light) {}

    void onEnabled() override;

    // The sun's intensity for an ambient colour.
    static float SunIntensity(glm::vec3 ambient);

  private:
    glm::vec4 sky_;
    glm::vec3 ambient_;
    glm::vec3 light_;
};
