/*
 * Carries a scripted or bounded run from its options to its exit code through start(), step() and
 * finish(). The three share `code_` and `message_`: start() and the frames set them, and finish()
 * reports them while it takes the run apart. finish() also works after a start() that returned
 * false, because it checks what was actually made. Exceptions inside guarded() become a failed
 * run, so the trace can still be ended properly.
 */
#include "app/HeadlessRun.hpp"

#include <random>
#include <stdexcept>

#include "app/AutoplayBot.hpp"
#include "app/CommandLine.hpp"
#include "app/ExitCode.hpp"
#include "app/RunEngine.hpp"
#include "app/RunMode.hpp"
#include "app/ScriptFile.hpp"
#include "app/ScriptRunner.hpp"
#include "app/TraceWriter.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/io/DataFolder.hpp"

namespace glasswalk {

namespace fs = std::filesystem;

namespace {

// One 32-bit draw fills the upper half and another the lower: draws of 1 and 2 give 0x100000002.
std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

HeadlessRun::HeadlessRun(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), in_(in), out_(out), err_(err) {}

// Defined here because the unique_ptr members need the complete types that the header only
// declares.
HeadlessRun::~HeadlessRun() = default;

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
    // A folder that already exists is no error. The second test refuses a path that is something
    // other than a folder.
    if (ec || !fs::is_directory(dataDir)) {
        CommandLine::badUsage(err, "cannot use the data folder '" + dataDir.string() +
                                       "': " + (ec ? ec.message() : "not a folder"));
        return {};
    }
    // Made absolute and free of dot parts: "a/../b" given in /tmp becomes /tmp/b.
    return fs::absolute(dataDir).lexically_normal();
}

int HeadlessRun::run() {
    if (start())
        while (step()) {
        }
    return finish();
}

bool HeadlessRun::start() {
    // Stays the answer for each early return below, until the script, the folder and the trace are
    // all accepted. The script is read first, so a bad one creates no data folder.
    code_ = kExitUsage;
    if (!options_.scriptPath.empty()) {
        script_ = ScriptFile::Read(options_.scriptPath, in_, windowed(), err_);
        if (!script_) return false;
    }
    const fs::path dataDir = prepareDataDir(options_.dataDir, err_);
    if (dataDir.empty() || !trace_.open(options_.tracePath, out_, err_)) return false;
    code_ = kExitOk;

    seed_ = options_.seed ? *options_.seed : freshSeed();
    engine_ = RunEngine::Make(options_, dataDir, seed_, windowed());
    // No trace asked for and nothing to wait on: nothing listens, so recording costs nothing.
    if (trace_.stream() || (script_ && script_->watchesRecords())) {
        // The stream may be null here, when only the script's waits need the records. The writer
        // starts before prepare() so that it is already there during the boot.
        writer_ = std::make_unique<TraceWriter>(*engine_, trace_.stream());
        writer_->start(seed_, dataDir.string());
    }
    return guarded([&] {
        prepare();
        return true;
    });
}

void HeadlessRun::openWindow() {
    if (!windowed()) return;
    // A copy, so that the size from --window leaves `shown_` as the caller set it.
    engine::sdl::ScriptWindow::Options shown = shown_.options;
    if (options_.window) {
        shown.window.width = options_.window->first;
        shown.window.height = options_.window->second;
    }
    std::string why;
    window_ = engine::sdl::ScriptWindow::open(*engine_, shown, why);
    // Thrown under guarded(), so a window that cannot open ends the run with kExitFailed and this
    // text.
    if (!window_) throw std::runtime_error("no window for the script: " + why);
}

void HeadlessRun::prepare() {
    openWindow();
    RunEngine::Boot(*engine_, options_, setup_);
    backend_ = std::make_unique<engine::HeadlessBackend>(*engine_);
    if (window_) {
        if (shown_.sound) window_->startSound();  // in place of the backend's recording mixer
        backend_->setAfterFrame([this] { window_->present(); });
    }
    if (options_.autoplay) {
        bot_ = std::make_unique<AutoplayBot>(*engine_, options_.autoplaySkill, seed_);
        backend_->setBeforeFrame([this] { bot_->beforeFrame(); });
    }
    std::unique_ptr<ScriptRunner> runner;
    if (script_) {
        // The writer may be null: start() makes one whenever the script watches records, so a
        // script without it has none to wait for.
        runner = std::make_unique<ScriptRunner>(*backend_, writer_.get(), bot_ != nullptr);
        if (window_)
            runner->setScreenshot([this](const fs::path& path) {
                // The runner expects an empty string for success and the reason otherwise.
                std::string error;
                return window_->screenshot(path, error) ? std::string() : error;
            });
        runner->start(*script_);
    }
    // Made last, and step() takes a null mode as a run that is over. An exception anywhere above
    // therefore leaves no half-prepared run to step.
    mode_ = std::make_unique<RunMode>(options_, *backend_, std::move(runner), bot_.get());
}

// False has two sources: the part's own answer, which leaves `code_` alone, and an exception,
// which sets the code and the message for finish().
bool HeadlessRun::guarded(const std::function<bool()>& part) {
    try {
        return part();
    } catch (const std::exception& e) {
        code_ = kExitFailed;
        message_ = std::string("glasswalk: the program failed: ") + e.what();
    } catch (...) {
        code_ = kExitFailed;
        message_ = "glasswalk: the program failed: an unknown exception";
    }
    return false;
}

bool HeadlessRun::step() {
    if (!mode_) return false;
    const bool more = guarded([&] {
        if (mode_->step()) return true;
        // Taken from the mode now, because it is destroyed below. Further calls to step() then
        // just return false.
        code_ = mode_->exitCode();
        message_ = mode_->message();
        return false;
    });
    if (!more) mode_.reset();
    return more;
}

int HeadlessRun::finish() {
    // What runs the frames goes first, as it did when the run ended.
    mode_.reset();
    bot_.reset();
    backend_.reset();
    window_.reset();
    // No engine means that start() refused the options, so there is no game or trace writer to
    // close.
    if (!engine_) return code_;
    if (!message_.empty()) {
        err_ << message_ << "\n";
        if (writer_) writer_->record("log", engine::Trace::Members{{"level", "error"}, {"text", message_}});
    }
    if (writer_) {
        // Written first, in case tearing the game down fails; files saved on the way out still follow.
        writer_->flush();
        // The writer outlives the engine it was built on, so it must let go before the engine is
        // destroyed.
        writer_->releaseEngine();
    }
    engine_.reset();
    if (writer_) {
        // Comes after the engine is gone, so whatever the teardown records stands before the end.
        writer_->end(code_);
        if (writer_->writeFailed()) {
            err_ << "glasswalk: cannot write the trace: it is incomplete\n";
            // Only a success is turned into a failure: a run that timed out with 3 still returns
            // 3.
            if (code_ == kExitOk) code_ = kExitFailed;
        }
        writer_.reset();
    }
    return code_;
}

}  // namespace glasswalk
