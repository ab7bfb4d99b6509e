#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/backend/sdl/SdlAudioDevice.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct DesktopOptions {
    WindowOptions window;
    SdlRendererOptions renderer;
    long frames = -1;                  // stop after this many frames; -1: until the window closes
    std::filesystem::path screenshot;  // written after the last frame when not empty (needs frames > 0)
    int defaultFrameRate = 60;
    bool pacing = true;
    // The device's reachability comes from the operating system (SystemReachability); a script's
    // or a test's Device::setReachability still wins.
    bool systemReachability = true;
    // Sound through an SdlMixer for the run; without an audio device, one warning and silence.
    bool audio = true;
    SdlAudioDevice::Options audioDevice;
    // Called once the renderer exists, before the first frame: where the render model's and the
    // UI's drawers get wired in. GL objects made here belong in the drawers, which go with the
    // renderer while the GL context is still current.
    std::function<void(SdlRenderer&)> setupRenderer;
    // When set: the pointer's events come from it (SdlLoop::setPointerFeed), not from the mouse.
    std::function<void()> pointerFeed;
};

// Whether a desktop window with OpenGL ES 3 can be had here. When not, `whyNot` gets one line: the
// reason and what to do instead.
bool desktopAvailable(std::string& whyNot);

// Wires the render model's drawer (SceneDrawer) and the UI toolkit's (UiDrawer) into `renderer`;
// they own their GL objects and go with it. Logs and leaves the 3D scene undrawn if its shaders fail.
void installStandardDrawers(SdlRenderer& renderer);

// Runs `engine` in a window until it quits, the window closes or `frames` have run, then writes the
// screenshot if one was asked for. The engine gets an SdlRenderer and an SdlMixer for the run
// (and the null ones back at the end, before the GL context and the audio device go). Returns 0, or 1 after
// logging why it could not.
int runDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace engine::sdl
