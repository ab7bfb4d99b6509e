#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

// Restyles every text label of the game in one go, inactive ones included.
class ChangeFont : public engine::Component {
  public:
    // A font under content/fonts, by name.
    std::string newFont;
    engine::FontStyle style = engine::FontStyle::Normal;
    glm::vec4 colorFont{1.0f};

    void ChangeToNewFont();
};
