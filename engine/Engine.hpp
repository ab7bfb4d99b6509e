#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DelayedCalls.hpp"
#include "engine/core/GameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

class Input;
class Physics;
class TweenManager;
class UiSystem;
class Overlay;
class Renderer;
class RenderModel;
class Audio;
class Device;
class PrefsStore;
class DataFolder;
class Screen;
class Trace;

struct EngineOptions {
    // Persistent data folder (save files, preferences). Empty: the default for this user.
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// The world: scenes and their objects, the frame loop and the subsystems. One per run; tests make
// as many as they like, one after another or side by side.
//
// Frame order (Engine::frame):
//  1. backend events already delivered (input state, focus changes: onFocus), UI pointer presses
//  2. asynchronous scene loads advance, completion callbacks
//  3. fixed steps: onFixedStep, contacts, routines waiting on a fixed step
//  4. onFirstFrame of components that became live since the last frame
//  5. onFrame, in creation order
//  6. routines (next frame, seconds, conditions), delayed calls by name, tweens
//  7. onAfterFrame
//  8. render: 3D scene, UI, immediate-mode overlay (onOverlay)
//  9. routines waiting on the end of the frame
// 10. deferred destruction
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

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

    // ---- scenes
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads at once; nullptr (and a log line) when nothing is registered under that index.
    Scene* loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Additive);
    Scene* activeScene() const { return active_; }
    bool setActiveScene(Scene& scene);
    Scene* sceneByBuildIndex(int buildIndex) const;
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& scene(std::size_t index) const { return *scenes_.at(index); }
    Scene& persistentScene() const { return *persistent_; }
    // Frames a load waits before its scene is built.
    static constexpr int kLoadFrames = 3;

    // ---- frame loop
    // Runs one frame that took `realSeconds` of real time.
    void frame(double realSeconds);
    // Backend side: the app gained or lost focus; delivered at the start of the next frame.
    void postFocus(bool focused);
    bool focused() const { return focused_; }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Called after every frame (the scenario runner's trace flush, for example).
    void setFrameEndCallback(std::function<void()> callback) { frameEnd_ = std::move(callback); }

    // ---- subsystems
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    Random& random() { return random_; }
    Input& input() { return *input_; }
    Physics& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    UiSystem& ui() { return *ui_; }
    Overlay& overlay() { return *overlay_; }
    Device& device() { return *device_; }
    Screen& screen() { return *screen_; }
    const Screen& screen() const { return *screen_; }
    DataFolder& dataFolder() { return *dataFolder_; }
    PrefsStore& prefs() { return *prefs_; }
    Renderer& renderer() { return *renderer_; }
    // What there is to draw: live cameras, lights and renderers, listed as they are enabled.
    RenderModel& renderModel() { return *renderModel_; }
    Audio& audio() { return *audio_; }
    // Observable facts for the scenario runner's trace; off unless a runner listens.
    Trace& trace() { return *trace_; }
    // State kept for the life of this world: one object of each type, made on first use. Game-side
    // bookkeeping that must not outlive the world or be shared by two worlds lives here.
    template <typename T>
    T& state() {
        std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // The backend supplies the renderer (and, through audio(), the mixer); the engine starts with null ones.
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // ---- internals used by SceneObject and Component
    void componentAttached(Component& c);
    void objectActivationChanged(SceneObject& o, bool nowActive);
    void setComponentEnabled(Component& c, bool on);

  private:
    struct HookList {
        std::vector<Component*> items;  // creation order; null where a component died during a pass
    };
    struct PendingDestroy {
        Handle<SceneObject> object;
        Handle<Component> component;
        double due;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    SceneObject& placeNewRoot(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void makeLive(Component& c);
    void makeDead(Component& c);
    void activateTree(SceneObject& o);
    void deactivateTree(SceneObject& o);
    void runStarts();
    template <typename F>
    void forHook(HookList& list, F&& call);
    void runDestructions(bool all);
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    // Disable and destroy notifications of one component; it stops its routines and delayed calls.
    void tearDown(Component& c);
    void notifyDestroyTree(SceneObject& o);
    void compactHookLists();
    void buildScene(Scene& scene, int buildIndex);
    void unloadScene(Scene& scene);
    void advanceLoads();
    void beginHold() { ++hold_; }
    void endHold();

    EngineOptions options_;
    GameClock clock_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    Random random_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderModel> renderModel_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Trace> trace_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;

    std::map<int, SceneEntry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> loads_;

    HookList frameList_, afterFrameList_, fixedList_, focusList_, overlayList_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> heldCreates_;
    // Children still to visit by the activation walks in progress (each walk pops what it pushed).
    std::vector<Handle<SceneObject>> treeWalk_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<bool> focusEvents_;
    std::function<void()> frameEnd_;
    int hold_ = 0;
    int hookPass_ = 0;
    bool focused_ = true;
    bool quit_ = false;
};

}  // namespace engine
