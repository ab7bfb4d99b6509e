#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

// One world's side of the logger: the sinks that record that world's run (its trace writer), and
// the lines the world holds back while it is being made. Log::write hands a line to the current
// world's (see WorldScope), so two worlds side by side never write into each other's records.
class WorldLog {
  public:
    Log::SinkId addSink(Log::Sink sink);
    void removeSink(Log::SinkId id);

    // Lines written in this world while held back are kept instead of written anywhere; takeHeld()
    // ends the hold and hands them over.
    void holdBack() { holding_ = true; }
    std::vector<Log::HeldLine> takeHeld();
    bool holding() const { return holding_; }

  private:
    friend class Log;
    struct Entry {
        Log::SinkId id;
        Log::Sink sink;
    };
    void hold(LogLevel level, std::string_view text);
    void deliver(LogLevel level, std::string_view text) const;

    std::vector<Entry> sinks_;
    Log::SinkId nextId_ = 1;
    bool holding_ = false;
    std::vector<Log::HeldLine> held_;
};

}  // namespace engine
