#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/backend/sdl/FramePacer.hpp"
#include "engine/backend/sdl/SdlEventTranslator.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/backend/sdl/SystemReachability.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The desktop frame loop: events, one engine frame on the real clock, present, then pacing at the
// engine's target frame rate (the default rate when the game asks for none). Vsync, where the
// driver gives it, only stops tearing; the pacer's absolute deadlines set the rate either way.
class SdlLoop {
  public:
    SdlLoop(Engine& engine, SdlWindow& window, int defaultFrameRate = 60);

    // One frame; false once the engine has been asked to quit.
    bool step();
    // Frames flat out (benchmarks); on by default.
    void setPacing(bool on) { pacing_ = on; }
    // Called after the engine's frame and before presenting (screenshots read the back buffer here).
    void setBeforePresent(std::function<void()> callback) { beforePresent_ = std::move(callback); }
    // Feeds the pointer in place of the real mouse and touch screen: called every frame after the
    // window's events (whose pointer events are then dropped) and before the engine's frame.
    void setPointerFeed(std::function<void()> feed);
    // The device's reachability from the operating system's network state, read before the frames
    // (SystemReachability); off by default, so the simulated network stays as it is.
    void setSystemReachability(bool on) { systemReachability_ = on; }
    std::uint64_t frames() const { return frames_; }
    // The frame rate the loop paces at right now.
    int frameRate() const;

  private:
    void updateGeometry();

    Engine& engine_;
    SdlWindow& window_;
    SdlEventTranslator translator_;
    FramePacer pacer_;
    int defaultFrameRate_;
    bool pacing_ = true;
    bool systemReachability_ = false;
    SystemReachability network_;
    std::function<void()> beforePresent_;
    std::function<void()> pointerFeed_;
    FramePacer::Clock::time_point last_{};
    std::uint64_t frames_ = 0;
};

}  // namespace engine::sdl
