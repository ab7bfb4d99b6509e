#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

// A theme's sky, ambient and sun colours and the character's outline and rim light, on its
// scenery's root: whenever the scenery is shown, the main camera clears to its sky, the scene is
// lit with its colours and the character is drawn with a band that stands out from its runway.
class SceneryLook : public engine::Component {
  public:
    // Ambient plus full sunlight must stay near this, or pale runways burn out to white.
    static constexpr float kLitSum = 1.1f;
    static constexpr float kMinLight = 0.4f;

    // The house outline, the portraits' plum; for pale runways.
    static constexpr glm::vec3 kOutlineColor{0x4a / 255.0f, 0x24 / 255.0f, 0x56 / 255.0f};
    // World units: about two pixels on a phone in play, more on the shop's stand.
    static constexpr float kOutlineWidth = 0.014f;

    SceneryLook(glm::vec4 sky, glm::vec3 ambient, glm::vec3 light, glm::vec3 outline = kOutlineColor,
                glm::vec4 rim = glm::vec4(0.0f))
        : sky_(sky), ambient_(ambient), light_(light), outline_(outline), rim_(rim) {}

    void onEnabled() override;

    // The sun's intensity for an ambient colour.
    static float SunIntensity(glm::vec3 ambient);

  private:
    glm::vec4 sky_;
    glm::vec3 ambient_;
    glm::vec3 light_;
    glm::vec3 outline_;
    glm::vec4 rim_;
};
