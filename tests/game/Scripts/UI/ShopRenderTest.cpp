// The shop and the settings overlay as the window draws them.
#include <gtest/gtest.h>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "common/GameWindowTest.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

using engine::sdl::Image;

namespace {

class SdlDisplayShop : public testing_support::GameWindowTest {
  protected:
    SdlDisplayShop() : GameWindowTest("shop") {}
    void SetUp() override {
        GameWindowTest::SetUp();
        if (SetUpStopped()) return;
        Find("moneyRain_VFX").setActive(false);
    }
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
