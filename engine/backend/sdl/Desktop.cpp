/*
 * Probes whether a window can really be opened, plugs the scene and UI drawers into a renderer,
 * and carries one windowed run from setup to teardown. The window opens first, since the renderer
 * needs its GL context; the engine then owns the renderer, and the mixer if one opened, for the
 * run. The loop steps frames until the limit is reached or a step returns false, and a hook before
 * presenting copies the last frame's pixels. Renderer and mixer are taken out of the engine before
 * the window closes, and the PNG is written last from memory.
 */
#include "engine/backend/sdl/Desktop.hpp"

#include <cstdlib>
#include <cstring>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/backend/sdl/SceneDrawer.hpp"
#include "engine/backend/sdl/SdlLoop.hpp"
#include "engine/backend/sdl/SdlMixer.hpp"
#include "engine/backend/sdl/UiDrawer.hpp"
#include "engine/core/Log.hpp"

namespace engine::sdl {

namespace {
// To play, the program needs a desktop session; xvfb-run's display is invisible, so it is for tests.
constexpr const char* kInstead =
    "; to play, start it in a desktop session with a display; to test without one, run it under "
    "`xvfb-run -a` (an invisible display) or use --headless";
}  // namespace

bool desktopAvailable(std::string& whyNot) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and one of the two is enough: DISPLAY="" with
    // WAYLAND_DISPLAY="wayland-0" goes on to the SDL check.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        whyNot = std::string("no display (DISPLAY and WAYLAND_DISPLAY are unset)") + kInstead;
        return false;
    }
    SdlEventTranslator::configureSdlHints();
    // SDL falls back to a windowless driver when the display cannot be reached. A display server
    // that is busy can refuse one connection now and then, so the check tries a few times.
    std::string driver;
    bool real = false;
    for (int attempt = 0; attempt < 3 && !real; ++attempt) {
        if (attempt > 0) SDL_Delay(50);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            whyNot = std::string("SDL cannot open the display: ") + SDL_GetError() + kInstead;
            return false;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        driver = current ? current : "?";
        real = driver != "offscreen" && driver != "dummy" && driver != "?";
        // Balances the init above, so that the next attempt can choose a driver afresh instead of
        // keeping the windowless one.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!real) {
        whyNot = "the display cannot be reached (SDL chose the '" + driver + "' driver)" + kInstead;
        return false;
    }
    std::string error;
    WindowOptions probe;
    probe.width = probe.height = 16;
    probe.hidden = true;
    probe.vsync = false;
    // A real video driver does not prove that a GL window can be made, so a hidden one is opened.
    // The result is a temporary, destroyed as soon as the condition has been evaluated.
    if (!SdlWindow::open(probe, error)) {
        whyNot = error + " (is Mesa installed: libgl1-mesa-dri, libegl-mesa0?)" + kInstead;
        return false;
    }
    return true;
}

void installStandardDrawers(SdlRenderer& renderer) {
    std::string error;
    std::shared_ptr<SceneDrawer> scene = SceneDrawer::create(error);
    // The lambda shares ownership of the drawer, which therefore lives as long as the callback
    // does.
    if (scene)
        renderer.setSceneDrawer([scene](Engine& e, SdlRenderer& r) { scene->draw(e, r); });
    else
        Log::error("Desktop: the 3D scene is not drawn: " + error);
    auto ui = std::make_shared<UiDrawer>();
    renderer.setUiDrawer([ui](Engine& e, SdlRenderer& r) { ui->draw(e, r); });
}

int runDesktop(Engine& engine, const DesktopOptions& options) {
    std::string error;
    if (!options.screenshot.empty() && options.frames <= 0) {
        Log::error("Desktop: a screenshot needs a frame count (--frames N)");
        return 1;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options.window, error);
    if (!window) {
        Log::error("Desktop: " + error + kInstead);
        return 1;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create(options.renderer, error);
    if (!renderer) {
        Log::error("Desktop: " + error);
        return 1;
    }
    // Must come before the move below, which leaves `renderer` null.
    if (options.setupRenderer) options.setupRenderer(*renderer);
    engine.setRenderer(std::move(renderer));
    bool sound = false;
    if (options.audio) {
        std::string why;
        if (std::unique_ptr<SdlMixer> mixer = SdlMixer::open(options.audioDevice, why)) {
            engine.audio().setMixer(std::move(mixer));
            sound = true;
        } else {
            Log::warning("Desktop: no sound (" + why + "); the game runs silently");
        }
    }

    SdlLoop loop(engine, *window, options.defaultFrameRate);
    loop.setPacing(options.pacing);
    loop.setSystemReachability(options.systemReachability);
    if (options.pointerFeed) loop.setPointerFeed(options.pointerFeed);
    Image shot;
    bool wantShot = false;
    if (!options.screenshot.empty())
        loop.setBeforePresent([&] {
            if (wantShot) shot = window->readPixels();
        });
    // A negative `frames` sets no limit, and 0 runs no frame. With frames = 3, wantShot turns true
    // when loop.frames() is 2 (2 + 1 == 3), so the hook reads pixels back for that step only.
    while (options.frames < 0 || static_cast<long>(loop.frames()) < options.frames) {
        wantShot = options.frames > 0 && static_cast<long>(loop.frames()) + 1 == options.frames;
        if (!loop.step()) break;
    }
    engine.setRenderer(nullptr);  // its GL objects go while the context is still there
    if (sound) engine.audio().setMixer(nullptr);

    if (!options.screenshot.empty()) {
        // Still empty when a step returned false before the last frame was reached.
        if (shot.empty()) {
            Log::error("Desktop: the run ended before frame " + std::to_string(options.frames) +
                       "; no screenshot written");
            return 1;
        }
        if (!shot.writePng(options.screenshot, error)) {
            Log::error("Desktop: " + error);
            return 1;
        }
        Log::info("Desktop: screenshot written to " + options.screenshot.string());
    }
    return 0;
}

}  // namespace engine::sdl
