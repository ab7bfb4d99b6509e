/*
 * Steps an engine by a fixed frame time and turns scripted calls into input events. Input calls
 * open the input frame if none is open, with viewport positions converted to pixels; runFrame()
 * then runs the callbacks around the engine's frame, closes the input frame and pins the device's
 * date again. That date is computed from a base date and the frame count. A drag is a small state
 * machine over the same calls, one step per frame.
 */
#include "engine/backend/headless/HeadlessBackend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/WorldScope.hpp"
#include "engine/input/Input.hpp"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine)
    : engine_(engine),
      startDate_(Device::Clock::time_point(std::chrono::seconds(kDefaultStartEpochSeconds))) {
    // Before the input frame opens, so the first frame sees no movement from the jump.
    engine_.input().mouseMoved(viewportToScreen({0.5f, 0.5f}));
    pinDate();
    // No sound card: voices are recorded and timed as if they played.
    engine_.audio().setMixer(std::make_unique<RecordingMixer>());
}

void HeadlessBackend::openInputFrame() {
    if (inputFrameOpen_) return;
    engine_.input().beginFrame();
    inputFrameOpen_ = true;
}

void HeadlessBackend::pinDate() {
    // Whole microseconds from the frame count, so the date never drifts with rounding.
    const auto frames = static_cast<std::int64_t>(engine_.clock().frameCount());
    // Frame 90 gives 90 * 1,000,000 / 60 = 1,500,000 microseconds; frame 1 gives 16,666, with the
    // fraction dropped. The loss stays under one microsecond because it is not carried into the
    // next frame.
    engine_.device().pinNow(
        Device::moved(startDate_, std::chrono::microseconds(frames * 1'000'000 / kFramesPerSecond)));
}

void HeadlessBackend::runFrame() {
    // The input driver and the window hooks act on this engine's world too.
    const WorldScope scope(engine_);
    // Opened even when nothing was queued, so the callback below adds to a frame that has already
    // begun.
    openInputFrame();
    if (beforeFrame_) beforeFrame_();
    engine_.frame(kFrameSeconds);
    // Cleared before afterFrame_ runs, so input sent from that callback opens the next input
    // frame.
    inputFrameOpen_ = false;
    pinDate();
    if (afterFrame_) afterFrame_();
}

std::int64_t HeadlessBackend::runFrames(std::int64_t n) {
    std::int64_t ran = 0;
    while (ran < n && !engine_.quitRequested()) {
        runFrame();
        ++ran;
    }
    return ran;
}

bool HeadlessBackend::runUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    // done() is asked once more than frames are run: with maxFrames 0 it is still asked once, and
    // a true answer wins over a quit request.
    for (std::int64_t ran = 0;; ++ran) {
        if (done()) return true;
        if (ran >= maxFrames || engine_.quitRequested()) return false;
        runFrame();
    }
}

std::int64_t HeadlessBackend::framesIn(double realSeconds) {
    // 0.26 s is 15.6 frames, rounded to 16; negative times count as 0.
    return static_cast<std::int64_t>(std::llround(std::max(0.0, realSeconds) * kFramesPerSecond));
}

glm::vec2 HeadlessBackend::viewportToScreen(glm::vec2 viewport) const {
    const Screen& s = engine_.screen();
    return viewport * glm::vec2(static_cast<float>(s.width()), static_cast<float>(s.height()));
}

glm::vec2 HeadlessBackend::screenToViewport(glm::vec2 screen) const {
    const Screen& s = engine_.screen();
    // At least 1 pixel each way, so a screen of size zero does not divide by zero.
    return screen /
           glm::vec2(static_cast<float>(std::max(1, s.width())), static_cast<float>(std::max(1, s.height())));
}

void HeadlessBackend::keyPress(Key key) {
    openInputFrame();
    engine_.input().keyEvent(key, true);
    engine_.input().keyEvent(key, false);
}

void HeadlessBackend::touchDown(glm::vec2 viewport) {
    if (touching_) {
        Log::error("HeadlessBackend::touchDown: the finger is already down; ignored");
        return;
    }
    openInputFrame();
    touchAt_ = viewportToScreen(viewport);
    engine_.input().touchEvent(0, TouchPhase::Began, touchAt_);
    touching_ = true;
}

void HeadlessBackend::touchMove(glm::vec2 viewport) {
    if (!touching_) {
        Log::error("HeadlessBackend::touchMove: no finger is down; ignored");
        return;
    }
    openInputFrame();
    touchAt_ = viewportToScreen(viewport);
    engine_.input().touchEvent(0, TouchPhase::Moved, touchAt_);
}

void HeadlessBackend::touchUp() {
    if (!touching_) {
        Log::error("HeadlessBackend::touchUp: no finger is down; ignored");
        return;
    }
    openInputFrame();
    // Ends at the last position sent, since touchUp() is given none.
    engine_.input().touchEvent(0, TouchPhase::Ended, touchAt_);
    touching_ = false;
}

void HeadlessBackend::mouseMove(glm::vec2 viewport) {
    openInputFrame();
    engine_.input().mouseMoved(viewportToScreen(viewport));
}

void HeadlessBackend::mouseButton(bool pressed) {
    openInputFrame();
    engine_.input().mouseButtonEvent(0, pressed);
}

glm::vec2 HeadlessBackend::pointer() const {
    return screenToViewport(engine_.input().mousePosition());
}

void HeadlessBackend::drag(float dx, double seconds) {
    startDrag(dx, seconds);
    while (dragFrame()) {
    }
}

void HeadlessBackend::startDrag(float dx, double seconds) {
    dragFrom_ = engine_.input().mousePosition();
    dragDistance_ = dx * static_cast<float>(engine_.screen().width());
    dragSteps_ = std::max<std::int64_t>(1, framesIn(seconds));
    dragNext_ = 0;
}

// With dx 0.5 on a screen 800 wide and 3 steps, the moves land 133.3, 266.7 and 400 pixels from
// the start; press and release make it 5 frames. The sixth call finds -1 and returns false.
bool HeadlessBackend::dragFrame() {
    if (dragNext_ < 0) return false;
    const std::int64_t i = dragNext_++;
    if (i == 0) {
        mouseButton(true);
    } else if (engine_.quitRequested()) {
        dragNext_ = -1;
        return false;
    } else if (i <= dragSteps_) {
        // From the start each time, so the end point is exact whatever the step count.
        const float x = dragFrom_.x + dragDistance_ * static_cast<float>(i) / static_cast<float>(dragSteps_);
        openInputFrame();
        engine_.input().mouseMoved({x, dragFrom_.y});
    } else {
        mouseButton(false);
        // Marks the drag finished, but the release still needs the frame run below to be
        // delivered.
        dragNext_ = -1;
    }
    runFrame();
    return true;
}

void HeadlessBackend::setReachability(Reachability reachability) {
    engine_.device().setReachability(reachability);
}

void HeadlessBackend::setFocus(bool focused) {
    engine_.postFocus(focused);
}

void HeadlessBackend::setStartDate(Device::Clock::time_point date) {
    // This is the date of frame 0, not of the current frame: set after 60 frames, the device reads
    // one second past it.
    startDate_ = Device::inRange(date);
    pinDate();
}

void HeadlessBackend::jumpDate(std::chrono::microseconds ahead) {
    // Shifting the base keeps the simulated time already run, and pinDate() makes the jump visible
    // at once.
    startDate_ = Device::moved(startDate_, ahead);
    pinDate();
}

}  // namespace engine
