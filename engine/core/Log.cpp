/*
 * Routes each log line to stderr, the process-wide sinks and the current world's log, and fills
 * numbered placeholders in message patterns. The sinks, the id counter and the stderr switch live
 * in one function-local static shared by the whole process. A write first asks the current world
 * whether it is holding lines; if so, the line goes only there. LogCapture is itself a sink,
 * registered for its own lifetime.
 */
#include "engine/core/Log.hpp"

#include "engine/core/World.hpp"
#include "engine/core/WorldLog.hpp"
#include "engine/core/WorldScope.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
};
struct LogState {
    std::vector<SinkEntry> sinks;
    Log::SinkId nextId = 1;
    // A count, not a flag, so silencing nests: with two silencing captures alive it is 2, and
    // stderr prints again only after both are gone.
    int stderrOff = 0;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            // An empty "{}" or an unclosed brace falls through and is copied as text.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool numeric =
                    std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
                // At most three digits, so stoul cannot overflow. With one argument "x", "{0} of
                // {7}" gives "x of {7}".
                if (numeric && digits.size() < 4) {
                    std::size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) {
                        out += *(args.begin() + index);
                        // Continues after the brace in the pattern, so placeholders inside an
                        // argument's text are not expanded.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

Log::SinkId Log::addSink(Sink sink) {
    auto& s = state();
    s.sinks.push_back({s.nextId, std::move(sink)});
    return s.nextId++;
}

void Log::removeSink(SinkId id) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

void Log::setStderr(bool on) {
    state().stderrOff += on ? -1 : 1;
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    World* world = WorldScope::current();
    if (world && world->log().holding()) {
        world->log().hold(level, text);
        return;
    }
    if (s.stderrOff <= 0) {
        // The precision bounds the print, since a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may add or remove sinks (or log again): run a copy of the list as it was.
    const std::vector<SinkEntry> sinks = s.sinks;
    for (const SinkEntry& e : sinks)
        e.sink(level, text);
    if (world) world->log().deliver(level, text);
}

LogCapture::LogCapture(bool silenceStderr) : silenced_(silenceStderr) {
    // The sink keeps this object's address, so the destructor must unregister it.
    id_ = Log::addSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
    if (silenced_) Log::setStderr(false);
}

LogCapture::~LogCapture() {
    Log::removeSink(id_);
    if (silenced_) Log::setStderr(true);
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

std::size_t LogCapture::count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine
