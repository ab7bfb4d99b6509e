#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"

namespace engine {
class Engine;
}

namespace glasswalk {

// Writes the run's trace: JSON Lines, one record per observable fact, members in the order
// "t" (game-clock seconds, 3 decimals), "frame", "kind", then the kind's own. While alive it
// listens to the engine's log (its own world's lines only), file, sound and vibration signals and
// is the sink of Engine::trace(). Lines are buffered and written at the end of every frame, so a
// run that dies keeps its trace up to its last whole frame. Without an output stream it writes
// nothing and only passes records to the observer (for the script's `until`).
class TraceWriter {
  public:
    using Observer = std::function<void(std::string_view kind, const engine::Trace::Members& members)>;

    // `out` may be null; it must outlive the writer. Takes the engine's frame-end callback.
    TraceWriter(engine::Engine& engine, std::ostream* out);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void start(std::uint64_t seed, const std::string& dataDir);
    void record(std::string_view kind, const engine::Trace::Members& members);
    // The final record; everything buffered is written. Records after it are dropped.
    void end(int exitCode);
    void flush();
    // A write to the trace's output failed (a full disk, a closed pipe): the trace is incomplete.
    bool writeFailed() const { return writeFailed_; }

    // Call just before the engine is destroyed: records made while it tears down (files saved on
    // the way out) are still taken, stamped with its last frame, and the writer never touches the
    // engine again.
    void releaseEngine();

    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // One trace line, without its newline.
    static std::string formatLine(double t, std::uint64_t frame, std::string_view kind,
                                  const engine::Trace::Members& members);

  private:
    void takeStamp();

    engine::Engine* engine_;  // null once released
    std::ostream* out_;
    std::string buffer_;
    Observer observer_;
    // Read by the log sink, which stays with the engine: null once the writer is gone.
    std::shared_ptr<TraceWriter*> self_ = std::make_shared<TraceWriter*>(this);
    engine::Log::SinkId logSink_ = 0;
    int fileListener_ = 0, soundListener_ = 0, vibrateListener_ = 0;
    double t_ = 0;
    std::uint64_t frame_ = 0;
    bool ended_ = false;
    bool writeFailed_ = false;
};

}  // namespace glasswalk
