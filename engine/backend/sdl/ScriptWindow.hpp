#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/FramePacer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/backend/sdl/SystemReachability.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

// A window that shows frames someone else runs: the headless backend's fixed 1/60 s frames, driven
// by a script. The engine gets the renderer and the window's drawable size as its screen; present()
// shows each frame, paced at 60 a second so a person can watch. The script has the input, so the
// window's pointer, keyboard and focus events are dropped and it cannot be resized; closing it asks
// the engine to quit.
class ScriptWindow {
  public:
    struct Options {
        WindowOptions window;
        bool pacing = true;
        // The device's reachability from the operating system between frames (SystemReachability);
        // the script's `network on|off` wins from the moment it says so.
        bool systemReachability = true;
    };

    // nullptr and a one-line reason when the window, its context or the renderer cannot be had.
    static std::unique_ptr<ScriptWindow> open(Engine& engine, Options options, std::string& error);
    // Takes the renderer (and the mixer, if it gave one) back from the engine while the GL context
    // is still there.
    ~ScriptWindow();
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;

    // The engine's sound through the sound card from now on; one warning and no change without one.
    void startSound();
    // After every engine frame: handles the window's events, shows the frame, waits for the next.
    void present();
    // Writes the picture of the frame that ran last as PNG to `path`, creating its folder.
    bool screenshot(const std::filesystem::path& path, std::string& error);

    SdlWindow& window() { return *window_; }

  private:
    ScriptWindow(Engine& engine, std::unique_ptr<SdlWindow> window, const Options& options);

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    FramePacer pacer_;
    bool pacing_;
    bool systemReachability_;
    SystemReachability network_;
    bool sound_ = false;
};

}  // namespace engine::sdl
