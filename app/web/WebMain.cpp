// The page's program: loads the stored save files, then starts the game on the browser's frames.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/AutoplayBot.hpp"
#include "app/ExitCode.hpp"
#include "app/HeadlessRun.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/RunOptions.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/web/BrowserLoop.hpp"
#include "engine/backend/web/BrowserPage.hpp"
#include "engine/backend/web/BrowserStorage.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/services/Services.hpp"
#include "scenes/GameScenes.hpp"

// clang-format off
EM_JS(char*, gw_query_value, (const char* key), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(key));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
// The script named in the page's address, fetched relative to the page into the file system.
EM_JS(void, gw_fetch_script, (const char* name, const char* file), {
    var url = UTF8ToString(name);
    var path = UTF8ToString(file);
    fetch(url).then(function(r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
    }).then(function(bytes) {
        FS.writeFile(path, new Uint8Array(bytes));
        Module._glasswalk_script_fetched(1);
    }).catch(function(e) {
        console.error('glasswalk: cannot fetch the script ' + url + ': ' + e.message);
        Module._glasswalk_script_fetched(0);
    });
});
EM_JS(void, gw_trace_line, (const char* line), { window.glasswalkTrace.push(UTF8ToString(line)); });
EM_JS(void, gw_script_exit, (int code), { window.glasswalkExit = code; });
EM_JS(int, gw_sounds_arrived, (), { return Module.glasswalkSoundsArrived ? 1 : 0; });
EM_JS(void, gw_page_started, (int ok), {
    if (ok && Module.glasswalkStarted) Module.glasswalkStarted();
    if (!ok && Module.glasswalkFailed) Module.glasswalkFailed();
});
// clang-format on

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/content";
constexpr const char* kScriptFile = "/script.gw";

// Hands each whole line written to it, without its newline, to `sink`.
class LineBuffer : public std::streambuf {
  public:
    explicit LineBuffer(void (*sink)(const char* line)) : sink_(sink) {}

  protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            sink_(line_.c_str());
            line_.clear();
        } else {
            line_ += static_cast<char>(c);
        }
        return c;
    }

  private:
    void (*sink_)(const char*);
    std::string line_;
};

void TraceLine(const char* line) {
    gw_trace_line(line);
}

// The browser's console shows what the program writes on standard error.
void ConsoleLine(const char* line) {
    std::fprintf(stderr, "%s\n", line);
}

// Everything the game is made of lives as long as the page.
struct Game {
    std::shared_ptr<ContentLibrary> content;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<glasswalk::AutoplayBot> bot;
    std::unique_ptr<engine::web::BrowserLoop> loop;
};

Game& game() {
    static Game g;
    return g;
}

std::string queryValue(const char* key) {
    char* text = gw_query_value(key);
    if (!text) return {};
    std::string value(text);
    std::free(text);
    return value;
}

void start() {
    Game& g = game();
    const std::uint64_t seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    engine::EngineOptions options{kDataFolder, seed, engine::web::BrowserPage::width(),
                                  engine::web::BrowserPage::height(), kContentFolder};
    g.engine = std::make_unique<engine::Engine>(options);
    engine::Engine& e = *g.engine;
    // A phone reads touches (the drag's phone path); a desktop browser reads the mouse.
    e.device().setPlatform(engine::web::BrowserPage::touchScreen() ? engine::Platform::Android
                                                                   : engine::Platform::Desktop);
    // Every save reaches the page's storage at once.
    e.dataFolder().fileWritten.add(
        [](const std::string&, const std::string&) { engine::web::BrowserStorage::persist(); });
    g.content = std::make_shared<ContentLibrary>(e.contentDir());
    glasswalk::RemoteKeyTable::serve(e, *g.content);
    RegisterGameScenes(e, g.content);
    // The game scene is built once the sounds are there (the loading screen shows meanwhile).
    e.holdSceneLoads(gw_sounds_arrived() == 0);
    e.loadScene(kBootSceneIndex);
    // As in the window, the player closes the sandbox's test ads and answers its consent form.
    e.services().stage().setPlayerCloses(true);

    engine::web::BrowserLoop::Options shown;
    shown.renderer.overlayFont = std::string(kContentFolder) + "/fonts/Quicksand-Bold.ttf";
    shown.setupRenderer = engine::sdl::installStandardDrawers;
    // index.html?autoplay=1: the bot plays, as --autoplay; finish=1: each frame's time is the whole
    // frame's, the GPU's work included (the benchmark's frame figure).
    if (queryValue("autoplay") == "1") {
        g.bot = std::make_unique<glasswalk::AutoplayBot>(e, 1.0, seed);
        shown.pointerFeed = [] { game().bot->beforeFrame(); };
    }
    shown.finishFrames = queryValue("finish") == "1";
    g.loop = std::make_unique<engine::web::BrowserLoop>(e);
    std::string error;
    if (!g.loop->start(shown, error)) {
        engine::Log::error("Browser: the game cannot start: " + error);
        gw_page_started(0);
        return;
    }
    gw_page_started(1);
}

