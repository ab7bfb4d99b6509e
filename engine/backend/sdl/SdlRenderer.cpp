/*
 * Draws a frame in two parts: the scene drawer runs right after the clear, while UI quads and
 * overlay text gather in one batch that is drawn last. The drawers receive the renderer itself and
 * reach the shared batch, text and mesh objects through it. This relies on the viewport being
 * stored before they run and on the batch being emptied at the end.
 */
#include "engine/backend/sdl/SdlRenderer.hpp"

#include <GLES3/gl3.h>

#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Overlay.hpp"

namespace engine::sdl {

std::unique_ptr<SdlRenderer> SdlRenderer::create(const SdlRendererOptions& options, std::string& error) {
    auto batches = BatchRenderer::create(error);
    if (!batches) return nullptr;
    auto meshes = LitMeshPipeline::create(error);
    if (!meshes) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(options, std::move(batches), std::move(meshes)));
}

SdlRenderer::SdlRenderer(const SdlRendererOptions& options, std::unique_ptr<BatchRenderer> batches,
                         std::unique_ptr<LitMeshPipeline> meshes)
    : options_(options),
      batches_(std::move(batches)),
      meshes_(std::move(meshes)),
      text_(std::make_unique<TextRenderer>()) {}

void SdlRenderer::render(World& world) {
    Engine& engine = world.engine();  // the drawers take the whole engine
    counter_.beginFrame();
    viewport_ = {engine.screen().width(), engine.screen().height()};
    glViewport(0, 0, viewport_.x, viewport_.y);
    const glm::vec4& c = options_.clearColor;
    glClearColor(c.x, c.y, c.z, c.w);
    // glClear obeys the depth mask, so depth writes left off by an earlier draw would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (sceneDrawer_) sceneDrawer_(engine, *this);

    if (uiDrawer_) uiDrawer_(engine, *this);
    if (!engine.overlay().labels().empty()) {  // a style's path is made only when there are labels
        TextStyle style;
        style.font = options_.overlayFont;
        style.layer = kOverlayLayer;
        for (const Overlay::Label& label : engine.overlay().labels()) {
            style.size = label.fontSize;
            style.color = label.color;
            text_->draw(uiBatch_, label.text, label.rect, style, static_cast<float>(viewport_.y));
        }
    }
    // Comes after the frame's last text and before the batch that shows it is drawn.
    text_->upload();
    batches_->draw(uiBatch_, BatchRenderer::pixelProjection(viewport_.x, viewport_.y), counter_);
    // Without this the next frame would draw these quads again along with its own.
    uiBatch_.clear();
    counter_.endFrame();
}

}  // namespace engine::sdl
