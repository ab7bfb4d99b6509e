// The win, bonus and lose screens as the window draws them over the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "Scripts/UI/WinGameUI.hpp"
#include "common/GameWindowTest.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"

using engine::sdl::Image;

namespace {

class SdlDisplayScreens : public testing_support::GameWindowTest {
  protected:
    SdlDisplayScreens() : GameWindowTest("screens") {}

    // GW_SCREENS_PNG=DIR keeps the frames for a look.
    static void Keep(const Image& image, const std::string& name) {
        // Nothing is written when the variable is unset, and a failed write does not fail the
        // test.
        if (const char* dir = std::getenv("GW_SCREENS_PNG")) {
            std::string error;
            image.writePng(std::filesystem::path(dir) / (name + ".png"), error);
        }
    }
};

}  // namespace

TEST_F(SdlDisplayScreens, EachScreenDrawsItsButtonsAndTheBonusArrowMoves) {
    // The level without a screen over it, the common reference for the win and bonus pictures.
    const Image level = frames(5);
    EventManager::instance->WinEvent();
    const Image win = frames(40);
    Keep(win, "win");
    for (const char* element : {"unlockByAdsButton", "prizeImage", "PrizeBar"})
        EXPECT_GT(changedShare(level, win, element), 0.3) << element;

    // Refusing the win screen's offer leads on to the bonus screen, so the test goes there by the
    // button.
    UIManager::instance->winGamePanel->getComponent<WinGameUI>()->noThanksButton->press();
    const Image bonus = frames(40);
    Keep(bonus, "bonus");
    for (const char* element : {"claimButton", "MultiplierBar"})
        EXPECT_GT(changedShare(level, bonus, element), 0.3) << element;
    const Image later = frames(15);
    // The arrow covers little of the bar, so one percent of change is enough to show that it
    // moved.
    EXPECT_GT(changedShare(bonus, later, "MultiplierBar"), 0.01) << "the arrow sweeps over the bar";

    UIManager::instance->ShowGameSceneUI();
    // A new reference after returning to the game screen, so the lose picture is compared with the
    // level as it looks just before the loss.
    const Image back = frames(3);
    EventManager::instance->LoseEvent();
    const Image lose = frames(150);
    Keep(lose, "lose");
    for (const char* element : {"continueButton", "failTextImage", "CircleBack"})
        EXPECT_GT(changedShare(back, lose, element), 0.3) << element;
    // Checked last, so an error logged by any of the three screens fails the test.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}