// index.html?script=FILE&seed=N: the headless script run, as the command line's --script gives it,
// on fixed 1/60 s frames, one frame per animation frame of the page, drawn on its canvas as the
// script plays. The canvas has the headless screen's pixels and the run stays silent, so the trace
// is the native headless run's; it goes to window.glasswalkTrace and the exit code to
// window.glasswalkExit.
struct ScriptedRun {
    LineBuffer traceLines{TraceLine};  // each line one string of window.glasswalkTrace
    LineBuffer consoleLines{ConsoleLine};
    std::ostream trace{&traceLines};
    std::ostream console{&consoleLines};
    std::istringstream none;
    std::unique_ptr<glasswalk::HeadlessRun> run;
};

ScriptedRun& scripted() {
    static ScriptedRun s;
    return s;
}

void endScript() {
    ScriptedRun& s = scripted();
    const int code = s.run->finish();
    s.run.reset();
    s.trace.flush();
    engine::web::BrowserStorage::persist();  // what the run saved, for the next page
    gw_script_exit(code);
}

void scriptFrame() {
    if (scripted().run->step()) return;
    emscripten_cancel_main_loop();
    endScript();
}

void runScript(bool fetched) {
    if (!fetched) {
        gw_script_exit(glasswalk::kExitUsage);
        return;
    }
    glasswalk::RunOptions options;
    options.headless = true;
    options.windowAsked = true;  // the page's canvas
    options.scriptPath = kScriptFile;
    options.tracePath = "-";
    options.dataDir = kDataFolder;
    options.contentDir = kContentFolder;
    const std::string seed = queryValue("seed");
    if (!seed.empty()) options.seed = std::stoull(seed);
    glasswalk::HeadlessRun::Shown shown;
    const engine::EngineOptions screen;
    shown.options.window.width = screen.screenWidth;
    shown.options.window.height = screen.screenHeight;
    shown.options.window.highDpi = false;
    shown.options.pacing = false;  // the browser's animation frames set the rate
    shown.options.systemReachability = false;
    shown.sound = false;
    ScriptedRun& s = scripted();
    s.run = std::make_unique<glasswalk::HeadlessRun>(options, s.none, s.trace, s.console);
    s.run->setShown(shown);
    gw_page_started(1);
    if (!s.run->start()) {
        endScript();
        return;
    }
    emscripten_set_main_loop(scriptFrame, 0, 0);
}

std::string& scriptName() {
    static std::string name;
    return name;
}

// The script runs once it is fetched and the sounds are there, as the command line's run has them.
struct ScriptStart {
    bool fetched = false;
    bool ok = false;
};
ScriptStart& scriptStart() {
    static ScriptStart s;
    return s;
}

void runScriptWhenReady() {
    if (scriptStart().fetched && gw_sounds_arrived()) runScript(scriptStart().ok);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glasswalk_script_fetched(int ok) {
    scriptStart().fetched = true;
    scriptStart().ok = ok != 0;
    runScriptWhenReady();
}

// From the page once the sounds' package is unpacked (or could not be had: the clips then play as
// silence, as a missing clip does).
extern "C" EMSCRIPTEN_KEEPALIVE void glasswalk_sounds_arrived() {
    if (!scriptName().empty()) {
        runScriptWhenReady();
        return;
    }
    if (game().engine) game().engine->holdSceneLoads(false);
}

int main() {
    scriptName() = queryValue("script");
    const bool fresh = queryValue("fresh") == "1";
    if (!scriptName().empty()) {
        engine::web::BrowserStorage::mount(kDataFolder, fresh,
                                           [] { gw_fetch_script(scriptName().c_str(), kScriptFile); });
        return 0;
    }
    engine::web::BrowserStorage::mount(kDataFolder, fresh, start);
    return 0;
}
