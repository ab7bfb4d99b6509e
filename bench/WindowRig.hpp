#pragma once

// A window, a renderer and an engine for the benchmarks that need a display (run under Xvfb).

#include <GLES3/gl3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Screen.hpp"

namespace bench {

struct WindowRig {
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<engine::Engine> eng;
    engine::sdl::SdlRenderer* renderer = nullptr;  // owned by the engine

    // Unpaced window; `standardDrawers` adds the render-model and UI drawing.
    bool open(std::string& error, const std::string& dataDirName, bool standardDrawers) {
        engine::sdl::WindowOptions w;
        w.vsync = false;
        window = engine::sdl::SdlWindow::open(w, error);
        if (!window) return false;
        auto r = engine::sdl::SdlRenderer::create({}, error);
        if (!r) return false;
        if (standardDrawers) engine::sdl::installStandardDrawers(*r);
        renderer = r.get();
        engine::EngineOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / dataDirName;
        eng = std::make_unique<engine::Engine>(options);
        const engine::sdl::ViewGeometry g = window->geometry();
        eng->screen().setSize(g.drawable.x, g.drawable.y);
        eng->setRenderer(std::move(r));
        return true;
    }
    // One presented frame, finished on the GPU so its time is the whole frame's.
    void frame() {
        eng->frame(1.0 / 60);
        window->swap();
        glFinish();
    }
    ~WindowRig() { eng.reset(); }  // the renderer goes before the GL context
};

}  // namespace bench
