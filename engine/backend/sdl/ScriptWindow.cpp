#include "engine/backend/sdl/ScriptWindow.hpp"

#include <system_error>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlMixer.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"

namespace engine::sdl {

std::unique_ptr<ScriptWindow> ScriptWindow::open(Engine& engine, Options options, std::string& error) {
    // A resize would change the screen, and with it the layout the script's frames see.
    options.window.resizable = false;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options.window, error);
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create({}, error);
    if (!renderer) return nullptr;
    installStandardDrawers(*renderer);
    const ViewGeometry g = window->geometry();
    engine.screen().setSize(g.drawable.x, g.drawable.y);
    engine.setRenderer(std::move(renderer));
    return std::unique_ptr<ScriptWindow>(new ScriptWindow(engine, std::move(window), options));
}

ScriptWindow::ScriptWindow(Engine& engine, std::unique_ptr<SdlWindow> window, const Options& options)
    : engine_(engine),
      window_(std::move(window)),
      pacer_(60),
      pacing_(options.pacing),
      systemReachability_(options.systemReachability) {
    if (systemReachability_)
        network_.poll(engine_.device(), SystemReachability::Clock::now());  // before the first frame
}

ScriptWindow::~ScriptWindow() {
    engine_.setRenderer(nullptr);
    if (sound_) engine_.audio().setMixer(nullptr);
}

void ScriptWindow::startSound() {
    std::string why;
    if (std::unique_ptr<SdlMixer> mixer = SdlMixer::open({}, why)) {
        engine_.audio().setMixer(std::move(mixer));
        sound_ = true;
    } else {
        Log::warning("Desktop: no sound (" + why + "); the game runs silently");
    }
}

void ScriptWindow::present() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool close = event.type == SDL_QUIT ||
                           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
        if (close) engine_.requestQuit();
    }
    window_->swap();
    // For the next frame; the script's fixed frames never read the clock, only this does.
    if (systemReachability_) network_.poll(engine_.device(), SystemReachability::Clock::now());
    if (pacing_) pacer_.wait();
}

bool ScriptWindow::screenshot(const std::filesystem::path& path, std::string& error) {
    // The back buffer is undefined once a frame has been shown. Drawing depends only on the world's
    // state, which no frame has changed since, so drawing it again gives that frame's picture.
    engine_.renderer().render(engine_);
    const Image image = window_->readPixels();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return image.writePng(path, error);
}

}  // namespace engine::sdl
