#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/RunOptions.hpp"
#include "app/Script.hpp"
#include "app/TraceFile.hpp"
#include "engine/backend/sdl/ScriptWindow.hpp"

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

namespace glasswalk {

class AutoplayBot;
class RunMode;
class TraceWriter;

// One run of the game on the headless backend, as the command line asked: reads and parses the
// script before anything runs (ScriptFile), prepares the data folder and the trace (TraceFile),
// makes and boots the engine (RunEngine), runs the script or the frame or second bound (RunMode)
// and returns the exit code. Messages go to `err`.
// With --window and a script, the same fixed 1/60 s frames are also drawn and shown in a window
// (engine::sdl::ScriptWindow), and the script's `screenshot` writes their pictures; the caller
// has checked that a display is there.
class HeadlessRun {
  public:
    using SceneSetup = std::function<void(engine::Engine&)>;

    HeadlessRun(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Builds what the run shows instead of the game (the showcase, a map view), before the first
    // frame; without one the run boots the game.
    void setSceneSetup(SceneSetup setup) { setup_ = std::move(setup); }
    // How a windowed run shows its frames: the window (--window's size wins over the one given
    // here), and whether the sound card plays in place of the headless recording mixer. The page's
    // script run keeps its frames as the headless run has them: silent, unpaced, without the
    // system's reachability, on a canvas of the headless screen's pixels.
    struct Shown {
        engine::sdl::ScriptWindow::Options options;
        bool sound = true;
    };
    void setShown(Shown shown) { shown_ = std::move(shown); }
    // The whole run: start(), every step(), finish().
    int run();

    // The same run a frame at a time, for a caller with a frame loop of its own (the browser page):
    // start(), then step() until it returns false, then finish(), which tears the game down, ends
    // the trace and gives the exit code. start() false: the run ended before its first frame.
    bool start();
    bool step();
    int finish();

    // $XDG_DATA_HOME/glasswalk (when absolute), else $HOME/.local/share/glasswalk; empty when neither is set.
    static std::filesystem::path defaultDataDir();
    // The data folder a run uses (the given one, else the default), created if missing; empty after
    // a one-line message on `err` when it cannot be used.
    static std::filesystem::path prepareDataDir(const std::string& given, std::ostream& err);

  private:
    bool windowed() const { return options_.windowAsked && !options_.scriptPath.empty(); }
    // Before the boot: the layout follows the window's size.
    void openWindow();
    // The window (if any), the boot, the backend, the bot and the mode.
    void prepare();
    // Runs `part`; an exception ends the run as failed.
    bool guarded(const std::function<bool()>& part);

    RunOptions options_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    SceneSetup setup_;
    Shown shown_;

    std::uint64_t seed_ = 0;
    std::optional<Script> script_;
    TraceFile trace_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<TraceWriter> writer_;
    std::unique_ptr<engine::sdl::ScriptWindow> window_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<RunMode> mode_;
    int code_ = 0;
    std::string message_;
};

}  // namespace glasswalk
