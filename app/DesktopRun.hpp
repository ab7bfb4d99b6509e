#pragma once

#include <ostream>

#include "app/RunOptions.hpp"

namespace glasswalk {

// One run of the game in a desktop window (SDL2, OpenGL ES 3) on the real clock: prepares the data
// folder, boots the game, adds the map view of --view-map or else the showcase (the game's scenes
// draw nothing yet), then runs until the window closes or --frames N have run and
// writes --screenshot. Returns the exit code; messages go to `err`.
class DesktopRun {
  public:
    DesktopRun(RunOptions options, std::ostream& err) : options_(std::move(options)), err_(err) {}
    int run();

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

  private:
    RunOptions options_;
    std::ostream& err_;
};

}  // namespace glasswalk
