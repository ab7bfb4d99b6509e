#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"

namespace engine {

class Engine;

// Drives an engine without a window: every frame is exactly 1/60 s of real time (the game clock
// follows the time scale), input is scripted between frames, and the device's date follows the
// simulated real time, so a run is the same on every machine.
//
// Input calls queue events for the next frame: the first call after a frame starts the input frame
// (Input::beginFrame), later calls add to it, and the next runFrame delivers them. A touch with no
// event in a frame is stationary. Positions are viewport coordinates: 0..1 from the bottom left.
class HeadlessBackend {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
    // The device's date at frame 0 unless setStartDate says otherwise: 2024-01-01 00:00:00 UTC.
    static constexpr std::int64_t kDefaultStartEpochSeconds = 1704067200;

    // The pointer starts at the centre of the view.
    explicit HeadlessBackend(Engine& engine);

    Engine& engine() const { return engine_; }

    // ---- frames
    void runFrame();
    // Runs up to n frames, fewer when the game asks to quit; returns how many ran.
    std::int64_t runFrames(std::int64_t n);
    // Runs frames until done() holds (checked before every frame) or maxFrames have run, or the
    // game asks to quit. True when done() held.
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames);
    // Whole frames in that many seconds of real time, to the nearest frame.
    static std::int64_t framesIn(double realSeconds);

    // ---- input
    glm::vec2 viewportToScreen(glm::vec2 viewport) const;
    glm::vec2 screenToViewport(glm::vec2 screen) const;
    // The first finger. Misuse (down twice, move or up with no finger down) is logged and ignored.
    void touchDown(glm::vec2 viewport);
    void touchMove(glm::vec2 viewport);
    void touchUp();
    bool touching() const { return touching_; }
    // The pointer and mouse button 0.
    void mouseMove(glm::vec2 viewport);
    void mouseButton(bool pressed);
    glm::vec2 pointer() const;
    // Mouse down where the pointer is (one frame), a move by dx of the view width in equal steps
    // over `seconds` (one frame each, at least one), mouse up (one frame). Stops if the game quits.
    void drag(float dx, double seconds);
    // The same drag one frame at a time, for a caller that runs each frame itself: startDrag, then
    // dragFrame() until it returns false (it runs a frame whenever it returns true).
    void startDrag(float dx, double seconds);
    bool dragFrame();
    // A key pressed and released within the next frame.
    void keyPress(Key key);

    // ---- device and app
    void setReachability(Reachability reachability);
    // Delivered at the start of the next frame.
    void setFocus(bool focused);
    void setStartDate(Device::Clock::time_point date);
    // The device's date jumps ahead (and keeps following the simulated time from there); it stops
    // at the device's latest date, however far the jump.
    void jumpDate(std::chrono::microseconds ahead);

    // Called in every frame after its input has opened and before the engine's frame runs: where
    // an input driver (the autoplay bot) adds its events.
    void setBeforeFrame(std::function<void()> callback) { beforeFrame_ = std::move(callback); }
    // Called after every engine frame: where a window shows the frame it drew.
    void setAfterFrame(std::function<void()> callback) { afterFrame_ = std::move(callback); }

  private:
    void openInputFrame();
    void pinDate();

    Engine& engine_;
    Device::Clock::time_point startDate_;
    glm::vec2 touchAt_{0.0f};
    bool touching_ = false;
    bool inputFrameOpen_ = false;
    std::function<void()> beforeFrame_;
    std::function<void()> afterFrame_;
    // The drag under way: its start, its distance in pixels, its move steps and the next frame's
    // number (0 the press, 1..steps the moves, steps + 1 the release).
    glm::vec2 dragFrom_{0.0f};
    float dragDistance_ = 0.0f;
    std::int64_t dragSteps_ = 0;
    std::int64_t dragNext_ = -1;
};

}  // namespace engine
