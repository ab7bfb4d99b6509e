#include "engine/backend/web/BrowserLoop.hpp"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <malloc.h>

#include <cstddef>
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

// The page can read how long the last frames took, when the first one was drawn and how large the
// module's memory has grown (window.glasswalkFrames: milliseconds of the last 600 frames;
// glasswalkFrameCount; glasswalkFirstFrameAt, on the page's clock; glasswalkMemoryBytes).
// clang-format off
EM_JS(void, gw_frame_done, (double ms), {
    var frames = window.glasswalkFrames || (window.glasswalkFrames = []);
    frames.push(ms);
    if (frames.length > 600) frames.shift();
    window.glasswalkFrameCount = (window.glasswalkFrameCount || 0) + 1;
    if (window.glasswalkFirstFrameAt === undefined) window.glasswalkFirstFrameAt = performance.now();
    window.glasswalkMemoryBytes = HEAP8.length;
});
// clang-format on

extern "C" {
std::size_t malloc_footprint();
std::size_t malloc_max_footprint();

// The heap as the allocator sees it, for the benchmark: 0 what it holds now, 1 the most it has
// held, 2 the bytes of the blocks in use (a walk over the heap: not for every frame).
EMSCRIPTEN_KEEPALIVE double glasswalk_heap_bytes(int which) {
    if (which == 0) return static_cast<double>(malloc_footprint());
    if (which == 1) return static_cast<double>(malloc_max_footprint());
    return static_cast<double>(mallinfo().uordblks);
}
}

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
    if (options_.pointerFeed) loop_->setPointerFeed(options_.pointerFeed);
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
    if (options_.finishFrames) {
        // WebGL's finish() waits for nothing in Chromium; a read of one pixel waits for the drawing.
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    gw_frame_done(emscripten_get_now() - start);
    if (!more || (options_.afterFrame && !options_.afterFrame())) stop();
}

}  // namespace engine::web
