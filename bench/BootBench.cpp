#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "Scripts/System/GameManager.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "scenes/GameScenes.hpp"

namespace {

namespace fs = std::filesystem;

// Boot to the first level entry, headless, with the default loading time, on an empty data folder
// (first launch: no save files to read, two to write). Reports the frame of the entry: on a first
// launch the ads layer's app-open decision ends the loading as soon as the mediation has started
// (frame 7 with the sandboxes' defaults), else the one-second timer would at frame 60.
void BM_BootToLevelEntry(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / "glasswalk_bench_boot";
    std::uint64_t entryFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dataDir);
        state.ResumeTiming();
        auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, 1});
        // A launch parses its content, so every boot gets a library of its own.
        RegisterGameScenes(*eng, std::make_shared<ContentLibrary>());
        eng->loadScene(kBootSceneIndex);
        engine::HeadlessBackend backend(*eng);
        // The loading ends in the routine step that announces the level.
        backend.runUntil(
            [] {
                const GameManager* gm = GameManager::instance.get();
                return gm && gm->IsLoadingDone();
            },
            600);
        entryFrame = eng->clock().frameCount();
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    state.counters["entry_frame"] = static_cast<double>(entryFrame);
    fs::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_BootToLevelEntry)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
