/*
 * Smooths the unscaled frame time, taking the first positive one whole and then 5% of each
 * difference, and shows the inverse: an average of 0.0167 s reads 60 fps, none yet reads 0.
 */
#include "app/showcase/FrameRateLabel.hpp"

#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Overlay.hpp"

namespace glasswalk {

void FrameRateLabel::onFrame() {
    const float dt = engine().clock().unscaledDeltaTime();
    if (dt > 0.0f) average_ = average_ <= 0.0f ? dt : average_ + (dt - average_) * 0.05f;
}

void FrameRateLabel::onOverlay(engine::Overlay& overlay) {
    const int fps = average_ > 0.0f ? static_cast<int>(std::lround(1.0f / average_)) : 0;
    overlay.label({10, 6, 240, 32}, engine::formatText("{0} fps", {std::to_string(fps)}), 20,
                  {1.0f, 1.0f, 1.0f, 0.9f});
}

}  // namespace glasswalk
