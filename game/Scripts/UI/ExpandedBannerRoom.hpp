#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

// Keeps a screen's controls, prices and captions clear of the collapsible banner while it is expanded
// over the screen: the screen's parts move into a compact arrangement above the banner's strip, at
// the height the banner view is drawn at, and go back to their places when it collapses. The
// compact arrangement is laid out at scale 1 from the bottom centre of the room left above the
// strip; it shrinks to fit that room and is centred in it when there is more.
//
// It sits on the panel, whose parts are its direct children with point anchors.
class ExpandedBannerRoom : public engine::Component {
  public:
    struct Part {
        engine::Handle<engine::RectTransform> rect;
        // Where its pivot goes in the compact arrangement, and its scale there.
        glm::vec2 at{0.0f};
        float scale = 1.0f;
    };

    std::vector<Part> parts;
    // The compact arrangement's size at scale 1, centred across the view.
    float designHeight = 1000.0f;
    float designWidth = 1080.0f;
    // Kept free at the top of the view (bars of the screen or of the HUD above it).
    float topReserve = 0.0f;
    // The banner's strip the screen's own layout keeps free, and the room kept from an ad.
    float keptStrip = 0.0f;
    float gap = 0.0f;

    // The banner view's height now, in canvas units, when it is expanded over the screen: taller than
    // the strip the screen keeps. 0 otherwise.
    float ExpandedHeight() const;
    bool Compact() const { return _compact; }

    // After the frame's handlers and tweens, so a frame in which the banner expands or collapses is
    // drawn right.
    void onAfterFrame() override;
    void onDisabled() override;

  private:
    struct Normal {
        glm::vec2 at{0.0f};
        glm::vec2 scale{1.0f};
    };

    void Place(float bannerHeight);
    void Restore();

    std::vector<Normal> _normal;
    bool _compact = false;
    // The panel's size and the banner's height at the last placing.
    glm::vec2 _placedFor{0.0f};
    float _placedBanner = 0.0f;
};
