#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/DelayedCalls.hpp"
#include "engine/core/GameClock.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/WorldLog.hpp"

namespace engine {

class Engine;
class Overlay;
class Trace;

// The ground floor of a world: its scenes and their objects, the lifecycle notifications of their
// components, the game clock, frame routines, delayed calls, random numbers, the trace and
// per-world state (the managers' live instances among it: WorldInstance), its log sinks. The
// subsystems (physics, UI, render model, audio ...) live above core/; the world only keeps a
// registry where code finds them by type, so core/ and each subsystem folder need nothing but core/
// to reach a sibling: world().require<Physics>().
//
// Engine (engine/Engine.hpp) is the one kind of world: it creates the subsystems, provides them to
// the registry, loads scenes by build index and runs the frame.
class World {
  public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The engine this world is.
    Engine& engine() const { return engine_; }

    // ---- objects
    // A new root object in the active scene (or in the scene being built), or a child of `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Template& tmpl, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // Destroys at the end of the frame, or after `delay` seconds of game time.
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    // Moves a root object (with its children) out of its scene into the scene that is never unloaded.
    void keepAcrossScenes(SceneObject& object);

    // First active object with that tag.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // First active object with that name.
    SceneObject* findByName(std::string_view name) const;
    // First live (not destroyed) component of type T on an active object of the loaded scenes.
    template <typename T>
    T* findFirst() const {
        T* found = nullptr;
        forEachObject([&](SceneObject& o) {
            if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every live component of type T in the loaded scenes, inactive objects included.
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        forEachObject([&](SceneObject& o) {
            for (T* t : o.getComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // Calls f(object) depth first over every scene; stops when f returns false.
    void forEachObject(const std::function<bool(SceneObject&)>& f) const;

    // ---- scenes (loading them by build index is Engine's)
    Scene* activeScene() const { return active_; }
    bool setActiveScene(Scene& scene);
    Scene* sceneByBuildIndex(int buildIndex) const;
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& scene(std::size_t index) const { return *scenes_.at(index); }
    Scene& persistentScene() const { return *persistent_; }

    // ---- what every world has
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    Random& random() { return random_; }
    // Observable facts for the scenario runner's trace; off unless a runner listens.
    Trace& trace() { return *trace_; }
    // This world's log sinks (the trace writer's) and its held-back lines; see Log.
    WorldLog& log() { return log_; }
    // State kept for the life of this world: one object of each type, made on first use. Game-side
    // bookkeeping that must not outlive the world or be shared by two worlds lives here.
    template <typename T>
    T& state() {
        const std::size_t i = slotOf<T>();
        if (states_.size() <= i) states_.resize(i + 1);
        std::shared_ptr<void>& slot = states_[i];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // ---- subsystems, found by the type they were provided as (Physics, Screen, Renderer ...)
    // The subsystem of type T, or nullptr when this world has none. Constant time: every type has
    // a fixed slot.
    template <typename T>
    T* get() const {
        const std::size_t i = slotOf<std::remove_cv_t<T>>();
        return i < systems_.size() ? static_cast<T*>(systems_[i]) : nullptr;
    }
    // As get(), for a subsystem the caller cannot do without: a missing one is a programming
    // error, logged with the type's name before the program stops.
    template <typename T>
    T& require() const {
        if (T* system = get<T>()) return *system;
        missingSystem(typeid(T).name());
    }

  protected:
    World(Engine& self, std::uint64_t seed);
    ~World();

    // Offers `system` to get<T>() and require<T>() (nullptr withdraws it). The caller owns it and
    // withdraws it before it goes.
    template <typename T>
    void provide(T* system) {
        const std::size_t i = slotOf<T>();
        if (systems_.size() <= i) systems_.resize(i + 1, nullptr);
        systems_[i] = system;
    }
    void withdrawAllSystems() { systems_.clear(); }

    // ---- the frame's passes over components, for Engine::frame to run in its order
    void runFocusHandlers(bool focused);
    void runFixedStepHandlers();
    void runStarts();
    void runFrameHandlers();
    void runAfterFrameHandlers();
    void runOverlayHandlers(Overlay& overlay);
    void runDueDestructions() {
        if (!destroyQueue_.empty()) runDestructions(false);
    }

    // ---- the scene list, for Engine's loading
    // A new, empty scene; Single unloads every other scene first and makes it the active one.
    Scene& openScene(int buildIndex, std::string name, LoadMode mode);
    // Runs `build` with new root objects going into `scene`, then marks it loaded. Components made
    // meanwhile get their creation notifications at the end, in the order they were added.
    void fillScene(Scene& scene, const std::function<void()>& build);
    void unloadAllScenes();
    // Every object gets its disable and destroy notifications, as when the app quits.
    void destroyAllObjects();

  private:
    friend class SceneObject;
    friend class Component;

    static bool walkObjects(const std::vector<std::unique_ptr<SceneObject>>& objects,
                            const std::function<bool(SceneObject&)>& f);

    struct HookList {
        std::vector<Component*> items;  // creation order; null where a component died during a pass
    };
    struct PendingDestroy {
        Handle<SceneObject> object;
        Handle<Component> component;
        double due;
    };

    static std::size_t newSlot();
    // Numbered on first use; get<const T>() finds what was provided as T.
    template <typename T>
    static std::size_t slotOf() {
        static const std::size_t slot = newSlot();
        return slot;
    }
    [[noreturn]] static void missingSystem(const char* typeName);

    // ---- used by SceneObject and Component
    void componentAttached(Component& c);
    void objectActivationChanged(SceneObject& o, bool nowActive);
    void setComponentEnabled(Component& c, bool on);

    SceneObject& placeNewRoot(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void makeLive(Component& c);
    void makeDead(Component& c);
    void activateTree(SceneObject& o);
    void deactivateTree(SceneObject& o);
    template <typename F>
    void forHook(HookList& list, F&& call);
    void runDestructions(bool all);
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    // Disable and destroy notifications of one component; it stops its routines and delayed calls.
    void tearDown(Component& c);
    void notifyDestroyTree(SceneObject& o);
    void compactHookLists();
    void unloadScene(Scene& scene);
    void beginHold() { ++hold_; }
    void endHold();

    Engine& engine_;
    GameClock clock_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    Random random_;
    std::unique_ptr<Trace> trace_;
    WorldLog log_;
    std::vector<void*> systems_;                 // by slot; not owned
    std::vector<std::shared_ptr<void>> states_;  // by slot

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;

    HookList frameList_, afterFrameList_, fixedList_, focusList_, overlayList_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> heldCreates_;
    // Children still to visit by the activation walks in progress (each walk pops what it pushed).
    std::vector<Handle<SceneObject>> treeWalk_;
    std::vector<PendingDestroy> destroyQueue_;
    int hold_ = 0;
    int hookPass_ = 0;
};

}  // namespace engine
