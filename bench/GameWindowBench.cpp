// The game in a 540x960 window under Xvfb with Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/glasswalk_bench
//   --benchmark_filter='GameStart|PlayFrame'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "PlayRig.hpp"
#include "Scripts/Map/LossEffects.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "WindowRig.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/core/Log.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// CPU milliseconds of every thread of the process, the renderer's worker threads included: on a
// busy machine the wall clock measures the neighbours, this measures the frame's work.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// From nothing to the first presented frame of the loading screen: window, GL context, shaders,
// the content, the boot scene, its sprites and fonts, one frame.
void BM_GameStartToFirstFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string why;
    if (!engine::sdl::desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "gw_game_bench");
        const auto t0 = Clock::now();
        bench::WindowRig w;
        if (!w.open(why, "gw_game_bench", true)) {
            state.SkipWithError(why.c_str());
            return;
        }
        RegisterGameScenes(*w.eng, std::make_shared<ContentLibrary>());
        w.eng->loadScene(kBootSceneIndex);
        w.frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window and the game on the saved map the benchmark's arguments name (theme and level from 0),
// play started; false, with the benchmark skipped and the reason given, when either cannot be had.
bool StartPlay(benchmark::State& state, bench::PlayRig& play) {
    std::string why;
    if (engine::sdl::desktopAvailable(why) && play.start(int(state.range(0)), int(state.range(1)), why))
        return true;
    state.SkipWithError(why.c_str());
    return false;
}

// One presented frame of play on a saved map (theme and level from 0) with the track moving: the
// whole frame as the window makes it (engine frame, 3D scene, UI, swap, glFinish), unpaced.
void BM_PlayFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    bench::PlayRig play;
    if (!StartPlay(state, play)) return;
    for (int i = 0; i < 30; ++i)
        play.frame();  // textures, glyphs and meshes uploaded
    std::vector<double> times, work;
    int maxCalls = 0;
    long calls = 0;
    double triangles = 0;
    bool moving = true;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = processCpuMs();
        const std::uint64_t a0 = bench::allocationCount();
        play.frame();
        allocations += bench::allocationCount() - a0;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        work.push_back(processCpuMs() - c0);
        const int drawCalls = play.rig.renderer->lastFrameStats().drawCalls;
        triangles += double(play.rig.renderer->lastFrameStats().triangles);
        calls += drawCalls;
        maxCalls = std::max(maxCalls, drawCalls);
        moving = moving && play.moving();
    }
    if (!moving) state.SkipWithError("the track stopped while measuring");
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    std::sort(work.begin(), work.end());
    state.counters["all_threads_cpu_ms"] = work[work.size() / 2];
    state.counters["draw_calls"] = double(calls) / double(times.size());
    state.counters["max_draw_calls"] = maxCalls;
    state.counters["triangles"] = triangles / double(times.size());
    state.counters["allocs_per_frame"] = double(allocations) / double(times.size());
    state.counters["passed"] = double(play.passed);
    state.counters["sections"] = double(play.track->sections.size());
}
// The heaviest map of each theme, the one with the most sections: maps 4, 10, 14 and 20 (Theme_02's
// map 10, posing with planks, ties with map 8, walking; the posing one also draws her outline).
BENCHMARK(BM_PlayFrame)
    ->ArgNames({"theme", "level"})
    ->Args({0, 3})
    ->Args({1, 4})
    ->Args({2, 3})
    ->Args({3, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The same frame with a loss's look playing all the time on the heaviest map: the next glass wall
// bursts into its shards (re-broken as soon as they are gone), the camera shakes, she flinches,
// while the track keeps moving. Nothing of the game's state changes (no hit is announced).
void BM_PlayFrameShatter(benchmark::State& state) {
    engine::LogCapture quiet;
    bench::PlayRig play;
    if (!StartPlay(state, play)) return;
    LossEffects* effects = LossEffects::Find();
    if (!effects) {
        state.SkipWithError("no loss effects in the game scene");
        return;
    }
    // The next glass wall ahead of her, whole again, broken anew.
    const auto shatter = [&play, effects] {
        effects->RestoreAll();
        engine::SceneObject* track = MapManager::instance->_currentLevelObject.get();
        for (std::size_t i = play.passed; track && i < track->childCount(); ++i) {
            engine::SceneObject& section = track->child(i);
            if (section.childCount() == 0) continue;
            if (WallObstacle* wall = section.child(0).getComponent<WallObstacle>()) {
                effects->GlassHit(*wall, wall->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
                effects->OnHit("Obs_Glass");
                return;
            }
        }
    };
    for (int i = 0; i < 30; ++i)
        play.frame();
    shatter();
    play.frame();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t shards = 0;
    std::uint64_t allocations = 0;
    bool moving = true;
    for (auto _ : state) {
        if (!effects->Shattering()) shatter();
        const std::uint64_t a0 = bench::allocationCount();
        const auto t0 = Clock::now();
        play.frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        allocations += bench::allocationCount() - a0;
        shards += effects->LiveShards();
        moving = moving && play.moving();
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(times.size());
    if (!moving) state.SkipWithError("the track stopped while measuring");
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    state.counters["shards"] = double(shards) / double(times.size());
    state.counters["draw_calls"] = play.rig.renderer->lastFrameStats().drawCalls;
}
BENCHMARK(BM_PlayFrameShatter)
    ->ArgNames({"theme", "level"})
    ->Args({1, 4})
    ->Args({3, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
