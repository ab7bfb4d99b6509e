#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/Ease.hpp"
#include "engine/anim/TweenTypes.hpp"

namespace engine {

class TweenManager;
class SceneObject;
class Component;

// A checked reference to a tween (or a sequence) of the TweenManager. It reads as inactive once the
// tween has completed or been killed, and every setter then does nothing. Configure a tween right
// after creating it, in the same frame: settings are read when it starts.
//
//   engine.tweens().scale(panel.transform(), glm::vec3(1), 0.3f).ease(Ease::OutBack).delay(0.2f);
//
// A handle must not be used after its engine is gone.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Waiting for its delay, running or paused: not completed and not killed.
    bool active() const;
    explicit operator bool() const { return active(); }
    bool operator==(const TweenHandle& o) const = default;

    TweenHandle& ease(Ease ease, float amount = kEaseDefaultAmount);
    TweenHandle& delay(float seconds);
    // count -1 loops forever; 0 means 1.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    // Unscaled real time instead of the game clock: runs on while the time scale is 0.
    TweenHandle& realTime(bool on = true);
    // What kill(target) finds this tween by; once the target is destroyed the tween stops silently.
    // Transform tweens target their scene object already.
    TweenHandle& target(SceneObject& object);
    TweenHandle& target(Component& component);
    // Start value instead of the one read when the tween starts (Euler degrees for rotations).
    TweenHandle& from(float value);
    TweenHandle& from(const glm::vec2& value);
    TweenHandle& from(const glm::vec3& value);
    TweenHandle& from(const glm::vec4& value);
    // Called when the delay is over, after every update, and once after the last loop.
    TweenHandle& onStart(std::function<void()> callback);
    TweenHandle& onUpdate(std::function<void()> callback);
    TweenHandle& onComplete(std::function<void()> callback);

    TweenHandle& pause();
    TweenHandle& resume();
    // Stops the tween where it is, without its completion callback; with `complete`, jumps to its end
    // value first and runs the completion callback.
    void kill(bool complete = false);
    void complete() { kill(true); }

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
