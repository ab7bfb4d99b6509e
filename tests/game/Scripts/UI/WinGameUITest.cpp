/*
 * Checks the win screen's money and its prize case: progress of 30 per win, an opening at 100 or
 * on a rewarded ad, and an end that pays the level's reward and moves on to the bonus screen. Win
 * sets the stored progress and then wins a level; the tests let simulated time pass or press a
 * button, then compare the balance, the progress and the trace. Rewards and endings can arrive
 * more than once, so the number of credits is checked as well as the sum.
 */
#include "Scripts/UI/WinGameUI.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "ScreensWorld.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "engine/ui/Image.hpp"

namespace {

using testing_support::ScreensWorld;

// Counts the records of one kind whose text contains the given piece, so a name such as BONUS is
// enough and the whole record need not be spelled out.
int Count(const ScreensWorld& w, const std::string& kind, const std::string& json) {
    const auto records = w.trace.of(kind);
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const std::string& r) {
        return r.find(json) != std::string::npos;
    }));
}

// The progress must be set before the win event, which adds 30 to it at once.
void Win(ScreensWorld& w, std::int32_t prizeBefore) {
    w.game->PercentPrize = prizeBefore;
    w.Play();
    w.hub->WinEvent();
}

}  // namespace

TEST(WinGameUITest, ThePrizeCaseOpensByItselfOnceTheBarReachesAHundred) {
    struct Case {
        std::int32_t before;
        bool opens;
    };
    // 60 ends at 90 and stays shut, 70 lands on exactly 100 and opens, and 90 passes it with 120.
    for (const Case c : {Case{0, false}, Case{60, false}, Case{70, true}, Case{90, true}}) {
        SCOPED_TRACE(c.before);
        ScreensWorld w;
        Win(w, c.before);
        EXPECT_EQ(w.game->MoneyRecevieInLevel, MapManager::kWalkReward);
        EXPECT_EQ(w.win->moneyText->text(), "150");
        w.Run(5.0);
        if (c.opens) {
            EXPECT_EQ(w.game->PercentPrize, 0);
            // The case's money and the level's 150 have both arrived without a tap.
            EXPECT_EQ(w.user.moneyAmount, ScreensWorld::kStartMoney + WinGameUI::kPrizeMoney + 150);
            EXPECT_TRUE(w.Shown(w.screens->bonusPanel)) << "the screen ends by itself after the case";
            EXPECT_FALSE(w.Shown(w.screens->winGamePanel));
            continue;
        }
        EXPECT_EQ(w.game->PercentPrize, c.before + 30);
        EXPECT_FLOAT_EQ(w.win->prizeImageFillUp->fillAmount(), static_cast<float>(c.before + 30) / 100.0f);
        EXPECT_EQ(w.win->processText->text(), std::to_string(c.before + 30) + "%");
        EXPECT_TRUE(w.Shown(w.screens->winGamePanel)) << "it waits for a button";
        ASSERT_TRUE(ScreensWorld::Tap(w.win->noThanksButton.get()));
        EXPECT_EQ(w.user.moneyAmount, ScreensWorld::kStartMoney + 150);
        EXPECT_TRUE(w.Shown(w.screens->bonusPanel));
    }
}

