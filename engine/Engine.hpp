#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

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
class Services;

struct EngineOptions {
    // Persistent data folder (save files, preferences). Empty: the default for this user.
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The game's content/ folder, read by every loader (sprites, clips, data assets). Empty: the folder
    // beside the executable (ContentFolder::besideExecutable).
    std::filesystem::path contentDir = {};
};

// The world the game runs in: the core world (objects, scenes, clock, routines ...; see World)
// with every subsystem, scene loading by build index and the frame loop. One per run; tests make
// as many as they like, one after another or side by side. The subsystems are created here and
// provided to the world's registry, where components find them (world().require<Physics>()).
//
// Frame order (Engine::frame):
//  1. backend events already delivered (input state, focus changes: onFocus), UI pointer presses,
//     completions of the outside services
//  2. asynchronous scene loads advance, completion callbacks
//  3. fixed steps: onFixedStep, contacts, routines waiting on a fixed step
//  4. onFirstFrame of components that became live since the last frame
//  5. onFrame, in creation order
//  6. routines (next frame, seconds, conditions), delayed calls by name, tweens
//  7. onAfterFrame
//  8. render: 3D scene, UI, immediate-mode overlay (onOverlay)
//  9. routines waiting on the end of the frame
// 10. deferred destruction
class Engine : public World {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();

    // ---- scenes
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads at once; nullptr (and a log line) when nothing is registered under that index.
    Scene* loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Additive);
    // Frames a load waits before its scene is built.
    static constexpr int kLoadFrames = 3;
    // While held, asynchronous loads wait, their scenes unbuilt (the browser holds them until the
    // content it fetches after the start has arrived). Never held unless asked.
    void holdSceneLoads(bool held) { loadsHeld_ = held; }

    // ---- frame loop
    // Runs one frame that took `realSeconds` of real time.
    void frame(double realSeconds);
    // Backend side: the app gained or lost focus; delivered at the start of the next frame.
    void postFocus(bool focused);
    // The app's focus: the backend's, except while a full-screen sandbox ad holds it (from its
    // opening to its close, heard at once). Every change writes a "focus" record {"on": bool};
    // a backend event that repeats the focus still reaches the focus handlers.
    bool focused() const { return focused_; }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Called after every frame (the scenario runner's trace flush, for example).
    void setFrameEndCallback(std::function<void()> callback) { frameEnd_ = std::move(callback); }

    // The content folder every loader reads from (the options' one, or the one beside the executable).
    const std::filesystem::path& contentDir() const { return options_.contentDir; }

    // ---- subsystems (also found through get<T>() and require<T>())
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
    // The outside services (analytics, attribution ...): sandboxes unless a platform installs its own.
    Services& services() { return *services_; }
    // The backend supplies the renderer (and, through audio(), the mixer); the engine starts with null ones.
    void setRenderer(std::unique_ptr<Renderer> renderer);

  private:
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void buildScene(Scene& scene, int buildIndex);
    // Tells the focus handlers; the record only when the focus changes.
    void deliverFocus(bool focused);
    void advanceLoads();

    EngineOptions options_;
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
    std::unique_ptr<Services> services_;

    std::map<int, SceneEntry> registry_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    bool loadsHeld_ = false;
    std::vector<bool> focusEvents_;
    std::function<void()> frameEnd_;
    // Lines logged while the engine was made, written at its first frame (or its end, without one).
    std::vector<Log::HeldLine> startupLog_;
    void writeStartupLog();
    bool focused_ = true;
    bool backendFocused_ = true;
    bool adHoldsFocus_ = false;
    bool quit_ = false;
};

}  // namespace engine
