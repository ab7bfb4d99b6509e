#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Engine;
class World;
class SceneObject;
class Transform;
class Collider;
struct Collision;
class Overlay;

// Which lifecycle notifications a component type overrides; the engine calls only those.
enum Hook : std::uint32_t {
    kHookFrame = 1u << 0,
    kHookAfterFrame = 1u << 1,
    kHookFixedStep = 1u << 2,
    kHookFocus = 1u << 3,
    kHookOverlay = 1u << 4,
};

// Behaviour attached to a scene object. The engine calls the notifications below; a component
// overrides the ones it needs.
//
// Order and rules:
// - onCreate: once, when the object is first active in the hierarchy (at once if it already is).
// - onEnabled / onDisabled: each time the component becomes live (enabled and its object active in
//   the hierarchy) or stops being live. Deactivating an object also stops its components' routines.
// - onFirstFrame: once, before the first onFrame, at the start of the frame after it became live.
// - onFrame, onAfterFrame, onFixedStep, onOverlay: while live and started.
// - onContactBegin/End, onCollisionBegin: for every created component of an active object, enabled or not.
// - onFocus: for every created component of an active object.
// - onDestroy: once, at the end of the frame of the destruction, only if onCreate ran.
class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    // Inline: per-frame handlers reach for these on every object every frame.
    Transform& transform() const { return *transform_; }
    // The world this component lives in; engine code below Engine reaches its siblings through it.
    World& world() const { return *world_; }
    // The same world as the Engine, for game code.
    Engine& engine() const { return *engine_; }
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool live() const { return live_; }
    bool created() const { return created_; }
    // True once destruction of this component or its object is due (see SceneObject::destroying).
    bool destroying() const;

    // Frame routines owned by this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Delayed calls by operation name: the component offers operations under a name, then calls
    // them later by that name. Calling an unoffered name logs an error.
    void offer(std::string name, std::function<void()> operation);
    void callLater(std::string_view name, float delaySeconds);
    void callRepeating(std::string_view name, float delaySeconds, float intervalSeconds);
    void cancelCall(std::string_view name);
    void cancelAllCalls();
    bool isCallPending(std::string_view name) const;
    bool isCallPending() const;
    // Runs an offered operation now; false when the name is not offered.
    bool runOffered(std::string_view name);

    virtual void onCreate() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onFixedStep() {}
    virtual void onContactBegin(Collider& /*other*/) {}
    virtual void onContactEnd(Collider& /*other*/) {}
    virtual void onCollisionBegin(const Collision& /*collision*/) {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onOverlay(Overlay& /*overlay*/) {}
    virtual void onDestroy() {}

  private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    Transform* transform_ = nullptr;  // object_'s, kept beside it
    World* world_ = nullptr;          // object_'s
    Engine* engine_ = nullptr;        // the same, kept as an Engine so engine() needs no cast
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyRequested_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> offered_;
};

// Computes the hook mask of a component type from the notifications it overrides.
template <typename T>
constexpr std::uint32_t hooksOf() {
    std::uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>) h |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), decltype(&Component::onAfterFrame)>)
        h |= kHookAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::onFixedStep), decltype(&Component::onFixedStep)>)
        h |= kHookFixedStep;
    if constexpr (!std::is_same_v<decltype(&T::onFocus), decltype(&Component::onFocus)>) h |= kHookFocus;
    if constexpr (!std::is_same_v<decltype(&T::onOverlay), decltype(&Component::onOverlay)>)
        h |= kHookOverlay;
    return h;
}

}  // namespace engine
