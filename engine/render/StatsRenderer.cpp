/*
 * Measures the world's render model on each call, reusing one scratch frame.
 */
#include "engine/render/StatsRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

void StatsRenderer::render(World& world) {
    last_ = world.require<RenderModel>().measure(scratch_);
    ++frames_;
}

}  // namespace engine
