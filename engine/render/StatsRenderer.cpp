#include "engine/render/StatsRenderer.hpp"

#include "engine/Engine.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

void StatsRenderer::render(Engine& engine) {
    last_ = engine.renderModel().measure(scratch_);
    ++frames_;
}

}  // namespace engine
