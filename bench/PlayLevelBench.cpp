// A whole level played headless by the autoplay bot: the longest map of "MapSO" (map 20), from the
// start of play to the win. Reports game seconds per wall second and heap allocations per frame.
// The frame on which the win comes is left out of the count and the times: it opens the win
// screen, sends the level's analytics and starts an interstitial, once a level, not play.
// GLASSWALK_ALLOC_TRACE=1 prints the call stack of each allocation in that stretch (see
// AllocationCounter.hpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AllocationCounter.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "app/AutoplayBot.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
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

        // Taken before every frame, so that the stretch can end where the win frame begins.
        struct Mark {
            double game = 0;
            std::uint64_t frame = 0, allocations = 0;
            std::chrono::steady_clock::time_point wall;
            std::clock_t cpu = 0;
        };
        const auto mark = [&eng] {
            return Mark{eng->clock().time(), eng->clock().frameCount(), bench::allocationCount(),
                        std::chrono::steady_clock::now(), std::clock()};
        };
        bool winRaised = false;
        EventManager::instance->onWinEvent.Subscribe(nullptr, "bench", [&winRaised] { winRaised = true; });
        Mark frameStart = mark();
        backend.setBeforeFrame([&] {
            frameStart = mark();
            bot.beforeFrame();
        });
        const Mark start = mark();
        {
            const bench::AllocationTrace trace;
            // It also prints the win frame's allocations, which the count leaves out.
            backend.runUntil([&winRaised] { return winRaised; }, 60 * 600);
        }
        const Mark end = frameStart;
        backend.runUntil([&bot] { return bot.attemptsEnded() > 0; }, 60 * 600);
        cpuSeconds += static_cast<double>(end.cpu - start.cpu) / CLOCKS_PER_SEC;
        allocations += end.allocations - start.allocations;
        frames += end.frame - start.frame;
        gameSeconds += end.game - start.game;
        const double wall = std::chrono::duration<double>(end.wall - start.wall).count();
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
