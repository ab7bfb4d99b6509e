// The showcase in a 540x960 window under Xvfb with Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/hrel/bin/glasswalk_bench --benchmark_filter=Showcase
// Frame times are per presented frame (engine frame, 3D scene, UI, swap, glFinish), unpaced.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowRig.hpp"
#include "app/showcase/Showcase.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"

namespace {

using namespace engine::sdl;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The showcase in the benchmark window.
struct ShowcaseWindow : bench::WindowRig {
    bool open(std::string& error) {
        if (!WindowRig::open(error, "gw_showcase_bench", true)) return false;
        glasswalk::Showcase::build(*eng);
        return true;
    }
};

void BM_ShowcaseFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string why;
    if (!desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    ShowcaseWindow w;
    if (!w.open(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i)
        w.frame();  // textures, glyphs and meshes uploaded
    std::vector<double> times;
    int maxCalls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w.frame();
        times.push_back(ms(Clock::now() - t0));
        maxCalls = std::max(maxCalls, w.renderer->lastFrameStats().drawCalls);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    state.counters["draw_calls"] = w.renderer->lastFrameStats().drawCalls;
    state.counters["max_draw_calls"] = maxCalls;
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// From nothing to the showcase's first presented frame: window, GL context, shaders, the scene,
// textures, fonts and meshes, one frame.
void BM_ShowcaseStartToFirstFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string why;
    if (!desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ShowcaseWindow w;
        if (!w.open(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        w.frame();
        times.push_back(ms(Clock::now() - t0));
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_ShowcaseStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
