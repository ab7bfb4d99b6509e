/*
 * Checks the bonus screen that follows a won level: where the sweeping arrow stands sets the
 * multiplier, the label shows the multiplied level money, and claiming or declining ends the
 * screen once. The zone limits are tested on plain numbers without a world. The other tests reach
 * the screen through ToBonus, then let time pass with Run and compare the balance, the level count
 * and the panels.
 */
#include "Scripts/UI/BonusUI.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ScreensWorld.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using testing_support::ScreensWorld;

// A won level whose win screen was declined: the bonus screen is up with the level money 150.
void ToBonus(ScreensWorld& w) {
    w.Play();
    w.hub->WinEvent();
    // ASSERT macros return from the function they stand in, so this helper has to return void.
    ASSERT_TRUE(ScreensWorld::Tap(w.win->noThanksButton.get()));
    ASSERT_TRUE(w.Shown(w.screens->bonusPanel));
}

}  // namespace

TEST(BonusUITest, TheArrowsPlaceOnTheBarPicksTheMultiplier) {
    struct Case {
        float value;
        std::int32_t multiplier;
    };
    // NaN compares false with every number, so it belongs to no zone and has to give 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A limit belongs to the outer zone on both sides of zero: exactly 0.25 gives 3 and exactly
    // 0.53 gives 2. The inputs -0.624 and -1.324 still fall in the inner zones, with 5 and 3.
    for (const Case c : {Case{BonusUI::ValueBonus(0.0f), 5}, Case{BonusUI::ValueBonus(-0.624f), 5},
                         Case{BonusUI::ValueBonus(1.0f), 3}, Case{BonusUI::ValueBonus(-1.324f), 3},
                         Case{BonusUI::ValueBonus(2.0f), 2}, Case{BonusUI::ValueBonus(-2.5f), 2},
                         Case{0.25f, 3}, Case{-0.25f, 3}, Case{0.53f, 2}, Case{-0.53f, 2}, Case{nan, 0}})
        EXPECT_EQ(BonusUI::Multiplier(c.value), c.multiplier) << c.value;
    EXPECT_FLOAT_EQ(BonusUI::ValueBonus(-2.5f), -1.0f);
    EXPECT_FLOAT_EQ(BonusUI::ValueBonus(2.5f), 1.0f);
}

TEST(BonusUITest, TheLabelShowsTheLevelMoneyTimesTheZoneUnderTheSweepingArrow) {
    ScreensWorld w;
    ToBonus(w);
    EXPECT_EQ(w.bonus->moneyText->text(), "150") << "unmultiplied until the sweep starts";
    struct Case {
        double at;  // seconds since the screen opened
        std::int32_t multiplier;
    };
    double now = 0.0;
    for (const Case c : {Case{0.4, 2}, Case{0.7, 3}, Case{0.9, 5}}) {
        // Run takes a duration while the cases give times since opening, so the three calls run
        // 0.4, 0.3 and 0.2 seconds.
        w.Run(c.at - now);
        now = c.at;
        const float x = w.bonus->arrowTrans->transform().localPosition().x;
        // The arrow's local x is scaled to the units ValueBonus takes, so the expected multiplier
        // comes from the same place on the bar that the label must follow. With 150 earned, the
        // three labels read 300, 450 and 750.
        const std::int32_t m = BonusUI::Multiplier(BonusUI::ValueBonus(x * BonusUI::kWorldPerLocal));
        EXPECT_EQ(m, c.multiplier) << "arrow at " << x;
        EXPECT_EQ(w.bonus->moneyText->text(), std::to_string(m * 150)) << "arrow at " << x;
    }
}

TEST(BonusUITest, AnEarnedClaimPaysOnceAndAdvancesOneLevelWhateverElseArrives) {
    ScreensWorld w;
    ToBonus(w);
    w.Run(0.9);
    const std::int32_t before = w.user.moneyAmount;
    w.bonus->OnClaimRewarded(true);
    const std::int32_t paid = w.bonus->_moneyAfterMult;
    // The smallest multiplier is 2, so a claim on 150 pays at least 300 wherever the arrow
    // stopped.
    EXPECT_GE(paid, 300);
    EXPECT_EQ(w.user.moneyAmount, before + paid);
    EXPECT_EQ(w.game->MoneyRecevieInLevel, 0);
    EXPECT_FALSE(w.bonus->claimButton->interactable());
    EXPECT_FALSE(w.bonus->noThankButton->interactable());
    EXPECT_FALSE(ScreensWorld::Tap(w.bonus->noThankButton.get()));
    w.bonus->OnClaimRewarded(true);  // the same reward delivered twice
    // The level advances only after a delay; the wait also gives the repeated reward time to pay
    // or advance again if it were not ignored.
    w.Run(1.0);
    EXPECT_EQ(w.user.moneyAmount, before + paid);
    EXPECT_EQ(w.nextLevels, 1);
    EXPECT_EQ(w.game->LevelCurrent, 2);
    EXPECT_FALSE(w.Shown(w.screens->bonusPanel));
    EXPECT_EQ(w.screens->CurrentScreen, SCREEN_CODE::GAME);
}

TEST(BonusUITest, NoThanksEndsOnceAndItsPendingEndGoesWithThePanel) {
    struct Case {
        const char* name;
        bool switchedOffFirst;
    };
    for (const Case c : {Case{"runs its end", false}, Case{"switched off before its end", true}}) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        ToBonus(w);
        const std::int32_t before = w.user.moneyAmount;
        ASSERT_TRUE(ScreensWorld::Tap(w.bonus->noThankButton.get()));
        // The first tap has already ended the choice, so neither button accepts another one while
        // the end is pending.
        EXPECT_FALSE(ScreensWorld::Tap(w.bonus->noThankButton.get()));
        EXPECT_FALSE(ScreensWorld::Tap(w.bonus->claimButton.get()));
        w.bonus->OnClaimRewarded(true);  // a reward arriving after declining
        // Leaving for the game screen switches the panel off while its end is still pending. The
        // second that follows would let that end run, so a level count of 0 shows it was dropped.
        if (c.switchedOffFirst) w.screens->ShowGameSceneUI();
        w.Run(1.0);
        EXPECT_EQ(w.user.moneyAmount, before);
        EXPECT_EQ(w.nextLevels, c.switchedOffFirst ? 0 : 1);
    }
}

TEST(BonusUITest, EndingTheBonusStopsItsArrowOnlyNotTheHudsAnimations) {
    ScreensWorld w;
    ToBonus(w);
    engine::Transform& coin = w.eng.createObject("moneyFly").transform();
    // This flight lasts 3 seconds and is checked after 1, so it can be inactive there only if
    // ending the bonus stopped more than its own tween.
    engine::TweenHandle flight = w.eng.tweens().moveLocal(coin, {300.0f, 600.0f, 0.0f}, 3.0f);
    w.Run(0.5);
    ASSERT_TRUE(ScreensWorld::Tap(w.bonus->noThankButton.get()));
    w.Run(0.5);
    EXPECT_FALSE(w.Shown(w.screens->bonusPanel));
    EXPECT_TRUE(flight.active());
    // Read after the panel has closed: a sweep still alive would move the arrow during the next
    // 0.3 seconds.
    const float x = w.bonus->arrowTrans->transform().localPosition().x;
    w.Run(0.3);
    EXPECT_FLOAT_EQ(w.bonus->arrowTrans->transform().localPosition().x, x) << "the sweep was killed";
}
