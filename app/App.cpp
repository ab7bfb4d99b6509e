/*
 * Turns a parsed command line into one of the program's runs and returns its exit code. The main
 * runApp() parses, handles the content check, settles the content folder and then hands the
 * options to runWindowed() or runHeadless(). runWindowed() opens the desktop game when it can, and
 * otherwise reports why not or falls back to runHeadless(). The options are moved from step to
 * step, so whatever is needed after a move has to be read before it.
 */
#include "app/App.hpp"

#include <iostream>
#include <optional>

#include "app/AttemptBatch.hpp"
#include "app/CommandLine.hpp"
#include "app/DesktopRun.hpp"
#include "app/ExitCode.hpp"
#include "app/HeadlessRun.hpp"
#include "app/MapViewer.hpp"
#include "app/ScratchDataDir.hpp"
#include "app/showcase/Showcase.hpp"
#include "checker/ContentChecker.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/ContentFolder.hpp"

namespace glasswalk {

namespace {

// Game-clock seconds of the demo a run without --headless shows while there is no window backend.
constexpr double kDemoSeconds = 3;

// A batch of attempts goes first and takes the options whole. Otherwise this is a single run,
// which plays the game unless a map view or the showcase replaces its scene.
int runHeadless(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (options.attempts) return AttemptBatch(std::move(options), in, out, err).run();
    // These three are copied out now because `options` is moved into the run below.
    const bool showcase = options.showcase;
    const std::optional<MapViewRequest> viewMap = options.viewMap;
    const std::string contentDir = options.contentDir;
    HeadlessRun run(std::move(options), in, out, err);
    if (viewMap) {
        // The run keeps the setup, and with it the library, until after its engine is gone.
        auto library = std::make_shared<ContentLibrary>(contentDir);
        // The lambda holds the shared pointer by value, which keeps the library alive as long as
        // the setup itself; the request is copied for the same reason.
        run.setSceneSetup(
            [library, request = *viewMap](engine::Engine& e) { MapViewer::Build(e, *library, request); });
    } else if (showcase) {
        run.setSceneSetup([](engine::Engine& e) { Showcase::build(e); });
    }
    return run.run();
}

// The cases are tried in order: the plain desktop game, a script shown in the window, a screenshot
// that cannot be taken, and last the headless demo with a note on `err`.
int runWindowed(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string whyNot;
    const bool window = engine::sdl::desktopAvailable(whyNot);
    // --frames is not tested here, so a run bounded by frames still gets the window, as
    // --screenshot needs.
    if (window && options.scriptPath.empty() && options.tracePath.empty() && !options.seconds)
        return DesktopRun(std::move(options), err).run();
    if (options.windowAsked && !options.scriptPath.empty()) {
        // The script's fixed frames, shown in the window.
        if (!window) {
            err << "glasswalk: --window with --script needs a window: " << whyNot << "\n";
            return kExitFailed;
        }
        return runHeadless(std::move(options), in, out, err);
    }
    // With a window present, getting this far means a script, a trace or a bound in seconds kept
    // the desktop run from starting, so the fault is in the usage. Without one the machine is the
    // reason, hence the other exit code.
    if (!options.screenshotPath.empty()) {
        if (window)
            return CommandLine::badUsage(
                err, "--screenshot needs a window: not with --script, --trace or --seconds");
        err << "glasswalk: --screenshot needs a window: " << whyNot << "\n";
        return kExitFailed;
    }
    // Scripts, traces and game-clock bounds belong to the simulated clock.
    std::optional<ScratchDataDir> scratch;
    // `scratch` is declared outside this block so that the folder's owner lives until the run at
    // the end of the function returns. A --data-dir given by the user is used as it is.
    if (!window && options.dataDir.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            err << "glasswalk: no window: " << whyNot << "; and the headless demo " << scratch->error()
                << "\n";
            return kExitFailed;
        }
        options.dataDir = scratch->path();
    }
    err << "glasswalk: "
        << (window ? "--script, --trace and --seconds run on the headless backend" : "no window: " + whyNot)
        << (scratch ? " (running the headless demo on a temporary data folder)"
                    : " (running the headless demo)")
        << "\n";
    // With nothing else to end it, the run gets kDemoSeconds. For example, --trace alone on a
    // machine with a window records 3 seconds of game clock.
    if (options.scriptPath.empty() && !options.frames && !options.seconds) options.seconds = kDemoSeconds;
    return runHeadless(std::move(options), in, out, err);
}

}  // namespace

BackendKind chooseBackend(const RunOptions& options) {
    return options.headless ? BackendKind::Headless : BackendKind::Window;
}

int runApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CommandLine::Outcome parsed = CommandLine::parse(args, out, err);
    // No options means parsing has already settled the run: the help was printed or the usage was
    // refused.
    if (!parsed.options) return parsed.exitCode;
    RunOptions& options = *parsed.options;
    // A folder named with --check-content is checked as given, without needing the game's own
    // content folder. An empty name waits until that folder is resolved below.
    if (options.checkContent && !options.checkContent->empty())
        return ContentChecker::Run(*options.checkContent, out);
    // Everything else reads the content: a missing folder stops here, in one line.
    const std::filesystem::path content =
        options.contentDir.empty() ? engine::ContentFolder::besideExecutable()
                                   : std::filesystem::absolute(options.contentDir).lexically_normal();
    // An empty text means no problem was found.
    if (const std::string problem = engine::ContentFolder::problem(content); !problem.empty()) {
        err << "glasswalk: " << problem << "\n";
        return kExitFailed;
    }
    // From here on the path is absolute, whether it was given or found beside the executable.
    options.contentDir = content.string();
    if (options.checkContent) return ContentChecker::Run(content, out);
    // The parser accepts --platform without --headless, so the pair is refused here, once the
    // backend is known.
    if (options.platform != engine::Platform::Desktop && chooseBackend(options) == BackendKind::Window) {
        err << "glasswalk: --platform android: only with --headless; the window runs on the desktop "
               "(mouse)\n";
        return kExitUsage;
    }
    switch (chooseBackend(options)) {
        case BackendKind::Window:
            return runWindowed(std::move(options), in, out, err);
        case BackendKind::Headless:
            break;
    }
    return runHeadless(std::move(options), in, out, err);
}

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return runApp(args, std::cin, std::cout, std::cerr);
}

}  // namespace glasswalk
