/*
 * Works out which part of an image a partial fill leaves visible. horizontalSpan() and
 * radialSector() describe that part for drawing, while showsAt() tests a single point against the
 * same fill settings, so a change to one must be matched in the other.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Degrees counter-clockwise from +x with y up, the convention atan2 uses in showsAt().
float originAngle(Image::RadialOrigin o) {
    switch (o) {
        case Image::RadialOrigin::Bottom:
            return 270.0f;
        case Image::RadialOrigin::Right:
            return 0.0f;
        case Image::RadialOrigin::Top:
            return 90.0f;
        case Image::RadialOrigin::Left:
            return 180.0f;
    }
    return 270.0f;
}

}  // namespace

void Image::setNativeSize() {
    auto* rect = object().getComponent<RectTransform>();
    if (!sprite_ || !rect) {
        Log::warning(formatText("Image on \"{0}\": no native size without {1}",
                                {name(), sprite_ ? "a RectTransform" : "a sprite"}));
        return;
    }
    rect->setSize(glm::vec2(sprite_->size));
}

void Image::setFillAmount(float amount) {
    // std::clamp would let NaN through, since every comparison with it is false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::horizontalSpan() const {
    if (fillMethod_ != FillMethod::Horizontal) return {0.0f, 1.0f};
    if (horizontalOrigin_ == HorizontalOrigin::Left) return {0.0f, fillAmount_};
    // An amount of 0.25 from the right gives the span 0.75 to 1.
    return {1.0f - fillAmount_, 1.0f};
}

glm::vec2 Image::radialSector() const {
    if (fillMethod_ != FillMethod::Radial360) return {0.0f, 360.0f};
    const float sweep = fillAmount_ * 360.0f;
    // A quarter fill from the bottom, clockwise, gives (270, -90): the sector from the bottom
    // round to the left.
    return {originAngle(radialOrigin_), clockwise_ ? -sweep : sweep};
}

bool Image::showsAt(glm::vec2 uv) const {
    switch (fillMethod_) {
        case FillMethod::None:
            return true;
        case FillMethod::Horizontal: {
            const glm::vec2 span = horizontalSpan();
            // At amount 0 the span shrinks to one edge, which the inclusive comparisons would
            // still match, hence the separate check.
            return fillAmount_ > 0.0f && uv.x >= span.x && uv.x <= span.y;
        }
        case FillMethod::Radial360: {
            if (fillAmount_ <= 0.0f) return false;
            // A full fill skips the angle test, so rounding cannot leave a gap at the seam.
            if (fillAmount_ >= 1.0f) return true;
            const glm::vec2 d = uv - glm::vec2(0.5f);
            // The exact centre has no angle and belongs to any fill above zero.
            if (d.x == 0.0f && d.y == 0.0f) return true;
            // Angle travelled from the origin in the fill's turning direction, 0..360.
            float a = glm::degrees(std::atan2(d.y, d.x)) - originAngle(radialOrigin_);
            if (clockwise_) a = -a;
            // fmod keeps the sign, so negative angles are turned once more. For the left edge's
            // middle, 180 - 270 is -90; clockwise negates it to 90, so the point shows from a fill
            // of 0.25. Counter-clockwise it becomes 270 and needs 0.75.
            a = std::fmod(a, 360.0f);
            if (a < 0.0f) a += 360.0f;
            return a <= fillAmount_ * 360.0f;
        }
    }
    return true;
}

}  // namespace engine
