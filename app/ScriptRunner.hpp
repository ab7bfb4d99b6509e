#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/Script.hpp"

namespace engine {
class HeadlessBackend;
}

namespace glasswalk {

class TraceWriter;

// Runs a parsed script on the headless backend. Frame semantics of each command are documented in
// app/README.md: input commands apply their event and run one frame; tap presses at once, then runs
// one frame (refused while a full-screen sandbox ad covers the game, unless it is the ad's own
// button); network, focus and clock take effect for the next frame without running one; sandbox
// commands (ad, consent, analytics, remote, fetch) queue an outcome for the service's next
// operation, or act on an ad view on show, and run no frame. screenshot writes the last frame's
// picture through the window's function and runs no frame.
class ScriptRunner {
  public:
    struct Result {
        int exitCode = 0;
        std::string message;  // empty when the run reached its end
    };

    // `records` passes the trace's records to `until`; it may be null for a script without one.
    // With `botPlays` the script's input commands and taps are refused: the autoplay bot has the
    // input.
    ScriptRunner(engine::HeadlessBackend& backend, TraceWriter* records, bool botPlays = false);
    // Takes back the trace observer of an `until` still under way.
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Writes the picture of the last frame to the file; returns what went wrong, empty on success.
    using Screenshot = std::function<std::string(const std::filesystem::path&)>;
    // The window's; without one `screenshot` is a script error (a headless run has no picture).
    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    static constexpr const char* kNeedsWindow =
        "screenshot: needs a window; this run is headless (run it with --window, not --headless)";

    // Stops at the end of the script, at `quit`, when the game asks to quit, or at the first command
    // that fails (exit code 2, or 3 for an `until` that timed out).
    Result run(const Script& script);

    // The same run a frame at a time, for a caller with a frame loop of its own (the browser page):
    // start(), then step() until it returns false, then result(). Each step runs the commands up to
    // and including the next frame; false when the run ended without running one. The script must
    // outlive the steps. run() is exactly these steps, so both give the same frames.
    void start(const Script& script);
    bool step();
    const Result& result() const { return result_; }

  private:
    // Starts the command: acts at once, and leaves its frames (if any) in frames_.
    void begin(const ScriptCommand& c);
    // The hand's commands: their input, then their frames (one, unless said otherwise).
    void beginInput(const ScriptCommand& c);
    // The command's frames: n frames, fewer if the game asks to quit; one frame whatever happens.
    void frames(std::int64_t n);
    void oneFrame();
    void beginUntil(const ScriptCommand& c);
    void beginTap(const ScriptCommand& c);
    void end(Result result);

    engine::HeadlessBackend& backend_;
    TraceWriter* records_;
    bool botPlays_;
    Screenshot screenshot_;
    const Script* script_ = nullptr;
    std::size_t next_ = 0;  // the next command to begin
    bool ended_ = true;
    Result result_;
    // Runs the next frame of the command under way; false (and no frame) when it has none left.
    std::function<bool()> frames_;
    bool untilSeen_ = false;
    bool observing_ = false;
};

}  // namespace glasswalk
