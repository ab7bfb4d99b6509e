// Opening each screen of the game: the frame on which its panel activates (its pop-in starting),
// headless (CPU time of that frame) and in the window (the frame times from that frame through the
// pop-in, median and max). The game runs on the headless backend's fixed 1/60 s frames in both, as
// `glasswalk --window --script` does; the window is unpaced. The window half needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/glasswalk_bench
//   --benchmark_filter=ScreenTransitions
// A screen whose panel does not open (not in this build yet) is skipped, saying so.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/SceneButtons.hpp"
#include "content/ContentLibrary.hpp"
#include "content/TrackData.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/ScriptWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/services/SandboxMediation.hpp"
#include "engine/services/Services.hpp"
#include "scenes/GameScenes.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frames counted after the one that opens a screen: its 0.3 s pop-in.
constexpr int kPopInFrames = 18;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The game booted on a data folder of its own, on the headless backend, shown in a window or not.
// Its player aims the drag at each section's value in turn, as a good player would.
struct GameRun {
    std::size_t passed = 0;  // outlives the engine, whose hub counts into it
    std::shared_ptr<const TrackData> track;
    bool aiming = false;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::sdl::ScriptWindow> window;
    std::unique_ptr<engine::HeadlessBackend> backend;

    bool start(bool windowed, const std::string& mapData, std::string& error) {
        const fs::path dir = fs::temp_directory_path() / "gw_screen_bench";
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!mapData.empty()) std::ofstream(dir / "Map_Data.json") << mapData;
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dir, 1});
        if (windowed) {
            engine::sdl::ScriptWindow::Options options;
            options.pacing = false;
            window = engine::sdl::ScriptWindow::open(*eng, options, error);
            if (!window) return false;
        }
        auto content = std::make_shared<ContentLibrary>();
        glasswalk::RemoteKeyTable::serve(*eng, *content);
        RegisterGameScenes(*eng, content);
        eng->loadScene(kBootSceneIndex);
        backend = std::make_unique<engine::HeadlessBackend>(*eng);
        if (window) backend->setAfterFrame([this] { window->present(); });
        if (!until([] { return GameManager::instance && GameManager::instance->IsLoadingDone(); }, 30) ||
            !until([this] { return eng->findByName("tapToPlay") != nullptr; }, 30)) {
            error = "the game did not reach its level";
            return false;
        }
        const MapSO& maps = *MapManager::instance->mapSO;
        track = content->Load<TrackData>(
            maps.allMap[std::size_t(maps.currentTheme)].listMap[std::size_t(maps.currentLevel)].data);
        EventManager::instance->onObstacleEvent.Subscribe(nullptr, "screen bench", [this] { ++passed; });
        return true;
    }
    ~GameRun() {
        backend.reset();
        window.reset();  // the renderer goes while the GL context is there
        eng.reset();
    }
    // One frame, finished on the GPU in the window so its time is the whole frame's.
    void frame() {
        if (aiming && track && passed < track->sections.size())
            MapManager::instance->userSO->SetInputValue(track->sections[passed].value);
        backend->runFrame();
        if (window) glFinish();
    }
    bool until(const std::function<bool()>& done, double seconds) {
        for (std::int64_t i = engine::HeadlessBackend::framesIn(seconds); i > 0 && !done(); --i)
            frame();
        return done();
    }
    bool shown(const char* name) const { return eng->findByName(name) != nullptr; }
    // Presses the button at once, as `tap` does (no frame runs); empty on success, else why not.
    std::string tap(const std::string& name) { return glasswalk::SceneButtons::Press(*eng, name); }
};

struct Screen {
    const char* name;
    const char* panel;
    const char* mapData;  // the saved map position, or none
    // From the level ready to start to the moment before the screen is asked for; then the
    // trigger that asks for it, running no frame (both: empty on success, else why not).
    std::function<std::string(GameRun&)> prepare;
    std::function<std::string(GameRun&)> trigger;
    double within = 5;  // seconds the panel may take to open after the trigger
};

std::string playToTheEnd(GameRun& run) {
    run.aiming = true;
    return run.tap("tapToPlay");
}

std::string winThenWait(GameRun& run) {
    if (std::string why = playToTheEnd(run); !why.empty()) return why;
    if (!run.until([&] { return run.shown("winGamePanel"); }, 60)) return "the win screen did not open";
    run.until([] { return false; }, 3);  // its buttons come up
    return {};
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = {
        {"win", "winGamePanel", "", [](GameRun&) { return std::string(); }, playToTheEnd, 60},
        {"bonus", "bonusPanel", "", winThenWait,
         [](GameRun& r) { return r.tap("winGamePanel/noThanksButton"); }},
        // Theme_01 Level_03 poses: held still, her pose hits the first wall.
        {"lose", "loseGamePanel", R"({"currentTheme":0,"currentLevel":2})",
         [](GameRun&) { return std::string(); }, [](GameRun& r) { return r.tap("tapToPlay"); }, 30},
        {"shop", "shopPanel", "", [](GameRun&) { return std::string(); },
         [](GameRun& r) { return r.tap("skinButton"); }},
        {"settings", "settingPanel", "", [](GameRun&) { return std::string(); },
         [](GameRun& r) { return r.tap("settingButton"); }},
        // Regaining the focus while offline brings up the dialog.
        {"no_internet", "internetCheck", "",
         [](GameRun& r) {
             r.eng->device().setReachability(engine::Reachability::NotReachable);
             r.eng->postFocus(false);
             r.frame();
             return std::string();
         },
         [](GameRun& r) {
             r.eng->postFocus(true);
             return std::string();
         }},
    };
    return list;
}

