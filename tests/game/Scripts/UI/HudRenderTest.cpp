// The HUD as the window draws it, over the first level. Needs a display: skips without one; CTest
// runs it again under Xvfb (the "display" label). Checks compare coarse regions of two frames that
// differ in one thing only.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "common/DisplayRequired.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/ContentLibrary.hpp"
#include "scenes/GameScenes.hpp"

using namespace engine::sdl;

namespace {

constexpr int kW = 540, kH = 960;

int difference(glm::u8vec4 a, glm::u8vec4 b) {
    int d = 0;
    for (int i = 0; i < 3; ++i)
        d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class SdlDisplayHud : public testing::Test {
  protected:
    void SetUp() override {
        GW_REQUIRE_DISPLAY();
        std::filesystem::remove_all(dataDir);
        std::string error;
        window = SdlWindow::open({"glasswalk HUD test", kW, kH, false, false, false}, error);
        ASSERT_TRUE(window) << error;
        auto renderer = SdlRenderer::create({}, error);
        ASSERT_TRUE(renderer) << error;
        installStandardDrawers(*renderer);
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, 1});
        const ViewGeometry g = window->geometry();
        eng->screen().setSize(g.drawable.x, g.drawable.y);
        eng->setRenderer(std::move(renderer));
        RegisterGameScenes(*eng, std::make_shared<ContentLibrary>());
        eng->loadScene(kBootSceneIndex);
        for (int i = 0; i < 600 && !(GameManager::instance && GameManager::instance->IsLoadingDone()); ++i)
            frame();
        ASSERT_TRUE(GameManager::instance && GameManager::instance->IsLoadingDone());
        // Hold the view still: no money rain.
        Find("moneyRain_VFX").setActive(false);
    }
    void TearDown() override {
        eng.reset();  // the renderer goes before the GL context
        std::filesystem::remove_all(dataDir);
    }

    engine::SceneObject& Find(std::string_view name) const {
        engine::SceneObject* o = eng->findByName(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    Image frame() {
        eng->frame(1.0 / 60);
        Image img = window->readPixels();
        window->swap();
        return img;
    }
    engine::UiRect ScreenRect(std::string_view element) const {
        return Find(element).getComponent<engine::RectTransform>()->screenRect();
    }
    // Share of the pixels of a screen rectangle that differ between the two frames.
    static double changedShare(const Image& a, const Image& b, const engine::UiRect& r) {
        int changed = 0, total = 0;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) {
                ++total;
                changed += difference(a.pixel(x, kH - 1 - y), b.pixel(x, kH - 1 - y)) > 24;
            }
        return total ? double(changed) / total : 0.0;
    }

    engine::LogCapture log;
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "gw_hud_display";
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace

TEST_F(SdlDisplayHud, TheTopBarIsDrawnOverTheLevel) {
    std::vector<std::pair<std::string, engine::UiRect>> bar;
    for (const char* element : {"LevelPanel", "Money", "settingButton", "skinButton"})
        bar.emplace_back(element, ScreenRect(element));
    const Image with = frame();
    Find("gameSceneUI").setActive(false);
    const Image without = frame();
    for (const auto& [element, rect] : bar)
        EXPECT_GT(changedShare(with, without, rect), 0.5) << element;
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(SdlDisplayHud, APassShowsItsPraiseWord) {
    const Image before = frame();
    EventManager::instance->ObstacleEvent();
    for (int i = 0; i < 20; ++i)
        frame();
    const Image after = frame();
    const double share = changedShare(before, after, ScreenRect("wordImage"));
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.9) << "letters, not a filled box";
}
