#include "app/HeadlessRun.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/AutoplayBot.hpp"
#include "app/CommandLine.hpp"
#include "app/ExitCode.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/ScenarioProbe.hpp"
#include "app/Script.hpp"
#include "app/ScriptError.hpp"
#include "app/ScriptRunner.hpp"
#include "app/TraceWriter.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/ScriptWindow.hpp"
#include "engine/core/Screen.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/DataFolder.hpp"
#include "scenes/GameScenes.hpp"

namespace glasswalk {

namespace fs = std::filesystem;

namespace {

// Real seconds an unbounded autoplay run may take to end a level attempt.
constexpr double kAutoplayGuardSeconds = 600;

std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string readAll(std::istream& in) {
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string formatSeconds(double s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

}  // namespace

HeadlessRun::HeadlessRun(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), in_(in), out_(out), err_(err) {}

fs::path HeadlessRun::defaultDataDir() {
    return engine::DataFolder::defaultPath();
}

fs::path HeadlessRun::prepareDataDir(const std::string& given, std::ostream& err) {
    fs::path dataDir = given.empty() ? defaultDataDir() : fs::path(given);
    if (dataDir.empty()) {
        CommandLine::badUsage(err, "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
        return {};
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        CommandLine::badUsage(err, "cannot use the data folder '" + dataDir.string() +
                                       "': " + (ec ? ec.message() : "not a folder"));
        return {};
    }
    return fs::absolute(dataDir).lexically_normal();
}

double HeadlessRun::secondsGuard(double gameSeconds) {
    return std::max(10 * gameSeconds, gameSeconds + 60);
}

int HeadlessRun::run() {
    // The whole script is read and parsed before anything else happens.
    std::optional<Script> script;
    if (!options_.scriptPath.empty()) {
        std::string text;
        if (options_.scriptPath == "-") {
            text = readAll(in_);
        } else {
            std::ifstream file(options_.scriptPath, std::ios::binary);
            if (!file)
                return CommandLine::badUsage(
                    err_, "cannot read the script '" + options_.scriptPath + "': " + std::strerror(errno));
            text = readAll(file);
        }
        // `remote` lines are checked against the game's key table with the rest of the script.
        ContentLibrary content;
        const std::optional<RemoteKeyTable> keys = RemoteKeyTable::read(content);
        try {
            script = Script::parse(text, keys ? &*keys : nullptr);
        } catch (const ScriptError& e) {
            err_ << e.what() << "\n";
            return kExitUsage;
        }
        if (const ScriptCommand* shot = script->firstScreenshot(); shot && !windowed()) {
            err_ << ScriptError(shot->line, ScriptRunner::kNeedsWindow).what() << "\n";
            return kExitUsage;
        }
    }

    const fs::path dataDir = prepareDataDir(options_.dataDir, err_);
    if (dataDir.empty()) return kExitUsage;

    std::unique_ptr<std::ofstream> traceFile;
    std::ostream* traceOut = nullptr;
    if (options_.tracePath == "-") {
        traceOut = &out_;
    } else if (!options_.tracePath.empty()) {
        traceFile = std::make_unique<std::ofstream>(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!*traceFile)
            return CommandLine::badUsage(
                err_, "cannot write the trace to '" + options_.tracePath + "': " + std::strerror(errno));
        traceOut = traceFile.get();
    }

    const std::uint64_t seed = options_.seed ? *options_.seed : freshSeed();
    engine::EngineOptions engineOptions{dataDir, seed};
    engineOptions.contentDir = options_.contentDir;
    auto eng = std::make_unique<engine::Engine>(engineOptions);
    // Before the boot: the game asks the device what it is as its components start.
    eng->device().setPlatform(options_.platform);
    if (options_.headlessView && !windowed())
        eng->screen().setSize(options_.headlessView->first, options_.headlessView->second);
    // No trace asked for and nothing to wait on: nothing listens, so recording costs nothing.
    std::unique_ptr<TraceWriter> writer;
    if (traceOut || (script && script->watchesRecords()))
        writer = std::make_unique<TraceWriter>(*eng, traceOut);
    if (writer) writer->start(seed, dataDir.string());

    int code = kExitOk;
    std::string message;
    try {
        // Before the boot: the layout follows the window's size.
        std::unique_ptr<engine::sdl::ScriptWindow> window;
        if (windowed()) {
            engine::sdl::ScriptWindow::Options shown;
            if (options_.window) {
                shown.window.width = options_.window->first;
                shown.window.height = options_.window->second;
            }
            std::string why;
            window = engine::sdl::ScriptWindow::open(*eng, shown, why);
            if (!window) throw std::runtime_error("no window for the script: " + why);
        }
        if (setup_) {
            // A view of its own (the showcase, a map) instead of the game.
            setup_(*eng);
        } else {
            auto content = std::make_shared<ContentLibrary>(eng->contentDir());
            RemoteKeyTable::serve(*eng, *content);
            RegisterGameScenes(*eng, content);
            eng->loadScene(kBootSceneIndex);
        }
        if (options_.probe) {
            engine::SceneObject& probe = eng->createObject("Probe");
            eng->keepAcrossScenes(probe);
            probe.addComponent<ScenarioProbe>();
        }
        engine::HeadlessBackend backend(*eng);
        if (window) {
            window->startSound();  // in place of the backend's recording mixer
            backend.setAfterFrame([&window] { window->present(); });
        }
        std::unique_ptr<AutoplayBot> bot;
        if (options_.autoplay) {
            bot = std::make_unique<AutoplayBot>(*eng, options_.autoplaySkill, seed);
            backend.setBeforeFrame([&bot] { bot->beforeFrame(); });
        }
        if (script) {
            ScriptRunner runner(backend, writer.get(), bot != nullptr);
            if (window)
                runner.setScreenshot([&window](const fs::path& path) {
                    std::string error;
                    return window->screenshot(path, error) ? std::string() : error;
                });
            const ScriptRunner::Result result = runner.run(*script);
            code = result.exitCode;
            message = result.message;
        } else if (options_.frames) {
            backend.runFrames(*options_.frames);
        } else if (options_.seconds) {
            const double target = *options_.seconds;
            const std::int64_t guard = engine::HeadlessBackend::framesIn(secondsGuard(target));
            if (!backend.runUntil([&] { return eng->clock().time() + 1e-9 >= target; }, guard) &&
                !eng->quitRequested()) {
                code = kExitTimeout;
                message = "glasswalk: --seconds " + formatSeconds(target) + ": the game clock reached only " +
                          formatSeconds(eng->clock().time()) + " s in " + std::to_string(guard) +
                          " frames (is the time scale 0?)";
            }
        } else if (bot) {
            // Unbounded otherwise (the bot moves on through the screens): the run ends with its first
            // attempt.
            if (!backend.runUntil([&bot] { return bot->attemptsEnded() > 0; },
                                  engine::HeadlessBackend::framesIn(kAutoplayGuardSeconds)) &&
                !eng->quitRequested()) {
                code = kExitTimeout;
                message = "glasswalk: --autoplay: no level attempt ended within " +
                          formatSeconds(kAutoplayGuardSeconds) + " s";
            }
        } else {
            // Unbounded: until the game asks to quit.
            backend.runUntil([] { return false; }, std::numeric_limits<std::int64_t>::max());
        }
    } catch (const std::exception& e) {
        code = kExitFailed;
        message = std::string("glasswalk: the program failed: ") + e.what();
    } catch (...) {
        code = kExitFailed;
        message = "glasswalk: the program failed: an unknown exception";
    }

    if (!message.empty()) {
        err_ << message << "\n";
        if (writer) writer->record("log", engine::Trace::Members{{"level", "error"}, {"text", message}});
    }
    if (writer) {
        // Written first, in case tearing the game down fails; files saved on the way out still follow.
        writer->flush();
        writer->releaseEngine();
    }
    eng.reset();
    if (writer) {
        writer->end(code);
        if (writer->writeFailed()) {
            err_ << "glasswalk: cannot write the trace: it is incomplete\n";
            if (code == kExitOk) code = kExitFailed;
        }
    }
    return code;
}

}  // namespace glasswalk
