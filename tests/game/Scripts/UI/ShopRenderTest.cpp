// The shop and the settings overlay as the window draws them. Needs a display: skips without one;
// CTest runs it again under Xvfb (the "display" label).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "common/DisplayRequired.hpp"
#include "engine/Engine.hpp"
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

class SdlDisplayShop : public testing::Test {
  protected:
    void SetUp() override {
        GW_REQUIRE_DISPLAY();
        std::filesystem::remove_all(dataDir);
        std::string error;
        window = SdlWindow::open({"glasswalk shop test", kW, kH, false, false, false}, error);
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
    static double changedShare(const Image& a, const Image& b, const engine::UiRect& r) {
        int changed = 0, total = 0;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) {
                ++total;
                int d = 0;
                const glm::u8vec4 p = a.pixel(x, kH - 1 - y), q = b.pixel(x, kH - 1 - y);
                for (int i = 0; i < 3; ++i)
                    d = std::max(d, std::abs(int(p[i]) - int(q[i])));
                changed += d > 24;
            }
        return total ? double(changed) / total : 0.0;
    }

    engine::LogCapture log;
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "gw_shop_display";
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace

TEST_F(SdlDisplayShop, ThePreviewShowsTheCharacterAndTheSkinsGridIsDrawn) {
    UIManager::instance->ShowShopPanel();
    frame();
    // A locked skin: the preview wears it and the two unlock buttons show.
    EventManager::instance->SelectSkinEvent(SkinId::Skin_04);
    for (int i = 0; i < 40; ++i)
        frame();
    const Image open = frame();
    const engine::UiRect grid = ScreenRect("BG_Shop");
    engine::SceneObject& stand = *UIManager::instance->shopPanel->findChild("ShopPreview/Stand");
    stand.setActive(false);
    const Image withoutModel = frame();
    // She stands in the preview window, a fair part of it.
    EXPECT_GT(changedShare(open, withoutModel, ScreenRect("preview_3D")), 0.04);
    stand.setActive(true);
    UIManager::instance->CloseShopPanel();
    frame();
    const Image closed = frame();
    EXPECT_GT(changedShare(open, closed, grid), 0.5);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(SdlDisplayShop, TheSettingsOverlayCoversThePlay) {
    const Image before = frame();
    UIManager::instance->ShowSettingPanel();
    frame();
    const Image open = frame();
    EXPECT_GT(changedShare(before, open, ScreenRect("Dialog")), 0.5);
}
