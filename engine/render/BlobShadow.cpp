/*
 * Clamps the shadow's settings, computes its height fade, and enlists it with the render model on
 * enable and delists it on disable.
 */
#include "engine/render/BlobShadow.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

void BlobShadow::setOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
}

void BlobShadow::setSoftness(float softness) {
    softness_ = std::clamp(softness, 0.0f, 1.0f);
}

float BlobShadow::opacityAt(float heightAboveGround) const {
    if (fadeHeight_ <= 0.0f) return opacity_;
    // With opacity 0.5 and fadeHeight 2, height 1 gives 0.25 and height 2 gives 0; below ground
    // counts as height 0.
    return opacity_ * std::clamp(1.0f - std::max(heightAboveGround, 0.0f) / fadeHeight_, 0.0f, 1.0f);
}

void BlobShadow::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void BlobShadow::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
