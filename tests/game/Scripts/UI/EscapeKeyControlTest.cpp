/*
 * Sends the Escape key through the headless backend into a whole game world and checks which
 * panel, if any, reacts. The tests bring the game into a given state, press the key through the
 * fixture's helper, and read back panel visibility, movement or the current screen.
 */
#include "Scripts/UI/EscapeKeyControl.hpp"

#include <gtest/gtest.h>

#include "ScreenWorld.hpp"
#include "Scripts/UI/ShopUI.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "common/UiRecords.hpp"

namespace {

class EscapeKeyControlTest : public ::testing::Test {
  protected:
    void Escape() {
        game.backend.keyPress(engine::Key::Escape);
        // The press is handed over before the frame runs, so checks made after this helper see the
        // state one frame later.
        game.backend.runFrame();
    }
    testing_support::ScreenWorld game;
};

}  // namespace

TEST_F(EscapeKeyControlTest, DuringPlayItOpensAndClosesTheSettings) {
    game.Play();
    Escape();
    EXPECT_TRUE(game.Shown("settingPanel"));
    EXPECT_FALSE(game.Moving());
    Escape();
    EXPECT_FALSE(game.Shown("settingPanel"));
    EXPECT_TRUE(game.Moving());
}

TEST_F(EscapeKeyControlTest, ItClosesTheShopButNotDuringTheRoulette) {
    ASSERT_EQ(game.Tap("skinButton"), "");
    ASSERT_EQ(game.Tap("Skin_02"), "");
    auto* shop = UIManager::instance->shopPanel->getComponent<ShopUI>();
    shop->UnlockRandomSkin();
    // Half a second in, the unlock is still running and the key must leave the shop open; after 3
    // more seconds the same key closes it.
    game.Run(0.5);
    Escape();
    EXPECT_TRUE(game.Shown("shopPanel"));
    game.Run(3.0);
    Escape();
    EXPECT_FALSE(game.Shown("shopPanel"));
    EXPECT_FALSE(game.Shown("settingPanel")) << "one key, one action";
    EXPECT_EQ(UIManager::instance->CurrentScreen, SCREEN_CODE::GAME);
}

TEST_F(EscapeKeyControlTest, ItDoesNothingOnTheLoseScreenOrUnderTheNoInternetDialog) {
    game.Play();
    game.Hub().LoseEvent();
    game.backend.runFrame();
    Escape();
    EXPECT_FALSE(game.Shown("settingPanel"));
    UIManager::instance->ShowGameSceneUI();
    game.backend.setReachability(engine::Reachability::NotReachable);
    game.backend.runFrame();
    SetPanelActive(*GameManager::instance->internetCheck, true);
    Escape();
    ASSERT_TRUE(game.Shown("internetCheck"));
    EXPECT_FALSE(game.Shown("settingPanel"));
}
