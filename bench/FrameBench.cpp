// One engine frame with 1,000 active objects, each with a per-frame component, a running frame
// routine and a running tween. Reports heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"

namespace {

// Slides towards the camera like a track section, turning back now and then.
struct Slider : engine::Component {
    float speed = 2.0f;
    void onFrame() override {
        glm::vec3 p = transform().localPosition();
        p.z += speed * engine().clock().deltaTime();
        transform().setLocalPosition(p);
    }
};

engine::Routine turnAround(Slider& s) {
    while (true) {
        co_await engine::WaitSeconds{0.5f};
        s.speed = -s.speed;
    }
}

void BM_FrameWith1000Objects(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) {
        auto& o = e.createObject("obj");
        o.transform().setLocalPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        auto& s = o.addComponent<Slider>();
        s.startRoutine(turnAround(s));
        e.tweens().scale(o.transform(), 1.2f, 0.4f).cycles(-1, engine::LoopMode::BackAndForth);
    }
    for (int i = 0; i < 120; ++i)
        e.frame(1.0 / 60.0);  // reach the steady state

    std::uint64_t frames = 0;
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        e.frame(1.0 / 60.0);
        ++frames;
    }
    const std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
