// Frame cost of 1,000 running tweens, and the heap allocations a frame makes once they run.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTweens = 1000;

// A quarter each of scale, one-axis move, full-turn rotation and getter/setter tweens, endless.
struct Scene {
    engine::Engine engine;
    // Sized once and never grown: the getter and setter lambdas below hold references to its
    // elements, which a reallocation would leave dangling.
    std::vector<float> values = std::vector<float>(kTweens / 4, 0.0f);

    Scene() {
        engine.tweens().reserve(kTweens);
        // 250 passes with four tweens each make the 1,000 that were reserved.
        for (int i = 0; i < kTweens / 4; ++i) {
            engine::SceneObject& o = engine.createObject("o");
            // Durations run from 0.5 s to 0.749 s, so the objects drift out of step and their
            // cycle ends are spread over many frames.
            const float d = 0.5f + 0.001f * static_cast<float>(i);
            engine.tweens().scale(o.transform(), 2.0f, d).cycles(-1, engine::LoopMode::BackAndForth);
            engine.tweens().moveLocalX(o.transform(), 3.0f, d).easing(engine::Easing::InOutSine).cycles(-1);
            engine.tweens()
                .rotateLocal(o.transform(), {0, 0, 360}, d, engine::RotateMode::FullTurn)
                .easing(engine::Easing::Linear)
                .cycles(-1, engine::LoopMode::Additive);
            float& v = values[static_cast<std::size_t>(i)];
            engine.tweens()
                .animate<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, d)
                .easing(engine::Easing::OutBack)
                .cycles(-1, engine::LoopMode::BackAndForth)
                .owner(o);
        }
        // Ten frames are about 0.17 s, less than the shortest duration, so no tween has ended its
        // first cycle when the timing begins.
        for (int i = 0; i < 10; ++i)
            engine.frame(kFrame);  // past every start
    }
};

void BM_TweenFrame(benchmark::State& state) {
    Scene scene;
    // Read after the scene is built and warmed up, so setup allocations stay out of the figure.
    const std::uint64_t before = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        scene.engine.frame(kFrame);
        ++frames;
    }
    // Divided as doubles, so rare allocations still show: 5 in 1,000 frames gives 0.005.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["tweens"] = scene.engine.tweens().activeCount();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// The tween step alone, without the rest of the frame.
void BM_TweenUpdate(benchmark::State& state) {
    Scene scene;
    const std::uint64_t before = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The tween manager was built on this clock, so the clock has to move on before each
        // update.
        scene.engine.clock().beginFrame(kFrame);
        scene.engine.tweens().update();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
