#include "engine/core/WorldLog.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

Log::SinkId WorldLog::addSink(Log::Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    return nextId_++;
}

void WorldLog::removeSink(Log::SinkId id) {
    sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const Entry& e) { return e.id == id; }),
                 sinks_.end());
}

std::vector<Log::HeldLine> WorldLog::takeHeld() {
    holding_ = false;
    return std::exchange(held_, {});
}

void WorldLog::hold(LogLevel level, std::string_view text) {
    held_.emplace_back(level, std::string(text));
}

void WorldLog::deliver(LogLevel level, std::string_view text) const {
    if (sinks_.empty()) return;
    // A sink may add or remove sinks (or log again): run a copy of the list as it was.
    const std::vector<Entry> sinks = sinks_;
    for (const Entry& e : sinks)
        e.sink(level, text);
}

}  // namespace engine
