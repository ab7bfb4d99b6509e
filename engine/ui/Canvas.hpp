#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

// The root of a UI tree. Its children are laid out on a 1080x1920 portrait canvas that is scaled to
// fit the screen keeping its aspect, centred, with bars on the two sides that are left over.
// Canvas units have their origin at the canvas's lower-left corner, y up, like screen pixels.
//
// Canvases draw in ascending sort order, ties in the order they were created; the last drawn is on
// top for pointer presses. A canvas below another canvas's object starts a tree of its own.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // How canvas units map to screen pixels: screen = offset + scale * canvas.
    struct Fit {
        float scale = 1.0f;
        glm::vec2 offset{0.0f};
        glm::mat3 matrix() const {
            glm::mat3 m(scale);
            m[2] = glm::vec3(offset, 1.0f);
            return m;
        }
    };
    static Fit fitTo(int screenWidth, int screenHeight);

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // Creation rank among canvases, for ties in sort order.
    std::uint64_t creationIndex() const { return creationIndex_; }

    // For the engine's current screen size.
    Fit fit() const;
    float scaleFactor() const { return fit().scale; }
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 screenToCanvas(glm::vec2 screenPoint) const;
    // The canvas area on the screen, in pixels.
    UiRect screenRect() const;

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    int sortOrder_ = 0;
    std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
