/*
 * Computes when each frame is due from a fixed origin and sleeps until then.
 */
#include "engine/backend/sdl/FramePacer.hpp"

#include <thread>

namespace engine::sdl {

void FramePacer::setRate(int fps, Clock::time_point now) {
    if (fps == fps_) return;
    fps_ = fps;
    restart(now);
}

void FramePacer::restart(Clock::time_point now) {
    started_ = true;
    origin_ = now;
    frame_ = 0;
}

FramePacer::Clock::time_point FramePacer::deadline(std::int64_t frame) const {
    using std::chrono::nanoseconds;
    // Multiplying before dividing keeps the rounding error below one nanosecond: at 60 fps frame 1
    // is due at 16,666,666 ns and frame 3 at exactly 50,000,000. The rate must be positive, which
    // next() checks first.
    return origin_ + nanoseconds(frame * 1'000'000'000LL / fps_);
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now) {
    if (fps_ <= 0) return now;
    if (!started_) {
        restart(now);
        return now;
    }
    ++frame_;
    const Clock::time_point due = deadline(frame_);
    // At 60 fps, arriving at 20 ms for the 16.7 ms deadline keeps the schedule, while 40 ms is
    // past the 33.3 ms one and restarts it.
    if (now > deadline(frame_ + 1)) {
        ++resyncs_;
        restart(now);
        return now;
    }
    return due > now ? due : now;
}

void FramePacer::wait() {
    const Clock::time_point until = next(Clock::now());
    if (until > Clock::now()) std::this_thread::sleep_until(until);
}

}  // namespace engine::sdl