void BM_ScreenTransitions(benchmark::State& state, std::size_t index, bool windowed) {
    engine::LogCapture quiet;
    const Screen& screen = screens()[index];
    std::string why;
    if (windowed && !engine::sdl::desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> openingMs, popInMedians, popInMax;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        if (!run.start(windowed, screen.mapData, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        if (std::string failed = screen.prepare(run); !failed.empty()) {
            state.SkipWithError((std::string(screen.name) + ": not reached: " + failed).c_str());
            return;
        }
        // The trigger (a button's press opens its panel at once) and the frames after it, one by one,
        // until the one that shows the panel; only that frame (with a trigger that opened the panel
        // itself) and the pop-in after it count.
        double cpu0 = threadCpuMs();
        auto t0 = Clock::now();
        if (std::string failed = screen.trigger(run); !failed.empty()) {
            state.SkipWithError((std::string(screen.name) + ": not reached: " + failed).c_str());
            return;
        }
        const bool openedAtOnce = run.shown(screen.panel);
        double frameMs = 0;
        bool opened = false;
        for (std::int64_t i = engine::HeadlessBackend::framesIn(screen.within); i > 0 && !opened; --i) {
            if (!openedAtOnce) {
                cpu0 = threadCpuMs();
                t0 = Clock::now();
            }
            run.frame();
            frameMs = windowed ? std::chrono::duration<double, std::milli>(Clock::now() - t0).count()
                               : threadCpuMs() - cpu0;
            opened = openedAtOnce || run.shown(screen.panel);
        }
        if (!opened) {
            state.SkipWithError((std::string(screen.name) + ": its panel " + screen.panel +
                                 " did not open (not in this build yet?)")
                                    .c_str());
            return;
        }
        openingMs.push_back(frameMs);
        std::vector<double> popIn{frameMs};
        for (int i = 0; i < kPopInFrames; ++i) {
            const auto start = Clock::now();
            run.frame();
            popIn.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        popInMedians.push_back(median(popIn));
        popInMax.push_back(*std::max_element(popIn.begin(), popIn.end()));
        state.ResumeTiming();
    }
    if (windowed) {
        state.counters["median_ms"] = median(popInMedians);
        state.counters["max_ms"] = *std::max_element(popInMax.begin(), popInMax.end());
    } else {
        state.counters["open_cpu_ms"] = median(openingMs);
    }
}

// A full-screen interstitial test ad on show in the window, over the level: the median frame.
void BM_ScreenTransitionsTestAd(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string why;
    if (!engine::sdl::desktopAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    GameRun run;
    if (!run.start(true, "", why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto* sandbox = dynamic_cast<engine::SandboxMediation*>(&run.eng->services().mediation());
    if (!sandbox) {
        state.SkipWithError("the mediation service is not the sandbox");
        return;
    }
    // Through the service itself, so the ad is measured whatever the game's ad managers do.
    engine::MediationService& mediation = run.eng->services().mediation();
    mediation.start("bench", {});
    run.until([&] { return false; }, 0.1);
    mediation.loadInterstitial();
    if (!run.until([&] { return mediation.isInterstitialReady(); }, 5)) {
        state.SkipWithError("no test interstitial loaded");
        return;
    }
    sandbox->queueShow(engine::SandboxMediation::Format::Interstitial,
                       {engine::SandboxAdOutcome::Kind::Close, 3600});
    mediation.showInterstitial("bench");
    if (!run.until([&] { return run.shown("TestAd_interstitial"); }, 5)) {
        state.SkipWithError("the test interstitial did not show");
        return;
    }
    run.until([] { return false; }, 0.5);  // its textures and glyphs uploaded
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (!run.shown("TestAd_interstitial")) state.SkipWithError("the test ad closed while measuring");
    state.counters["median_ms"] = median(times);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (std::size_t i = 0; i < screens().size(); ++i)
        for (bool windowed : {false, true})
            benchmark::RegisterBenchmark(("BM_ScreenTransitions/" + std::string(screens()[i].name) +
                                          (windowed ? "/window" : "/headless"))
                                             .c_str(),
                                         BM_ScreenTransitions, i, windowed)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(windowed ? 1 : 5);
    benchmark::RegisterBenchmark("BM_ScreenTransitions/test_ad/window", BM_ScreenTransitionsTestAd)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
    return true;
}();

}  // namespace
