/*
 * Advances both clocks by one frame; only game time, which feeds the fixed steps, is capped and
 * scaled.
 */
#include "engine/core/GameClock.hpp"

#include <algorithm>

namespace engine {

void GameClock::beginFrame(double realSeconds) {
    realDelta_ = std::max(0.0, realSeconds);
    realTime_ += realDelta_;
    delta_ = std::min(realDelta_, kMaxFrameTime) * timeScale_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
    ++frame_;
}

}  // namespace engine
