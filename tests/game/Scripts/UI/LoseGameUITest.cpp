/*
 * Drives the lose screen inside a ScreensWorld: each test enters a level, raises the loss through
 * the hub and then answers as the player or the ad would. The countdown decides when the replay
 * button appears, and the number of continues used in the level decides whether continue or skip
 * is offered. Results are read from the current screen, the level number and the count of
 * next-level events.
 */
#include "Scripts/UI/LoseGameUI.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ScreensWorld.hpp"
#include "engine/ui/Image.hpp"

namespace {

using testing_support::ScreensWorld;

// Sets the track moving before the loss, so a second or third loss in one test starts from play
// like the first.
void Lose(ScreensWorld& w) {
    w.maps->SetObjectMoveable(true);
    w.hub->LoseEvent();
}

}  // namespace

TEST(LoseGameUITest, TheReplayShowsOnceTheTimerDrainsTo60PercentAndTheTimerNeverActs) {
    ScreensWorld w;
    w.Play();
    Lose(w);
    ASSERT_TRUE(w.Shown(w.screens->loseGamePanel));
    // At 1.5 seconds the fill is still above the replay threshold; at 2.5 seconds in total it has
    // passed it and the button is there.
    w.Run(1.5);
    EXPECT_FALSE(ScreensWorld::Shown(w.lose->noThanksButton.get()));
    EXPECT_GT(w.lose->circleFill->fillAmount(), LoseGameUI::kRetryAtFill);
    w.Run(1.0);
    EXPECT_TRUE(ScreensWorld::Shown(w.lose->noThanksButton.get()));
    EXPECT_FALSE(w.trace.of("bar").empty());
    w.Run(10.0);
    EXPECT_EQ(w.screens->CurrentScreen, SCREEN_CODE::LOSE) << "a full drain and refill change nothing";
    EXPECT_EQ(w.nextLevels, 0);
}

TEST(LoseGameUITest, TwoContinuesALevelThenSkipUntilTheNextLevelEntry) {
    ScreensWorld w;
    w.Play();
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        Lose(w);
        // Losses 1 and 2 offer the continue, loss 3 offers the skip in its place.
        EXPECT_EQ(ScreensWorld::Shown(w.lose->continueButton.get()), loss <= 2);
        EXPECT_EQ(ScreensWorld::Shown(w.lose->skipButton.get()), loss > 2);
        if (loss <= 2) {
            // The refused answer comes first: it must leave both the count and the lose screen as
            // they were, so the granted one can still follow.
            w.lose->OnContinueRewarded(false);
            EXPECT_EQ(w.lose->_numberHaveContinue, loss - 1) << "a refused ad uses no continue";
            EXPECT_EQ(w.screens->CurrentScreen, SCREEN_CODE::LOSE);
            w.lose->OnContinueRewarded(true);
            EXPECT_EQ(w.screens->CurrentScreen, SCREEN_CODE::GAME);
            EXPECT_FALSE(w.Shown(w.screens->loseGamePanel));
        }
    }
    // The replay button is hidden until the timer has drained far enough, and Tap refuses a hidden
    // button.
    w.Run(3.0);
    ASSERT_TRUE(ScreensWorld::Tap(w.lose->noThanksButton.get()));
    // The panel is off now; its buttons are set for the next opening.
    EXPECT_TRUE(w.lose->continueButton->object().activeSelf()) << "a replay starts the count again";
    EXPECT_FALSE(w.lose->skipButton->object().activeSelf());
    EXPECT_EQ(w.lose->_numberHaveContinue, 0);
    EXPECT_EQ(w.nextLevels, 0);
}

TEST(LoseGameUITest, AnEarnedSkipMovesToTheNextLevelAndAReplayDoesNot) {
    struct Case {
        const char* name;
        bool skip;
    };
    for (const Case c : {Case{"skip", true}, Case{"replay", false}}) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.Play();
        Lose(w);
        w.Run(3.0);
        if (c.skip)
            w.lose->OnSkipRewarded(true);
        else
            ASSERT_TRUE(ScreensWorld::Tap(w.lose->noThanksButton.get()));
        // Both ways return to the game screen; only the skip raises the next-level event and moves
        // the level from 1 to 2.
        EXPECT_EQ(w.nextLevels, c.skip ? 1 : 0);
        EXPECT_EQ(w.game->LevelCurrent, c.skip ? 2 : 1);
        EXPECT_EQ(w.screens->CurrentScreen, SCREEN_CODE::GAME);
        EXPECT_FALSE(w.Shown(w.screens->loseGamePanel));
    }
}
