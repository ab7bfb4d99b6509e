/*
 * Creates an engine from the run options and then fills it with a setup's view or the game. The
 * platform and screen size are set in Make, so that they are in place before Boot creates the
 * first objects.
 */
#include "app/RunEngine.hpp"

#include "app/RemoteKeyTable.hpp"
#include "app/ScenarioProbe.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/device/Device.hpp"
#include "scenes/GameScenes.hpp"

namespace glasswalk {

std::unique_ptr<engine::Engine> RunEngine::Make(const RunOptions& options,
                                                const std::filesystem::path& dataDir, std::uint64_t seed,
                                                bool windowed) {
    engine::EngineOptions engineOptions{dataDir, seed};
    engineOptions.contentDir = options.contentDir;
    auto eng = std::make_unique<engine::Engine>(engineOptions);
    eng->device().setPlatform(options.platform);
    // A windowed run ignores the requested headless size.
    if (options.headlessView && !windowed)
        eng->screen().setSize(options.headlessView->first, options.headlessView->second);
    return eng;
}

void RunEngine::Boot(engine::Engine& eng, const RunOptions& options, const SceneSetup& setup) {
    if (setup) {
        setup(eng);
    } else {
        auto content = std::make_shared<ContentLibrary>(eng.contentDir());
        // The key table is served before the boot scene is loaded, so the defaults are there when
        // the game starts.
        RemoteKeyTable::serve(eng, *content);
        RegisterGameScenes(eng, content);
        eng.loadScene(kBootSceneIndex);
    }
    if (options.probe) {
        engine::SceneObject& probe = eng.createObject("Probe");
        // Without this the probe would go with the scene it was created in at the next scene
        // change.
        eng.keepAcrossScenes(probe);
        probe.addComponent<ScenarioProbe>();
    }
}

}  // namespace glasswalk
