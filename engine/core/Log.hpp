#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

// Replaces "{0}", "{1}" ... with the given arguments; an index with no argument stays as written.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// The logger. A line goes to stderr (unless turned off), to the process's sinks and to the sinks of
// the current world (WorldLog, World::log(): its trace, say), or is held back while that world is
// being made.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = int;
    // Lines held back by a world while it is made.
    using HeldLine = std::pair<LogLevel, std::string>;

    // A sink of the process: it receives the lines of every world (tests' captures).
    static SinkId addSink(Sink sink);
    static void removeSink(SinkId id);
    // While false, the default stderr output is off (sinks still receive lines). Tests turn it off.
    static void setStderr(bool on);

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);
};

// Collects log lines while alive, of every world; for tests.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::SinkId id_;
    bool silenced_;
};

}  // namespace engine
