#include "app/App.hpp"

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/ExitCode.hpp"
#include "app/HeadlessRun.hpp"

namespace glasswalk {

namespace {

// Game-clock seconds of the demo a run without --headless shows while there is no window backend.
constexpr double kDemoSeconds = 3;

int runWindowed(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err) {
    // The desktop backend plugs in here.
    err << "glasswalk: the window backend is not in this build; use --headless (running the headless demo)\n";
    if (options.scriptPath.empty() && !options.frames && !options.seconds) options.seconds = kDemoSeconds;
    return HeadlessRun(std::move(options), in, out, err).run();
}

}  // namespace

BackendKind chooseBackend(const RunOptions& options) {
    return options.headless ? BackendKind::Headless : BackendKind::Window;
}

int runApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CommandLine::Outcome parsed = CommandLine::parse(args, out, err);
    if (!parsed.options) return parsed.exitCode;
    RunOptions& options = *parsed.options;
    if (options.autoplay) {
        err << "glasswalk: --autoplay: the autoplay bot is not in this build yet\n";
        return kExitUsage;
    }
    switch (chooseBackend(options)) {
        case BackendKind::Window:
            return runWindowed(std::move(options), in, out, err);
        case BackendKind::Headless:
            break;
    }
    return HeadlessRun(std::move(options), in, out, err).run();
}

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return runApp(args, std::cin, std::cout, std::cerr);
}

}  // namespace glasswalk
