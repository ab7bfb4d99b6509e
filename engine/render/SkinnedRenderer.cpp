#include "engine/render/SkinnedRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

bool SkinnedRenderer::visible() const {
    if (!visible_) return false;
    const SkinnedRenderer* leader = leader_.get();
    return !leader || leader == this || leader->visible();
}

void SkinnedRenderer::posedLimbs(std::vector<LimbPose>& out) {
    rig_.pose(object(), "SkinnedRenderer", out);
}

std::vector<LimbPose> SkinnedRenderer::posedLimbs() {
    std::vector<LimbPose> out;
    posedLimbs(out);
    return out;
}

void SkinnedRenderer::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void SkinnedRenderer::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
