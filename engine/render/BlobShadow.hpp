#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// A soft dark disc on the ground (RenderSettings::groundHeight) under its object, fading out as
// the object rises `fadeHeight` above the ground.
class BlobShadow : public Component {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius < 0.0f ? 0.0f : radius; }
    // 0..1 at the centre of the disc.
    float opacity() const { return opacity_; }
    void setOpacity(float opacity);
    // Share of the radius, from the rim inwards, over which the disc fades out (0..1).
    float softness() const { return softness_; }
    void setSoftness(float softness);
    // 0: never fades.
    float fadeHeight() const { return fadeHeight_; }
    void setFadeHeight(float height) { fadeHeight_ = height < 0.0f ? 0.0f : height; }

    // Opacity with the height fade applied, for an object at `heightAboveGround`.
    float opacityAt(float heightAboveGround) const;

    void onEnabled() override;
    void onDisabled() override;

  private:
    float radius_ = 0.5f;
    float opacity_ = 0.5f;
    float softness_ = 0.6f;
    float fadeHeight_ = 2.0f;
};

}  // namespace engine
