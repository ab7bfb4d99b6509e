#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

// The pass detector: a trigger at the character's place. Each section whose pass marker (layer 8)
// reaches it counts as passed: the section is hidden, the pass is announced (the level's win
// follows the last), and the wall numbered one past the passes is woken.
class EndPointObject : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "EndPoint";
    static constexpr int kMarkerLayer = 8;
    // Its trigger box: small, at the character's waist, well inside every marker.
    static constexpr glm::vec3 kBoxCentre{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 kBoxSize{0.4f, 0.4f, 0.4f};

    std::int32_t _numberOfObsPass = 0;

    void onFirstFrame() override;
    void onContactBegin(engine::Collider& other) override;
};
