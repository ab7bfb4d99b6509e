#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks. Game time advances by the frame time times the time scale; real time ignores
// the time scale. Fixed steps of 0.02 s of game time run as many times as a frame's time holds.
class GameClock {
  public:
    static constexpr double kFixedStep = 0.02;
    // A frame longer than this counts as this long on the game clock, so a stall does not run a
    // burst of fixed steps.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // Seconds of game time of the current frame (the fixed step inside fixed-step handlers).
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedStep : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(realDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    // Game-clock seconds since start.
    double time() const { return time_; }
    // Real seconds since start.
    double realTime() const { return realTime_; }
    std::uint64_t frameCount() const { return frame_; }
    std::uint64_t fixedStepCount() const { return fixedSteps_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // -1: as fast as the backend can; otherwise frames per second the backend aims for.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    bool inFixedStep() const { return inFixedStep_; }

    // Whether a moment has come; sums of 1/60 s drift below round values, so a hair of slack.
    static constexpr double kSlack = 1e-6;
    bool gameTimeReached(double t) const { return time_ + kSlack >= t; }
    bool realTimeReached(double t) const { return realTime_ + kSlack >= t; }

    // Engine side.
    void beginFrame(double realSeconds);
    // Runs `step` once per fixed step due this frame.
    template <typename F>
    void runFixedSteps(F&& step) {
        while (fixedAccumulator_ + 1e-9 >= kFixedStep) {
            fixedAccumulator_ -= kFixedStep;
            ++fixedSteps_;
            inFixedStep_ = true;
            step();
            inFixedStep_ = false;
        }
    }

  private:
    double delta_ = 0;
    double realDelta_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t fixedSteps_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace engine
