// The win, bonus and lose screens as the window draws them over the level. Needs a display: skips
// without one; CTest runs it again under Xvfb (the "display" label).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "Scripts/UI/WinGameUI.hpp"
#include "common/DisplayRequired.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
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

class SdlDisplayScreens : public testing::Test {
  protected:
    void SetUp() override {
        GW_REQUIRE_DISPLAY();
        std::filesystem::remove_all(dataDir);
        std::string error;
        window = SdlWindow::open({"glasswalk screens test", kW, kH, false, false, false}, error);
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
    Image frames(int n) {
        for (int i = 1; i < n; ++i)
            frame();
        return frame();
    }
    // Share of the pixels of an element's screen rectangle that differ between the two frames.
    double changedShare(const Image& a, const Image& b, std::string_view element) const {
        const engine::UiRect r = Find(element).getComponent<engine::RectTransform>()->screenRect();
        int changed = 0, total = 0;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) {
                ++total;
                changed += difference(a.pixel(x, kH - 1 - y), b.pixel(x, kH - 1 - y)) > 24;
            }
        return total ? double(changed) / total : 0.0;
    }
    // GW_SCREENS_PNG=DIR keeps the frames for a look.
    static void Keep(const Image& image, const std::string& name) {
        if (const char* dir = std::getenv("GW_SCREENS_PNG")) {
            std::string error;
            image.writePng(std::filesystem::path(dir) / (name + ".png"), error);
        }
    }

    engine::LogCapture log;
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "gw_screens_display";
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace

TEST_F(SdlDisplayScreens, EachScreenDrawsItsButtonsAndTheBonusArrowMoves) {
    const Image level = frames(5);
    EventManager::instance->WinEvent();
    const Image win = frames(40);
    Keep(win, "win");
    for (const char* element : {"unlockByAdsButton", "prizeImage", "PrizeBar"})
        EXPECT_GT(changedShare(level, win, element), 0.3) << element;

    UIManager::instance->winGamePanel->getComponent<WinGameUI>()->noThanksButton->press();
    const Image bonus = frames(40);
    Keep(bonus, "bonus");
    for (const char* element : {"claimButton", "MultiplierBar"})
        EXPECT_GT(changedShare(level, bonus, element), 0.3) << element;
    const Image later = frames(15);
    EXPECT_GT(changedShare(bonus, later, "MultiplierBar"), 0.01) << "the arrow sweeps over the bar";

    UIManager::instance->ShowGameSceneUI();
    const Image back = frames(3);
    EventManager::instance->LoseEvent();
    const Image lose = frames(150);
    Keep(lose, "lose");
    for (const char* element : {"continueButton", "failTextImage", "CircleBack"})
        EXPECT_GT(changedShare(back, lose, element), 0.3) << element;
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}