TEST(WinGameUITest, TheCaseOpensOnceAndTheScreenEndsOnceWhateverResultsArrive) {
    struct Case {
        const char* name;
        std::int32_t before;
    };
    for (const Case c : {Case{"full bar, then two rewards during the opening", 90},
                         Case{"a refusal, then the same reward twice", 0}}) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        Win(w, c.before);
        const bool byItself = c.before + 30 >= 100;
        EXPECT_EQ(ScreensWorld::Shown(w.win->unlockByAdsButton.get()), !byItself)
            << "the ad is no longer offered once the case opens by itself";
        w.Run(0.5);
        if (!byItself) {
            w.win->OnUnlockRewarded(false);
            EXPECT_EQ(Count(w, "notice", "noAds"), 1);
            EXPECT_TRUE(ScreensWorld::Shown(w.win->unlockByAdsButton.get()))
                << "a refusal leaves the screen as it was";
        }
        // The second reward must be ignored: the case is already opening, whether the full bar or
        // the first reward started it.
        w.win->OnUnlockRewarded(true);
        w.win->OnUnlockRewarded(true);
        EXPECT_TRUE(w.win->IsCaseOpening());
        EXPECT_FALSE(ScreensWorld::Shown(w.win->unlockByAdsButton.get()));
        w.Run(6.0);
        EXPECT_EQ(w.user.moneyAmount, ScreensWorld::kStartMoney + WinGameUI::kPrizeMoney + 150);
        EXPECT_EQ(w.credits, 2) << "the case once, the level money once";
        // A rewarded ad uses up the progress too, even though the second case had reached just 30.
        EXPECT_EQ(w.game->PercentPrize, 0);
        // A late end (a stray delayed call, a second tap) changes nothing more.
        w.win->TriggerEndWinPanel();
        EXPECT_EQ(w.credits, 2);
        EXPECT_EQ(Count(w, "screen", "BONUS"), 1);
    }
}

TEST(WinGameUITest, NoThanksDuringTheOpeningPaysTheLevelOnlyAndKeepsTheProgressForTheNextWin) {
    ScreensWorld w;
    Win(w, 90);
    w.Run(1.2);  // the bar is full; the money has not popped in yet
    // Leaving now gives up the case's money but not the progress, which stays at 120 because an
    // opening that is cut off does not reset it.
    ASSERT_TRUE(ScreensWorld::Tap(w.win->noThanksButton.get()));
    EXPECT_EQ(w.user.moneyAmount, ScreensWorld::kStartMoney + 150);
    EXPECT_EQ(w.game->PercentPrize, 120);
    w.Run(5.0);
    EXPECT_EQ(w.user.moneyAmount, ScreensWorld::kStartMoney + 150) << "the killed opening pays nothing later";
    EXPECT_EQ(Count(w, "screen", "BONUS"), 1) << "and its delayed end does not run again";
    EXPECT_TRUE(w.Shown(w.screens->bonusPanel));
}

TEST(WinGameUITest, AWinLeavesThePrizeProgressWithinItsRangeWhateverTheSaveHeld) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // The win adds 30 and the result is held between 0 and the maximum. A start of -10 becomes 20,
    // not 30, so the lower bound applies after the addition. The largest int32 must not wrap
    // around when 30 is added, or it would end at 0 instead of the maximum.
    const Case cases[] = {{0, 30},
                          {90, SaveLimits::kMaxPercentPrize},
                          {SaveLimits::kMaxPercentPrize, SaveLimits::kMaxPercentPrize},
                          {150, SaveLimits::kMaxPercentPrize},
                          {std::numeric_limits<std::int32_t>::max(), SaveLimits::kMaxPercentPrize},
                          {-10, 20},
                          {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.before);
        ScreensWorld w;
        Win(w, c.before);
        EXPECT_EQ(w.game->PercentPrize, c.after);
        w.Run(5.0);
        // Five seconds are enough for a case at 100 or more to open and use up the progress;
        // anything below stays as the win left it.
        EXPECT_EQ(w.game->PercentPrize, c.after >= 100 ? 0 : c.after) << "a full case opens";
    }
}

TEST(WinGameUITest, SwitchedOffTheUnlockButtonStopsPulsing) {
    ScreensWorld w;
    Win(w, 0);
    w.Run(0.6);
    engine::Transform& button = w.win->unlockByAdsButton->transform();
    EXPECT_GT(button.localScale().x, 1.01f) << "pulsing while the screen is up";
    ASSERT_TRUE(ScreensWorld::Tap(w.win->noThanksButton.get()));
    // Taken after the tap, which runs no frame itself. The button may stop at any size within its
    // pulse, so what counts is that the size no longer changes.
    const float scale = button.localScale().x;
    w.Run(0.5);
    EXPECT_FLOAT_EQ(button.localScale().x, scale);
}
