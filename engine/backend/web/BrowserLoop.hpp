#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {
class SdlLoop;
class SdlWindow;
}  // namespace engine::sdl

namespace engine::web {

class BrowserPage;

// The game in the page: the SDL window is the page's canvas (WebGL 2), the frames are the browser's
// animation frames (emscripten_set_main_loop; nothing blocks), sound goes through SDL's Web Audio
// device. start() returns at once; the browser calls the frames from then on.
class BrowserLoop {
  public:
    struct Options {
        sdl::SdlRendererOptions renderer;
        // Called once the renderer exists, before the first frame (see DesktopOptions::setupRenderer).
        std::function<void(sdl::SdlRenderer&)> setupRenderer;
        // Called after every frame; returning false ends the loop (the engine keeps its last frame).
        std::function<bool()> afterFrame;
        // Each frame waits for the GPU to have drawn it, so its time is the whole frame's (benchmarks).
        bool finishFrames = false;
        // Called every frame in place of the page's pointer (see SdlLoop::setPointerFeed).
        std::function<void()> pointerFeed;
    };

    explicit BrowserLoop(Engine& engine);
    ~BrowserLoop();
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    // Opens the canvas's context, the renderer and the sound, then hands the frames to the browser.
    // False (and `error`) when WebGL 2 cannot be had.
    bool start(Options options, std::string& error);
    // Ends the frames; the renderer and the sound go with them.
    void stop();

  private:
    static void tick(void* self);
    void frame();

    Engine& engine_;
    Options options_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<sdl::SdlLoop> loop_;
    std::unique_ptr<BrowserPage> page_;
    bool sound_ = false;
    bool running_ = false;
};

}  // namespace engine::web
