#include "app/App.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/core/Engine.hpp"
#include "scenes/GameScenes.hpp"

namespace glasswalk {

int runApp(int argc, char** argv) {
    CLI::App cli{"Glasswalk: fit through the glass walls"};
    bool headless = false;
    long frames = -1;
    cli.add_flag("--headless", headless, "Run without a window on the simulated clock");
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    engine::Engine eng;
    RegisterGameScenes(eng);
    eng.loadScene(kBootSceneIndex);
    for (long i = 0; i < frames; ++i)
        eng.frame(1.0 / 60.0);
    return 0;
}

}  // namespace glasswalk
