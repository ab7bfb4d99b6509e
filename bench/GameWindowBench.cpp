// The game in a 540x960 window under Xvfb with Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/glasswalk_bench --benchmark_filter=GameStart
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowRig.hpp"
#include "engine/core/Log.hpp"
#include "scenes/ContentLibrary.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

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

}  // namespace
