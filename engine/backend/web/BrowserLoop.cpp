#include "engine/backend/web/BrowserLoop.hpp"

#include <emscripten.h>

#include <utility>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/backend/sdl/SdlEventTranslator.hpp"
#include "engine/backend/sdl/SdlLoop.hpp"
#include "engine/backend/sdl/SdlMixer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/backend/web/BrowserPage.hpp"
#include "engine/core/Log.hpp"

// SdlAudioDeps.js
extern "C" void gw_sdl_audio_deps();

// The page can read how long the last frames took and how large the module's memory has grown
// (window.glasswalkFrames: milliseconds of the last 600 frames; glasswalkMemoryBytes).
// clang-format off
EM_JS(void, gw_frame_done, (double ms), {
    var frames = window.glasswalkFrames || (window.glasswalkFrames = []);
    frames.push(ms);
    if (frames.length > 600) frames.shift();
    window.glasswalkMemoryBytes = HEAP8.length;
});
// clang-format on

namespace engine::web {

BrowserLoop::BrowserLoop(Engine& engine) : engine_(engine) {}

BrowserLoop::~BrowserLoop() {
    stop();
}

bool BrowserLoop::start(Options options, std::string& error) {
    options_ = std::move(options);
    sdl::SdlEventTranslator::configureSdlHints();
    sdl::WindowOptions shown;
    shown.width = BrowserPage::width();
    shown.height = BrowserPage::height();
    shown.resizable = true;  // SDL keeps a resizable canvas the size of the page
    window_ = sdl::SdlWindow::open(shown, error);
    if (!window_) return false;
    std::unique_ptr<sdl::SdlRenderer> renderer = sdl::SdlRenderer::create(options_.renderer, error);
    if (!renderer) return false;
    if (options_.setupRenderer) options_.setupRenderer(*renderer);
    engine_.setRenderer(std::move(renderer));
    gw_sdl_audio_deps();
    std::string why;
    if (std::unique_ptr<sdl::SdlMixer> mixer = sdl::SdlMixer::open({}, why)) {
        engine_.audio().setMixer(std::move(mixer));
        sound_ = true;
    } else {
        Log::warning("Browser: no sound (" + why + "); the game runs silently");
    }
    page_ = std::make_unique<BrowserPage>(engine_);
    loop_ = std::make_unique<sdl::SdlLoop>(engine_, *window_);
    loop_->setPacing(false);  // the browser's animation frames set the rate
    running_ = true;
    emscripten_set_main_loop_arg(&BrowserLoop::tick, this, 0, 0);
    return true;
}

void BrowserLoop::stop() {
    if (!running_) return;
    running_ = false;
    emscripten_cancel_main_loop();
    engine_.setRenderer(nullptr);  // its GL objects go while the context is still there
    if (sound_) engine_.audio().setMixer(nullptr);
    sound_ = false;
    loop_.reset();
    page_.reset();
}

void BrowserLoop::tick(void* self) {
    static_cast<BrowserLoop*>(self)->frame();
}

void BrowserLoop::frame() {
    const double start = emscripten_get_now();
    page_->beforeFrame();
    const bool more = loop_->step();
    gw_frame_done(emscripten_get_now() - start);
    if (!more || (options_.afterFrame && !options_.afterFrame())) stop();
}

}  // namespace engine::web
