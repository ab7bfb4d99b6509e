// The desktop backend under Xvfb with Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/release/bin/glasswalk_bench --benchmark_filter=Sdl
// Frame times are per presented frame (engine frame, drawing, swap, glFinish), unpaced.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "AllocationCounter.hpp"
#include "WindowRig.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/MixerCore.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Overlay.hpp"

namespace {

using namespace engine::sdl;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy, so sorting leaves the caller's list in the order measured. An even count
// gives the upper of the two middle values: 300 times give index 150, the 151st smallest. An empty
// list gives 0 instead of reading out of range.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Linux reports ru_maxrss in KiB, hence the division by 1024. It is the high-water mark of the
// whole process and never falls, so benchmarks run earlier in the same process count towards it.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A HUD's worth of text: five labels a frame.
struct Hud : engine::Component {
    void onOverlay(engine::Overlay& o) override {
        o.label({24, 24, 500, 60}, "Level 12", 48);
        o.label({24, 90, 500, 40}, "Coins 1250", 32, {1, 0.9f, 0.3f, 1});
        o.label({24, 140, 500, 40}, "Perfect!", 32);
        o.label({24, 800, 500, 40}, "Drag to move", 28, {0.1f, 0.1f, 0.2f, 1});
        // The one label whose text changes from frame to frame; the other four repeat the same
        // strings.
        o.label({24, 850, 500, 40}, "frame " + std::to_string(engine().clock().frameCount()), 24);
    }
};

using Rig = bench::WindowRig;

// Times whole frames holding range(0) rotating quads and the HUD's labels. Without a desktop it is
// skipped with the reason, before a window is tried.
void BM_SdlFrameQuadsAndText(benchmark::State& state) {
    std::string why;
    if (!desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    Rig rig;
    if (!rig.open(why, "gw_sdl_bench", false)) {
        state.SkipWithError(why.c_str());
        return;
    }
    rig.eng->createObject("hud").addComponent<Hud>();
    const int quads = static_cast<int>(state.range(0));
    // The count is captured by value, and the time comes from the engine's clock on each call, so
    // the quads turn as frames pass.
    rig.renderer->setUiDrawer([quads](engine::Engine& e, SdlRenderer& r) {
        const auto t = static_cast<float>(e.clock().time());
        for (int i = 0; i < quads; ++i) {
            const float fi = static_cast<float>(i);
            Quad q;
            // Wraps the positions into 540 by 960: quad 20 lands at 740 - 540 = 200 across and
            // 1060 - 960 = 100 down.
            q.position = {std::fmod(fi * 37.0f, 540.0f), std::fmod(fi * 53.0f, 960.0f)};
            q.size = {24.0f, 24.0f};
            q.rotation = t * 45.0f + fi;
            q.color({0.5f + 0.5f * std::sin(fi), 0.6f, 0.9f, 0.9f});
            // Every tenth quad gets a radial fill, 30 of 300 or 100 of 1000, so both kinds of fill
            // are drawn in one frame.
            if (i % 10 == 0) q.fill = QuadFill::radial(0.6f);
            r.uiBatch().add(q);
        }
    });
    for (int i = 0; i < 10; ++i)
        rig.frame();  // glyphs rasterised, buffers sized

    std::vector<double> times;
    // Read after the warm-up frames, so that their one-time allocations stay out of the per-frame
    // figure.
    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.frame();
        times.push_back(ms(Clock::now() - t0));
    }
    const auto frames = static_cast<double>(times.size());
    state.counters["median_ms"] = median(times);
    // Taken from the last frame alone, not averaged over the run.
    state.counters["draw_calls"] = rig.renderer->lastFrameStats().drawCalls;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocsBefore) / frames;
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_SdlFrameQuadsAndText)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);

// From nothing to the first presented frame: SDL video, window, GL context, shaders, font, one frame.
void BM_SdlStartToFirstFrame(benchmark::State& state) {
    std::string why;
    if (!desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Built inside the loop so each pass starts from nothing, and after t0 so its construction
        // counts. It is destroyed at the end of the pass, after the time is stored, so teardown
        // stays out of median_ms.
        Rig rig;
        if (!rig.open(why, "gw_sdl_bench", false)) {
            state.SkipWithError(why.c_str());
            return;
        }
        rig.eng->createObject("hud").addComponent<Hud>();
        rig.frame();
        times.push_back(ms(Clock::now() - t0));
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_SdlStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The audio callback's work: 32 voices at assorted pitches into a 512-frame stereo buffer.
void BM_MixerCore32Voices(benchmark::State& state) {
    MixerCore mixer(48000, 2);
    auto pcm = PcmBuffer::fromFloat(std::vector<float>(44100, 0.1f), 1, 44100);
    for (int i = 0; i < 32; ++i)
        mixer.start({.pcm = pcm, .pitch = 0.8f + 0.02f * static_cast<float>(i), .loop = true});
    // Two floats per frame, 1024 in all; mix() is given the 512 frames, so the two sizes must
    // change together.
    std::vector<float> out(512 * 2);
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        mixer.mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // A total over all iterations, not a figure per callback.
    state.counters["allocs"] = static_cast<double>(bench::allocationCount() - before);
}
BENCHMARK(BM_MixerCore32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
