#include "engine/render/SkinnedRenderer.hpp"

#include "engine/Engine.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

void SkinnedRenderer::posedLimbs(std::vector<LimbPose>& out) {
    rig_.pose(object(), "SkinnedRenderer", out);
}

std::vector<LimbPose> SkinnedRenderer::posedLimbs() {
    std::vector<LimbPose> out;
    posedLimbs(out);
    return out;
}

void SkinnedRenderer::onEnabled() {
    engine().renderModel().enlist(*this);
}

void SkinnedRenderer::onDisabled() {
    engine().renderModel().delist(*this);
}

}  // namespace engine
