/*
 * Drives a run frame by frame until its mode is over. The constructor reduces each mode without a
 * script to an end test, a frame limit and an optional timeout text, and step treats them all
 * alike; a script run is left to its runner, whose result is copied at the end.
 */
#include "app/RunMode.hpp"

#include <algorithm>
#include <limits>
#include <sstream>

#include "app/AutoplayBot.hpp"
#include "app/ExitCode.hpp"
#include "app/ScriptRunner.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"

namespace glasswalk {

namespace {

// Real seconds an unbounded autoplay run may take to end a level attempt.
constexpr double kAutoplayGuardSeconds = 600;

std::string formatSeconds(double s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

}  // namespace

// Short runs get a flat 60 seconds extra, longer ones ten times their length: 2 gives 62, 30 gives
// 300.
double RunMode::secondsGuard(double gameSeconds) {
    return std::max(10 * gameSeconds, gameSeconds + 60);
}

RunMode::RunMode(const RunOptions& options, engine::HeadlessBackend& backend,
                 std::unique_ptr<ScriptRunner> runner, AutoplayBot* bot)
    : backend_(backend), runner_(std::move(runner)) {
    engine::Engine& eng = backend_.engine();
    if (runner_) return;  // the script says when the run ends
    if (options.frames) {
        // The frame limit is itself the end here, so no timeout text is set and the exit code
        // stays 0.
        done_ = [] { return false; };
        guard_ = *options.frames;
    } else if (options.seconds) {
        const double target = *options.seconds;
        // The small tolerance keeps rounding in the summed frame times from costing one more
        // frame.
        done_ = [&eng, target] { return eng.clock().time() + 1e-9 >= target; };
        guard_ = engine::HeadlessBackend::framesIn(secondsGuard(target));
        timedOut_ = [&eng, target, guard = guard_] {
            return "glasswalk: --seconds " + formatSeconds(target) + ": the game clock reached only " +
                   formatSeconds(eng.clock().time()) + " s in " + std::to_string(guard) +
                   " frames (is the time scale 0?)";
        };
    } else if (bot) {
        // Unbounded otherwise (the bot moves on through the screens): the run ends with its first
        // attempt.
        done_ = [bot] { return bot->attemptsEnded() > 0; };
        guard_ = engine::HeadlessBackend::framesIn(kAutoplayGuardSeconds);
        timedOut_ = [] {
            return "glasswalk: --autoplay: no level attempt ended within " +
                   formatSeconds(kAutoplayGuardSeconds) + " s";
        };
    } else {
        // Unbounded: until the game asks to quit.
        done_ = [] { return false; };
        guard_ = std::numeric_limits<std::int64_t>::max();
    }
}

RunMode::~RunMode() = default;

bool RunMode::step() {
    // Keeps the result fixed: later calls neither run a frame nor ask the runner again.
    if (ended_) return false;
    if (runner_) {
        if (runner_->step()) return true;
        exitCode_ = runner_->result().exitCode;
        message_ = runner_->result().message;
        ended_ = true;
        return false;
    }
    const bool done = done_();
    const bool quit = backend_.engine().quitRequested();
    // The conditions are tested before the frame, so a limit of 0 runs none and a limit of 3 makes
    // the fourth call return false.
    if (!done && ran_ < guard_ && !quit) {
        ++ran_;
        backend_.runFrame();
        return true;
    }
    // Reaching the limit is a timeout only if the goal was not met and no quit was requested.
    if (!done && !quit && timedOut_) {
        exitCode_ = kExitTimeout;
        message_ = timedOut_();
    }
    ended_ = true;
    return false;
}

}  // namespace glasswalk
