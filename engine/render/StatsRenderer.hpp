#pragma once

#include <cstdint>

#include "engine/render/FrameStats.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// Draws nothing but collects every frame's render model and keeps its counts: a headless
// renderer for bots and benchmarks that want draw figures.
class StatsRenderer final : public Renderer {
  public:
    void render(World& world) override;

    const FrameStats& lastFrame() const { return last_; }
    std::uint64_t framesRendered() const { return frames_; }

  private:
    RenderFrame scratch_;
    FrameStats last_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
