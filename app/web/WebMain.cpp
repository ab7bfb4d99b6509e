// The page's program: loads the stored save files, then starts the game on the browser's frames.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "app/RemoteKeyTable.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/web/BrowserLoop.hpp"
#include "engine/backend/web/BrowserPage.hpp"
#include "engine/backend/web/BrowserStorage.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/services/Services.hpp"
#include "scenes/ContentLibrary.hpp"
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
EM_JS(void, gw_page_started, (int ok), {
    if (ok && Module.glasswalkStarted) Module.glasswalkStarted();
    if (!ok && Module.glasswalkFailed) Module.glasswalkFailed();
});
// clang-format on

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/content";

// Everything the game is made of lives as long as the page.
struct Game {
    std::shared_ptr<ContentLibrary> content;
    std::unique_ptr<engine::Engine> engine;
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
    e.loadScene(kBootSceneIndex);
    // As in the window, the player closes the sandbox's test ads and answers its consent form.
    e.services().stage().setPlayerCloses(true);

    engine::web::BrowserLoop::Options shown;
    shown.renderer.overlayFont = std::string(kContentFolder) + "/fonts/Quicksand-Bold.ttf";
    shown.setupRenderer = engine::sdl::installStandardDrawers;
    g.loop = std::make_unique<engine::web::BrowserLoop>(e);
    std::string error;
    if (!g.loop->start(shown, error)) {
        engine::Log::error("Browser: the game cannot start: " + error);
        gw_page_started(0);
        return;
    }
    gw_page_started(1);
}

}  // namespace

int main() {
    engine::web::BrowserStorage::mount(kDataFolder, queryValue("fresh") == "1", start);
    return 0;
}
