// The HUD as the window draws it, over the first level.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Scripts/Event/EventManager.hpp"
#include "common/GameWindowTest.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

using engine::sdl::Image;

namespace {

// Fixture for the HUD drawn in a real window, with the one moving effect switched off so that two
// frames differ only by what the test changes.
class SdlDisplayHud : public testing_support::GameWindowTest {
  protected:
    SdlDisplayHud() : GameWindowTest("HUD") {}
    void SetUp() override {
        GameWindowTest::SetUp();
        // The base set-up may have stopped the test; returning here keeps Find from looking for
        // objects in a scene that may not be there.
        if (SetUpStopped()) return;
        // Hold the view still: no money rain.
        Find("moneyRain_VFX").setActive(false);
    }
};

}  // namespace

TEST_F(SdlDisplayHud, TheTopBarIsDrawnOverTheLevel) {
    std::vector<std::pair<std::string, engine::UiRect>> bar;
    // The rectangles are read while the HUD is still active, before it is hidden below.
    for (const char* element : {"LevelPanel", "Money", "settingButton", "skinButton"})
        bar.emplace_back(element, ScreenRect(element));
    const Image with = frame();
    Find("gameSceneUI").setActive(false);
    const Image without = frame();
    // More than half of each element's area must change when the HUD goes off.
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
