#pragma once

#include <chrono>
#include <cstdint>

namespace engine::sdl {

// Paces frames at a target rate against absolute deadlines (origin + n / rate), so rounding never
// accumulates into drift. A frame that runs more than one period late starts a new schedule instead
// of rushing a burst of frames to catch up.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // fps <= 0: no pacing.
    explicit FramePacer(int fps = 60) : fps_(fps) {}
    int rate() const { return fps_; }
    // A new rate starts a new schedule from `now`.
    void setRate(int fps, Clock::time_point now);
    void restart(Clock::time_point now);
    // After presenting a frame: when the next one should begin (never before `now`).
    Clock::time_point next(Clock::time_point now);
    // next(now), then sleeps until then.
    void wait();
    // Frames the schedule was restarted because one ran late.
    std::uint64_t resyncs() const { return resyncs_; }

  private:
    Clock::time_point deadline(std::int64_t frame) const;

    int fps_;
    bool started_ = false;
    Clock::time_point origin_{};
    std::int64_t frame_ = 0;
    std::uint64_t resyncs_ = 0;
};

}  // namespace engine::sdl
