// Hand-outs from the track pool as the map manager makes them: the next instance switched on and the
// previous one switched off again. Reports heap allocations per hand-out.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "engine/Engine.hpp"

namespace {

// A track section: a few walls and coins, one of them with a per-frame component.
struct Mover : engine::Component {
    void onFrame() override {}
};

engine::Template Track(int i) {
    return engine::Template{"track_" + std::to_string(i), [](engine::SceneObject& root) {
                                for (int w = 0; w < 8; ++w)
                                    root.createChild("wall").createChild("coin");
                                root.addComponent<Mover>();
                            }};
}

void BM_PoolHandOut(benchmark::State& state) {
    engine::Engine e;
    PoolManager& pools = e.createObject("pools").addComponent<PoolManager>();
    std::vector<engine::Template> tracks;
    for (int i = 0; i < 20; ++i)
        tracks.push_back(Track(i));
    pools.AddListToPool("LevelKey", tracks);
    engine::SceneObject* shown = nullptr;
    for (int i = 0; i < 40; ++i) {  // every instance through its first switch-on
        if (shown) shown->setActive(false);
        shown = pools.ReuseObject("LevelKey");
        e.frame(1.0 / 60.0);
    }

    std::uint64_t handOuts = 0;
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        shown->setActive(false);
        shown = pools.ReuseObject("LevelKey");
        benchmark::DoNotOptimize(shown);
        ++handOuts;
    }
    const std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_handout"] = static_cast<double>(allocations) / static_cast<double>(handOuts);
}
BENCHMARK(BM_PoolHandOut)->Unit(benchmark::kNanosecond);

}  // namespace
