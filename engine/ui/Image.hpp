#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

// A sprite drawn over the element's rectangle, tinted by the colour, optionally only in part.
//
// Fill: with a fill method, only a fraction (the fill amount, 0..1) of the image shows.
// Horizontal grows from the left or right edge; radial sweeps a full turn about the centre,
// starting from the bottom, right, top or left, clockwise or not.
class Image : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Radial360 };
    enum class HorizontalOrigin { Left, Right };
    enum class RadialOrigin { Bottom, Right, Top, Left };

    Image() : Graphic(true) {}

    const std::optional<Sprite>& sprite() const { return sprite_; }
    // A copy is assigned into the current sprite, whose strings keep their room.
    void setSprite(const Sprite& s) { sprite_ = s; }
    void setSprite(Sprite&& s) { sprite_ = std::move(s); }
    void clearSprite() { sprite_.reset(); }
    // The element's rectangle takes the sprite's pixel size (0 x 0 for an unreadable sprite).
    // Logs a warning and changes nothing without a sprite or a RectTransform.
    void setNativeSize();

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void setFillAmount(float amount);
    HorizontalOrigin horizontalOrigin() const { return horizontalOrigin_; }
    void setHorizontalOrigin(HorizontalOrigin o) { horizontalOrigin_ = o; }
    RadialOrigin radialOrigin() const { return radialOrigin_; }
    void setRadialOrigin(RadialOrigin o) { radialOrigin_ = o; }
    bool fillClockwise() const { return clockwise_; }
    void setFillClockwise(bool on) { clockwise_ = on; }

    // For the renderer. Horizontal fill: the visible span of the image's width, as (from, to)
    // in 0..1; the whole width for other methods.
    glm::vec2 horizontalSpan() const;
    // Radial fill: the visible sector as (start angle, signed sweep) in degrees, angles
    // counter-clockwise from the +x axis, a negative sweep turning clockwise.
    glm::vec2 radialSector() const;
    // Whether a point of the image, in 0..1 across its rectangle, shows under the current fill.
    bool showsAt(glm::vec2 uv) const;

  private:
    std::optional<Sprite> sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    HorizontalOrigin horizontalOrigin_ = HorizontalOrigin::Left;
    RadialOrigin radialOrigin_ = RadialOrigin::Bottom;
    bool clockwise_ = true;
};

}  // namespace engine
