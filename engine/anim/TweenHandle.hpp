#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenTypes.hpp"

namespace engine {

class TweenManager;
class SceneObject;
class Component;

// A checked reference to a tween (or a sequence) of the TweenManager. It reads as inactive once the
// tween has completed or been killed, and every setter then does nothing. Configure a tween right
// after creating it, in the same frame: settings are read when it starts.
//
//   engine.tweens().scale(panel.transform(), glm::vec3(1), 0.3f).easing(Easing::OutBack).startDelay(0.2f);
//
// A handle must not be used after its engine is gone.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Waiting for its delay, running or paused: not completed and not killed.
    bool active() const;
    explicit operator bool() const { return active(); }
    bool operator==(const TweenHandle& o) const = default;

    // The curve (OutQuad unless set); `amount` is its parameter (see evaluateEasing).
    TweenHandle& easing(Easing curve, float amount = kEasingDefaultAmount);
    // Seconds before it starts.
    TweenHandle& startDelay(float seconds);
    // How many times it runs: -1 forever, 0 means 1.
    TweenHandle& cycles(int count, LoopMode mode = LoopMode::Restart);
    // Unscaled real time instead of the game clock: runs on while the time scale is 0.
    TweenHandle& realTime(bool on = true);
    // What kill(owner) finds this tween by; once the owner is destroyed the tween stops silently.
    // Transform tweens belong to their scene object unless given another owner.
    TweenHandle& owner(SceneObject& object);
    TweenHandle& owner(Component& component);
    // Start value instead of the one read when the tween starts (Euler degrees for rotations).
    TweenHandle& fromValue(float value);
    TweenHandle& fromValue(const glm::vec2& value);
    TweenHandle& fromValue(const glm::vec3& value);
    TweenHandle& fromValue(const glm::vec4& value);
    // Called when the delay is over, after every update, and once after the last loop.
    TweenHandle& onBegin(std::function<void()> callback);
    TweenHandle& onStep(std::function<void()> callback);
    TweenHandle& onDone(std::function<void()> callback);

    TweenHandle& pause();
    TweenHandle& resume();
    // Stops the tween where it is, without its completion callback; with `jumpToEnd`, jumps to its
    // end value first and runs the completion callback.
    void kill(bool jumpToEnd = false);
    void finish() { kill(true); }

  protected:
    friend class TweenManager;
    TweenHandle(TweenManager& manager, std::uint32_t index, std::uint32_t generation)
        : manager_(&manager), index_(index), generation_(generation) {}
    TweenHandle& setFrom(const glm::vec4& value);

    TweenManager* manager_ = nullptr;  // not owned; the engine's manager
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
