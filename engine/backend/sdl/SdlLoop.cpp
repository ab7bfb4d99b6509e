/*
 * Runs one desktop frame per step() call: input first, then the engine's frame, the swap and the
 * wait. The window's geometry goes to both the translator and the engine's screen, so pointer
 * positions and drawing share one pixel size. The engine and window are held by reference and must
 * outlive the loop.
 */
#include "engine/backend/sdl/SdlLoop.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"

namespace engine::sdl {

SdlLoop::SdlLoop(Engine& engine, SdlWindow& window, int defaultFrameRate)
    : engine_(engine), window_(window), pacer_(defaultFrameRate), defaultFrameRate_(defaultFrameRate) {
    updateGeometry();
}

int SdlLoop::frameRate() const {
    const int target = engine_.clock().targetFrameRate();
    return target > 0 ? target : defaultFrameRate_;
}

void SdlLoop::updateGeometry() {
    const ViewGeometry g = window_.geometry();
    translator_.setGeometry(g);
    engine_.screen().setSize(g.drawable.x, g.drawable.y);
}

void SdlLoop::setPointerFeed(std::function<void()> feed) {
    pointerFeed_ = std::move(feed);
    // An empty function removes the feed and lets real mouse and touch events through again.
    translator_.setPointerEvents(!pointerFeed_);
}

bool SdlLoop::step() {
    const auto now = FramePacer::Clock::now();
    // The first frame has no previous time to subtract, so it gets the nominal step: 1/60 s at a
    // rate of 60.
    const double dt = frames_ == 0 ? 1.0 / frameRate() : std::chrono::duration<double>(now - last_).count();
    last_ = now;

    engine_.input().beginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED))
            updateGeometry();
        translator_.handle(event, engine_);
    }
    if (pointerFeed_) pointerFeed_();
    if (systemReachability_) network_.poll(engine_.device(), now);

    engine_.frame(dt);
    if (beforePresent_) beforePresent_();
    window_.swap();
    ++frames_;

    if (pacing_) {
        // Set on each paced frame, since the engine's target rate can change while it runs.
        pacer_.setRate(frameRate(), FramePacer::Clock::now());
        pacer_.wait();
    }
    return !engine_.quitRequested();
}

}  // namespace engine::sdl
