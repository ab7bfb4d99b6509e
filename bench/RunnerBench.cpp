#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/TraceWriter.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Trace.hpp"

namespace {

constexpr int kSixtySeconds = 60 * engine::HeadlessBackend::kFramesPerSecond;

// Raises one game event a frame, as a busy level would.
class EventEveryFrame : public engine::Component {
  public:
    void onFrame() override {
        engine().trace().record("event", "name", "onObstacleEvent", "arg", static_cast<int>(++n_));
    }

  private:
    int n_ = 0;
};

// A whole headless run: boot, 60 s of frames, teardown. range(0): trace on; range(1): events each frame.
void RunSixtySeconds(benchmark::State& state) {
    const bool traceOn = state.range(0) != 0;
    const bool events = state.range(1) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{"/tmp/glasswalk_bench", 1});
        std::unique_ptr<glasswalk::TraceWriter> writer;
        if (traceOn) {
            writer = std::make_unique<glasswalk::TraceWriter>(*eng, &out);
            writer->start(1, "/tmp/glasswalk_bench");
        }
        if (events) eng->createObject("events").addComponent<EventEveryFrame>();
        {
            engine::HeadlessBackend backend(*eng);
            backend.runFrames(kSixtySeconds);
        }
        if (writer) writer->releaseEngine();
        eng.reset();
        if (writer) writer->end(0);
        bytes += out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["trace_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(RunSixtySeconds)
    ->ArgNames({"trace", "events"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// bench/CMakeLists.txt links the benchmark library without its main.
