#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/BatchRenderer.hpp"
#include "engine/backend/sdl/DrawCounter.hpp"
#include "engine/backend/sdl/LitMeshPipeline.hpp"
#include "engine/backend/sdl/QuadBatch.hpp"
#include "engine/backend/sdl/TextRenderer.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct SdlRendererOptions {
    glm::vec4 clearColor{0.62f, 0.80f, 0.93f, 1.0f};  // a soft sky blue
    std::filesystem::path overlayFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// The desktop renderer. Each frame: clear, the scene drawer (3D), the UI drawer (quads into the
// UI batch), the engine's overlay labels on top, then the batch in as few draw calls as its
// textures allow. The drawers are where the render model and the UI toolkit plug in.
// Needs the window's GL context current for its whole life.
class SdlRenderer final : public Renderer {
  public:
    using Drawer = std::function<void(Engine&, SdlRenderer&)>;
    // Overlay labels go above every UI layer.
    static constexpr int kOverlayLayer = 1 << 20;

    // nullptr and the reason when a shader does not build.
    static std::unique_ptr<SdlRenderer> create(const SdlRendererOptions& options, std::string& error);

    void render(World& world) override;

    void setSceneDrawer(Drawer drawer) { sceneDrawer_ = std::move(drawer); }
    void setUiDrawer(Drawer drawer) { uiDrawer_ = std::move(drawer); }
    void setClearColor(const glm::vec4& color) { options_.clearColor = color; }

    // For the drawers.
    QuadBatch& uiBatch() { return uiBatch_; }
    TextRenderer& text() { return *text_; }
    LitMeshPipeline& meshes() { return *meshes_; }
    BatchRenderer& batches() { return *batches_; }
    DrawCounter& counter() { return counter_; }
    // Pixels of the frame being drawn.
    glm::ivec2 viewport() const { return viewport_; }

    const DrawCounter::Stats& lastFrameStats() const { return counter_.lastFrame(); }

  private:
    SdlRenderer(const SdlRendererOptions& options, std::unique_ptr<BatchRenderer> batches,
                std::unique_ptr<LitMeshPipeline> meshes);

    SdlRendererOptions options_;
    std::unique_ptr<BatchRenderer> batches_;
    std::unique_ptr<LitMeshPipeline> meshes_;
    std::unique_ptr<TextRenderer> text_;
    QuadBatch uiBatch_;
    DrawCounter counter_;
    Drawer sceneDrawer_;
    Drawer uiDrawer_;
    glm::ivec2 viewport_{0};
};

}  // namespace engine::sdl
