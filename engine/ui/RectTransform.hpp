#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class Canvas;

// Places a UI element inside its parent's rectangle.
//
// Anchors (0..1 of the parent rectangle) give a reference area; the element's size is that area's
// size plus sizeDelta, and its pivot sits at the anchors' point chosen by the pivot, moved by the
// anchored position. The anchored position is the scene object's local position (x, y), and scale
// and rotation are its local scale and rotation, so tweens of the transform move the element.
//
// The parent rectangle is the nearest ancestor with a RectTransform or a Canvas; objects without
// either in between are passed through. Under no canvas, an element is laid out on a canvas of the
// screen's shape as if it had one. A RectTransform on a canvas's own object covers the whole
// canvas, whatever its settings. Local space has its origin at the element's pivot.
class RectTransform : public Component {
  public:
    // Where an element sits: local (pivot-relative) points to canvas units, and its size.
    struct Frame {
        glm::mat3 toCanvas{1.0f};
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};
        UiRect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    };

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(glm::vec2 a) { anchorMin_ = a; }
    void setAnchorMax(glm::vec2 a) { anchorMax_ = a; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 d) { sizeDelta_ = d; }

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    glm::vec2 localScale() const;
    void setLocalScale(glm::vec2 s);
    // Degrees about z, counter-clockwise.
    float localRotation() const;
    void setLocalRotation(float degrees);

    // The element's size in canvas units (before its own scale).
    glm::vec2 size() const { return frame().size; }
    // Changes sizeDelta so that size() becomes `size` under the current anchors.
    void setSize(glm::vec2 size);

    // The rectangle around the pivot, in local units.
    UiRect rect() const { return frame().localRect(); }
    // Corners in canvas units, in the order lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> canvasCorners() const;
    std::array<glm::vec2, 4> screenCorners() const;
    // Bounds of the corners: the rectangle itself when nothing is rotated.
    UiRect canvasRect() const;
    UiRect screenRect() const;
    // Local units to screen pixels.
    glm::mat3 localToScreen() const;
    // True when the screen point lies on the element, rotation and scale included.
    bool containsScreenPoint(glm::vec2 screenPoint) const;

    // The canvas the element is drawn on; nullptr when there is none above it.
    Canvas* canvas() const;
    Frame frame() const;

    // The frame of a child of an element with frame `parent`.
    Frame childFrame(const Frame& parent) const;
    // The frame of a canvas of this size (canvas units), pivot at its centre.
    static Frame canvasFrame(glm::vec2 size);
    // Whether the frame, placed on the screen by `toScreen`, covers `screenPoint`.
    static bool frameContains(const Frame& f, const glm::mat3& toScreen, glm::vec2 screenPoint);

  private:
    Frame parentFrame() const;
    Frame screenCanvasFrame() const;
    glm::mat3 toScreen(const Frame& f) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
