#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/System/GameManager.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/Services.hpp"
#include "scenes/GameScenes.hpp"

namespace {

namespace fs = std::filesystem;

// The ads layer's whole start-up chain on a first launch, headless, with the sandboxes' default
// outcomes: analytics ready, both fetch passes with the copy into the preferences, the gate,
// consent, the mediation start with the first interstitial request and the app-open decision,
// until the loading ends. Arg 1 runs it; arg 0 is the same boot for the same number of frames with
// analytics unavailable, so nothing of the chain runs: the difference is what the ads layer adds.
// Arg 2 runs the chain as far as the consent request (never answered), for the same frames: the
// fetch passes, the copy and the gate without the mediation.
void BM_StartupChain(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    const fs::path dataDir = fs::temp_directory_path() / ("glasswalk_bench_chain" + std::to_string(variant));
    // Frames of the chain's run, found once before timing: the baseline runs as many.
    static std::uint64_t chainFrames = 0;
    auto boot = [&](int which, bool untilLoaded) {
        auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, 1});
        if (which == 0)
            dynamic_cast<engine::SandboxAnalytics&>(eng->services().analytics())
                .queueOutcome({engine::SandboxAnalytics::Outcome::Kind::Unavailable});
        if (which == 2)
            dynamic_cast<engine::SandboxConsent&>(eng->services().consent())
                .queueOutcome({engine::SandboxConsent::Outcome::Kind::Never});
        RegisterGameScenes(*eng, std::make_shared<ContentLibrary>());
        eng->loadScene(kBootSceneIndex);
        engine::HeadlessBackend backend(*eng);
        if (untilLoaded) {
            backend.runUntil(
                [] {
                    const GameManager* gm = GameManager::instance.get();
                    return gm && gm->IsLoadingDone();
                },
                600);
        } else {
            backend.runFrames(static_cast<std::int64_t>(chainFrames));
        }
        return eng;
    };
    if (chainFrames == 0) {
        fs::remove_all(dataDir);
        chainFrames = boot(1, true)->clock().frameCount();
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dataDir);
        state.ResumeTiming();
        auto eng = boot(variant, variant == 1);
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(chainFrames);
    fs::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_StartupChain)
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
