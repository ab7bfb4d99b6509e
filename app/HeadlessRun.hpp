#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>

#include "app/RunOptions.hpp"

namespace engine {
class Engine;
}

namespace glasswalk {

// One run of the game on the headless backend, as the command line asked: reads and parses the
// script before anything runs, prepares the data folder and the trace, boots the game, runs the
// script (or the frame or second bound) and returns the exit code. Messages go to `err`.
// With --window and a script, the same fixed 1/60 s frames are also drawn and shown in a window
// (engine::sdl::ScriptWindow), and the script's `screenshot` writes their pictures; the caller
// has checked that a display is there.
class HeadlessRun {
  public:
    using SceneSetup = std::function<void(engine::Engine&)>;

    HeadlessRun(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err);

    // Builds what the run shows instead of the game (the showcase, a map view), before the first
    // frame; without one the run boots the game.
    void setSceneSetup(SceneSetup setup) { setup_ = std::move(setup); }
    int run();

    // $XDG_DATA_HOME/glasswalk (when absolute), else $HOME/.local/share/glasswalk; empty when neither is set.
    static std::filesystem::path defaultDataDir();
    // The data folder a run uses (the given one, else the default), created if missing; empty after
    // a one-line message on `err` when it cannot be used.
    static std::filesystem::path prepareDataDir(const std::string& given, std::ostream& err);
    // A guard for --seconds: real seconds a run may take before the game clock reaches S.
    static double secondsGuard(double gameSeconds);

  private:
    bool windowed() const { return options_.windowAsked && !options_.scriptPath.empty(); }

    RunOptions options_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    SceneSetup setup_;
};

}  // namespace glasswalk
