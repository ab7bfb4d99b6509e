/*
 * Builds the subsystems in dependency order, publishes them in the world's registry, and drives
 * them one frame at a time. Scenes are built from a table keyed by build index, either at once or
 * through a queue that each frame advances. Focus has two sources, the backend and a full-screen
 * ad, which meet in one flag before the handlers hear of a change. Loading, framing, making and
 * tearing down each open a WorldScope, so the code they call runs against this world.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/SandboxViewCanvas.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/WorldScope.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/ContentFolder.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Overlay.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

// The World base is initialised before options_, so the seed is read before the options are moved
// from.
Engine::Engine(EngineOptions options) : World(*this, options.seed), options_(std::move(options)) {
    const WorldScope scope(*this);
    if (options_.contentDir.empty()) options_.contentDir = ContentFolder::besideExecutable();
    // What the subsystems say while made (a damaged preferences file, say) waits for the first frame,
    // when whoever records the run listens; if making fails, it is written at once.
    struct HoldLog {
        Engine& engine;
        explicit HoldLog(Engine& e) : engine(e) { engine.log().holdBack(); }
        // Runs when the constructor's body ends, normally or by a throw. The members are still
        // alive then, because a local is destroyed before them, so startupLog_ can take the lines
        // either way.
        ~HoldLog() {
            engine.startupLog_ = engine.log().takeHeld();
            if (std::uncaught_exceptions() > 0) engine.writeStartupLog();
        }
    } hold(*this);
    // The order matters where one subsystem takes another: the screen comes before the UI, and the
    // data folder before the preferences.
    input_ = std::make_unique<Input>();
    physics_ = std::make_unique<Physics>();
    tweens_ = std::make_unique<TweenManager>(clock());
    screen_ = std::make_unique<Screen>(options_.screenWidth, options_.screenHeight);
    ui_ = std::make_unique<UiSystem>(*screen_, options_.contentDir);
    overlay_ = std::make_unique<Overlay>();
    device_ = std::make_unique<Device>(random());
    dataFolder_ = std::make_unique<DataFolder>(options_.dataDir);
    prefs_ = std::make_unique<PrefsStore>(*dataFolder_);
    renderer_ = std::make_unique<NullRenderer>();
    renderModel_ = std::make_unique<RenderModel>(*this);
    audio_ = std::make_unique<Audio>();
    audio_->clips().setContentDir(options_.contentDir);
    services_ = std::make_unique<Services>(trace(), clock());
    // The sandboxes read the device's clock (pinned headless) and draw on a canvas of their own.
    services_->stage().setWallClock([device = device_.get()] { return device->now(); });
    services_->stage().setViews(std::make_unique<SandboxViewCanvas>(*this));
    // A full-screen ad is its own activity on a phone: the app loses the focus while it shows.
    services_->stage().setFocusHandler([this](bool taken) {
        // The app has the focus only if the backend does and no ad holds it. If the backend loses
        // it during an ad, closing the ad leaves it false and nothing is delivered.
        adHoldsFocus_ = taken;
        const bool focused = backendFocused_ && !adHoldsFocus_;
        if (focused != focused_) deliverFocus(focused);
    });

    // The registry gets raw pointers while the members keep ownership, so a replaced subsystem has
    // to be provided again.
    provide(input_.get());
    provide(physics_.get());
    provide(tweens_.get());
    provide(screen_.get());
    provide(ui_.get());
    provide(overlay_.get());
    provide(device_.get());
    provide(dataFolder_.get());
    provide(prefs_.get());
    provide(renderer_.get());
    provide(renderModel_.get());
    provide(audio_.get());
    provide(services_.get());
}

void Engine::writeStartupLog() {
    // The exchange empties the member first, so the destructor's call writes nothing once a frame
    // has written these lines.
    for (const auto& [level, text] : std::exchange(startupLog_, {}))
        Log::write(level, text);
}

Engine::~Engine() {
    const WorldScope scope(*this);
    writeStartupLog();
    // Objects go first, while the subsystems their handlers reach for are still here.
    destroyAllObjects();
    // Saved after the objects are gone, so preferences their handlers set on the way out are
    // already in the store. The systems are withdrawn last because the World base outlives the
    // members they point to.
    prefs_->save(/*retryFailed=*/true);
    withdrawAllSystems();
}

void Engine::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null puts the do-nothing renderer back, so frame() can render without a check.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    provide(renderer_.get());
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its entry.
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

