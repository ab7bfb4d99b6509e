// A whole level played headless by the autoplay bot: the longest map of "MapSO" (map 20), from the
// start of play to the win. Reports game seconds per wall second and heap allocations per frame.
// GLASSWALK_ALLOC_TRACE=1 prints the call stack of each allocation in that stretch (see
// AllocationCounter.hpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AllocationCounter.hpp"
#include "Scripts/System/GameManager.hpp"
#include "app/AutoplayBot.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "scenes/ContentLibrary.hpp"
#include "scenes/GameScenes.hpp"

namespace {

namespace fs = std::filesystem;

void BM_PlayLevel(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / "glasswalk_bench_play";
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    std::uint64_t frames = 0, allocations = 0;
    bool won = true;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::ofstream(dataDir / "Map_Data.json") << R"({"currentTheme":3,"currentLevel":4})";
        auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, 1});
        RegisterGameScenes(*eng, std::make_shared<ContentLibrary>());
        eng->loadScene(kBootSceneIndex);
        engine::HeadlessBackend backend(*eng);
        glasswalk::AutoplayBot bot(*eng, 1.0, 1);
        backend.setBeforeFrame([&bot] { bot.beforeFrame(); });
        backend.runUntil(
            [] {
                const GameManager* gm = GameManager::instance.get();
                return gm && gm->IsGameBegin();
            },
            6000);

        const double startGame = eng->clock().time();
        const std::uint64_t startFrame = eng->clock().frameCount();
        const std::uint64_t startAllocations = bench::allocationCount();
        const auto startWall = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        {
            const bench::AllocationTrace trace;
            backend.runUntil([&bot] { return bot.attemptsEnded() > 0; }, 60 * 600);
        }
        const auto endWall = std::chrono::steady_clock::now();
        cpuSeconds += static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC;
        allocations += bench::allocationCount() - startAllocations;
        frames += eng->clock().frameCount() - startFrame;
        gameSeconds += eng->clock().time() - startGame;
        const double wall = std::chrono::duration<double>(endWall - startWall).count();
        wallSeconds += wall;
        won = won && bot.lastWon();
        state.SetIterationTime(wall);
        eng.reset();
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    // Without the waits of the save files' fsync (every coin credit saves), which a busy disk stretches.
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    if (!won) state.SkipWithError("the bot did not end the level");
    fs::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
