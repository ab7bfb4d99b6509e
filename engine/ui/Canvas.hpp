#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

// The root of a UI tree. Its children are laid out on a canvas that covers the whole screen: the
// 1080x1920 portrait reference scaled to fit the screen keeping its aspect, then grown along the side
// the screen has to spare (a taller phone gets a taller canvas, a tablet or a landscape window a wider
// one), so elements anchored to an edge sit on the screen's own edge. A 9:16 screen gets exactly the
// reference. Canvas units have their origin at the screen's lower-left corner, y up, like pixels.
//
// Canvases draw in ascending sort order, ties in the order they were created; the last drawn is on
// top for pointer presses. A canvas below another canvas's object starts a tree of its own.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // How canvas units map to screen pixels: screen = offset + scale * canvas; `size` is the canvas
    // in its units (at least the reference on both sides).
    struct Fit {
        float scale = 1.0f;
        glm::vec2 offset{0.0f};
        glm::vec2 size{kReferenceWidth, kReferenceHeight};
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
    // The canvas's size in its units for the current screen.
    glm::vec2 size() const { return fit().size; }
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 screenToCanvas(glm::vec2 screenPoint) const;
    // The canvas area on the screen, in pixels: the whole screen.
    UiRect screenRect() const;

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    int sortOrder_ = 0;
    std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
