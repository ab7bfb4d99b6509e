/*
 * Turns the parsed options into one windowed session: the data folder is settled first, then the
 * window settings, then the content is built on a fresh engine and the SDL loop runs it. A single
 * seed goes to both the engine and the autoplay bot. An exception thrown from the making of the
 * engine onwards ends in an exit code and one line on `err_` instead of leaving run().
 */
#include "app/DesktopRun.hpp"

#include <filesystem>
#include <memory>
#include <random>

#include "app/AutoplayBot.hpp"
#include "app/ExitCode.hpp"
#include "app/HeadlessRun.hpp"
#include "app/MapViewer.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/showcase/Showcase.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Services.hpp"
#include "scenes/GameScenes.hpp"

namespace glasswalk {

namespace fs = std::filesystem;

int DesktopRun::run() {
    const fs::path dataDir = HeadlessRun::prepareDataDir(options_.dataDir, err_);
    // prepareDataDir() has already written its message, so only the code is left to give.
    if (dataDir.empty()) return kExitUsage;
    const std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();

    engine::sdl::DesktopOptions desktop;
    desktop.window.width = options_.window ? options_.window->first : kDefaultWidth;
    desktop.window.height = options_.window ? options_.window->second : kDefaultHeight;
    // -1 means no frame limit: the run then lasts until the window closes.
    desktop.frames = options_.frames ? *options_.frames : -1;
    desktop.screenshot = options_.screenshotPath;
    desktop.setupRenderer = engine::sdl::installStandardDrawers;

    int code = kExitOk;
    try {
        // Declared before the engine so it outlives the objects built from it.
        std::unique_ptr<ContentLibrary> library;
        auto eng = std::make_unique<engine::Engine>(
            engine::EngineOptions{fs::absolute(dataDir).lexically_normal(), seed, desktop.window.width,
                                  desktop.window.height, options_.contentDir});
        // A map view wins over the showcase when both are asked for. Only the last branch boots
        // the game.
        if (options_.viewMap) {
            library = std::make_unique<ContentLibrary>(eng->contentDir());
            MapViewer::Build(*eng, *library, *options_.viewMap);
        } else if (options_.showcase) {
            Showcase::build(*eng);
        } else {
            auto content = std::make_shared<ContentLibrary>(eng->contentDir());
            RemoteKeyTable::serve(*eng, *content);
            RegisterGameScenes(*eng, content);
            eng->loadScene(kBootSceneIndex);
        }
        // In the window the player closes the sandbox's test ads and answers its consent form.
        eng->services().stage().setPlayerCloses(true);
        std::unique_ptr<AutoplayBot> bot;
        // The bot plays the game only, so it is left out of the map view and the showcase. The
        // pointer lives outside this block because the feed captures it by reference and runs
        // during runDesktop().
        if (options_.autoplay && !options_.viewMap && !options_.showcase) {
            bot = std::make_unique<AutoplayBot>(*eng, options_.autoplaySkill, seed);
            desktop.pointerFeed = [&bot] { bot->beforeFrame(); };
        }
        code = engine::sdl::runDesktop(*eng, desktop) == 0 ? kExitOk : kExitFailed;
        // The bot was built on the engine, so it goes first. After an exception the locals unwind
        // in the same order: bot, engine, library.
        bot.reset();
        eng.reset();  // flushes the preferences
    } catch (const std::exception& e) {
        err_ << "glasswalk: the program failed: " << e.what() << "\n";
        return kExitFailed;
    }
    return code;
}

}  // namespace glasswalk