// The index must be registered, since at() throws otherwise; both loading paths check before
// coming here. An entry without a builder gives a scene with nothing added by the game.
void Engine::buildScene(Scene& scene, int buildIndex) {
    const SceneEntry& entry = registry_.at(buildIndex);
    fillScene(scene, [&] {
        if (entry.builder) entry.builder(*this, scene);
    });
}

Scene* Engine::loadScene(int buildIndex, LoadMode mode) {
    const WorldScope scope(*this);
    auto it = registry_.find(buildIndex);
    if (it == registry_.end()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    Scene& scene = openScene(buildIndex, it->second.name, mode);
    buildScene(scene, buildIndex);
    return &scene;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int buildIndex, LoadMode mode) {
    if (!registry_.count(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoad>();
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    op->framesLeft_ = kLoadFrames;
    loads_.push_back(op);
    return op;
}

// With three frames to wait, the first pass reports 0.3, the second 0.6, and the third builds the
// scene and reports 1.
void Engine::advanceLoads() {
    if (loads_.empty() || loadsHeld_) return;
    // The count is fixed up front, so a load requested by a builder or callback starts its wait
    // next frame.
    const std::size_t n = loads_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because such a request can reallocate the vector under a
        // reference.
        auto op = loads_[i];
        if (--op->framesLeft_ > 0) {
            op->progress_ = 0.9f * static_cast<float>(kLoadFrames - op->framesLeft_) / kLoadFrames;
            continue;
        }
        Scene& scene = openScene(op->buildIndex_, registry_.at(op->buildIndex_).name, op->mode_);
        buildScene(scene, op->buildIndex_);
        op->scene_ = &scene;
        op->progress_ = 1.0f;
        op->done_ = true;
        // Moved out so that a callback which adds another to this load cannot disturb the loop.
        // The scene, progress and done flag are set before, for the callbacks to read.
        auto callbacks = std::move(op->callbacks_);
        for (auto& cb : callbacks)
            cb(*op);
    }
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](const auto& op) { return op->done_; }),
                 loads_.end());
}

// ---------------------------------------------------------------- frame

void Engine::postFocus(bool focused) {
    focusEvents_.push_back(focused);
}

void Engine::deliverFocus(bool focused) {
    // Compared before the assignment, while focused_ still holds the old value; the handlers run
    // after it and see the new one.
    if (focused != focused_) trace().record("focus", "on", focused);
    focused_ = focused;
    runFocusHandlers(focused_);
}

void Engine::frame(double realSeconds) {
    // Everything the frame runs (handlers, routines, tweens, completions, events) is this world's.
    const WorldScope scope(*this);
    GameClock& clock = this->clock();
    RoutineScheduler& routines = this->routines();
    clock.beginFrame(realSeconds);
    if (!startupLog_.empty()) writeStartupLog();

    // 1. Backend events.
    for (std::size_t e = 0; e < focusEvents_.size(); ++e) {
        // Kept up to date even under an ad, because the ad's close works out the focus from it.
        backendFocused_ = focusEvents_[e];
        // While an ad holds the focus the app has none to gain or lose.
        if (!adHoldsFocus_) deliverFocus(backendFocused_);
    }
    focusEvents_.clear();
    const Input& in = *input_;
    ui_->processPointer(
        {in.mousePosition(), in.mouseButtonDown(0), in.mouseButton(0), in.mouseButtonUp(0), in.touches()});
    services_->update();

    // 2. Scene loads.
    advanceLoads();

    // 3. Fixed steps.
    clock.runFixedSteps([&] {
        runFixedStepHandlers();
        physics_->step();
        routines.resumeFixedStep();
    });

    // 4. First-frame handlers.
    runStarts();

    // 5. Per-frame handlers.
    runFrameHandlers();

    // 6. Routines, delayed calls, tweens.
    routines.resumeFrameWaits();
    delayedCalls().run(clock);
    tweens_->update();

    // 7. After-update handlers.
    runAfterFrameHandlers();

    // 8. Render.
    overlay_->clear();
    runOverlayHandlers(*overlay_);
    renderer_->render(*this);
    audio_->update(realSeconds);

    // 9. End of frame.
    routines.setPhaseEndOfFrame(true);
    routines.resumeEndOfFrame();
    routines.setPhaseEndOfFrame(false);
    routines.compact();

    // 10. Deferred destruction.
    runDueDestructions();
    // After the destructions, so what their handlers store is there for this save.
    prefs_->save();

    if (frameEnd_) frameEnd_();
}

}  // namespace engine
