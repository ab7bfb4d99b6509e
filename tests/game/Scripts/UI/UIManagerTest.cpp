/*
 * Checks what must hold while the screen manager moves between play and the win, bonus and lose
 * screens: the native ad view, the stopped track, the notices, and presses that come too late.
 * Events sent through the hub bring up a screen, simulated time lets its animations run, and
 * button presses leave it again. Each test or case builds its own ScreensWorld, so no state passes
 * from one to the next.
 */
#include "Scripts/UI/UIManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreensWorld.hpp"
#include "engine/anim/Animator.hpp"

namespace {

using testing_support::ScreensWorld;

}  // namespace

TEST(UIManagerTest, AReplayFromTheLoseScreenBringsTheNativeViewBack) {
    ScreensWorld w;
    w.Play();
    EXPECT_TRUE(w.game->nativeAds->activeSelf());
    w.maps->SetObjectMoveable(true);
    w.hub->LoseEvent();
    EXPECT_FALSE(w.game->nativeAds->activeSelf());
    // The button must be shown, live and interactable for the tap to go through, so the lose
    // screen first gets time to bring it up.
    w.Run(3.0);
    ASSERT_TRUE(ScreensWorld::Tap(w.lose->noThanksButton.get()));
    EXPECT_EQ(w.screens->CurrentScreen, SCREEN_CODE::GAME);
    EXPECT_TRUE(w.game->nativeAds->activeSelf());
}

TEST(UIManagerTest, APauseAndResumeOnAnyScreenLeaveTheStoppedTrackStill) {
    struct Case {
        const char* name;
        std::function<void(ScreensWorld&)> reach;
        SCREEN_CODE screen;
    };
    const Case cases[] = {
        {"win", [](ScreensWorld& w) { w.hub->WinEvent(); }, SCREEN_CODE::WIN},
        {"bonus",
         [](ScreensWorld& w) {
             // The bonus screen is reached by leaving the win screen. The tap's result is dropped
             // here, as the check of CurrentScreen below stops the test if it failed.
             w.hub->WinEvent();
             ScreensWorld::Tap(w.win->noThanksButton.get());
         },
         SCREEN_CODE::BONUS},
        {"lose", [](ScreensWorld& w) { w.hub->LoseEvent(); }, SCREEN_CODE::LOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.Play();
        // The track has to be running beforehand, or the final check would pass without the screen
        // having stopped anything.
        ASSERT_TRUE(w.maps->canMove);
        c.reach(w);
        ASSERT_EQ(w.screens->CurrentScreen, c.screen);
        w.hub->PauseGameEvent();
        w.Run(0.2);
        w.hub->ResumeGameEvent();
        w.Run(0.2);
        EXPECT_FALSE(w.maps->canMove);
    }
}

TEST(UIManagerTest, TheNoticesPlayTheirClipAndWriteTheirRecord) {
    ScreensWorld w;
    w.screens->ShowAdsFail();
    w.screens->ShowNotEnoughMoney();
    EXPECT_EQ(w.trace.of("notice"),
              (std::vector<std::string>{R"({"kind":"notice","name":"noAds"})",
                                        R"({"kind":"notice","name":"notEnoughMoney"})"}));
    // After 0.4 seconds the notice is near its full size; after 1.9 seconds in all it has shrunk
    // to almost nothing.
    w.Run(0.4);
    EXPECT_GT(w.screens->animNoAds->transform().localScale().x, 0.9f) << "popped in";
    w.Run(1.5);
    EXPECT_LT(w.screens->animNoAds->transform().localScale().x, 0.01f) << "and gone again";
}

TEST(UIManagerTest, AButtonPressedAfterItsPanelsComponentIsGoneDoesNothing) {
    struct Case {
        const char* name;
        engine::Component& (*panel)(ScreensWorld&);
        engine::Button* (*button)(ScreensWorld&);
    };
    const Case cases[] = {
        {"win unlock", [](ScreensWorld& w) -> engine::Component& { return *w.win; },
         [](ScreensWorld& w) { return w.win->unlockByAdsButton.get(); }},
        {"win no thanks", [](ScreensWorld& w) -> engine::Component& { return *w.win; },
         [](ScreensWorld& w) { return w.win->noThanksButton.get(); }},
        {"bonus claim", [](ScreensWorld& w) -> engine::Component& { return *w.bonus; },
         [](ScreensWorld& w) { return w.bonus->claimButton.get(); }},
        {"bonus no thanks", [](ScreensWorld& w) -> engine::Component& { return *w.bonus; },
         [](ScreensWorld& w) { return w.bonus->noThankButton.get(); }},
        {"lose continue", [](ScreensWorld& w) -> engine::Component& { return *w.lose; },
         [](ScreensWorld& w) { return w.lose->continueButton.get(); }},
        {"lose skip", [](ScreensWorld& w) -> engine::Component& { return *w.lose; },
         [](ScreensWorld& w) { return w.lose->skipButton.get(); }},
        {"lose no thanks", [](ScreensWorld& w) -> engine::Component& { return *w.lose; },
         [](ScreensWorld& w) { return w.lose->noThanksButton.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        // Fetched while the panel's component still exists, since the accessor goes through it.
        // The component alone is destroyed; the button stays and can still be pressed.
        engine::Button* button = c.button(w);
        ASSERT_NE(button, nullptr);
        w.eng.destroy(c.panel(w));
        w.backend.runFrame();
        const std::size_t records = w.trace.records().size();
        const std::int32_t money = w.user.moneyAmount;
        const SCREEN_CODE screen = w.screens->CurrentScreen;
        // Pressed directly, as Tap would refuse a button on a panel that is not shown.
        button->press();
        EXPECT_EQ(w.trace.records().size(), records);
        // The extra second would bring out a delayed payment or screen change that the press had
        // started.
        w.Run(1.0);
        EXPECT_EQ(w.user.moneyAmount, money);
        EXPECT_EQ(w.credits, 0);
        EXPECT_EQ(w.nextLevels, 0);
        EXPECT_EQ(w.screens->CurrentScreen, screen);
    }
}
