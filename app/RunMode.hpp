#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/RunOptions.hpp"

namespace engine {
class HeadlessBackend;
}

namespace glasswalk {

class AutoplayBot;
class ScriptRunner;

// How a headless run goes on and ends, one frame per step: the script to its end, --frames N,
// --seconds S of game clock (within a guard of real time), the autoplay bot's first level
// attempt, or else until the game asks to quit. Every mode also ends when the game asks to quit.
class RunMode {
  public:
    // `runner`: a script run's, started on its script (the other modes have none); `bot`: the
    // autoplay bot when it plays.
    RunMode(const RunOptions& options, engine::HeadlessBackend& backend, std::unique_ptr<ScriptRunner> runner,
            AutoplayBot* bot);
    ~RunMode();
    RunMode(const RunMode&) = delete;
    RunMode& operator=(const RunMode&) = delete;

    // Runs the next frame; false, with no frame run, once the run has ended.
    bool step();
    int exitCode() const { return exitCode_; }
    // Why the run ended early; empty when it ended as asked.
    const std::string& message() const { return message_; }

    // Real seconds a --seconds S run may take before the game clock reaches S.
    static double secondsGuard(double gameSeconds);

  private:
    engine::HeadlessBackend& backend_;
    std::unique_ptr<ScriptRunner> runner_;
    // The other modes: run frames until done_ holds, at most guard_ of them; timedOut_ says why
    // when the guard ends the run (none: that is the mode's own end).
    std::function<bool()> done_;
    std::int64_t guard_ = 0;
    std::int64_t ran_ = 0;
    std::function<std::string()> timedOut_;
    bool ended_ = false;
    int exitCode_ = 0;
    std::string message_;
};

}  // namespace glasswalk
