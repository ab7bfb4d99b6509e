/*
 * Takes a booted game offline and back online through the headless backend and watches the
 * no-connection dialog. The dialog opens when focus returns without a connection, and closes by
 * itself once the backend reports one. While it is open the track and the input are held. The
 * first test covers a game in play, the second a game that something else had already stopped.
 */
#include "Scripts/UI/NoInternetUI.hpp"

#include <gtest/gtest.h>

#include "ScreenWorld.hpp"
#include "Scripts/UI/UIManager.hpp"

namespace {

class NoInternetUITest : public ::testing::Test {
  protected:
    // The game manager shows the dialog when the app comes back without a connection.
    void GoOffline() {
        // The connection is lost before the focus changes, so it is already gone when focus
        // returns. The frame between the two focus calls lets the game see the app leave before it
        // comes back.
        game.backend.setReachability(engine::Reachability::NotReachable);
        game.backend.setFocus(false);
        game.backend.runFrame();
        game.backend.setFocus(true);
        game.backend.runFrame();
    }
    void ComeBack() {
        game.backend.setReachability(engine::Reachability::ViaCarrier);
        game.backend.runFrames(2);
    }

    testing_support::ScreenWorld game;
};

}  // namespace

TEST_F(NoInternetUITest, OfflineTheDialogPausesPlayAndTheReturningConnectionClosesItAndResumes) {
    ASSERT_TRUE(GameManager::instance->internetCheck->getComponent<NoInternetUI>());
    game.Play();
    // Without this the later checks for a stopped track could pass on a game that had not started.
    ASSERT_TRUE(game.Moving());
    GoOffline();
    EXPECT_TRUE(game.Shown("internetCheck"));
    EXPECT_FALSE(game.Moving());
    EXPECT_FALSE(game.InputOn());
    game.Run(1.0);
    EXPECT_TRUE(game.Shown("internetCheck")) << "it stays while offline";
    ComeBack();
    EXPECT_FALSE(game.Shown("internetCheck"));
    EXPECT_TRUE(game.Moving());
    EXPECT_TRUE(game.InputOn());
}

// Each pause holds its own: the dialog's release neither starts a stopped track nor lifts the
// settings overlay's pause. A fresh game per case, one after the other.
TEST(NoInternetUIPauseTest, TheDialogsReleaseRestoresOnlyWhatMovedBeforeIt) {
    struct Case {
        const char* name;
        // Stops the game in its own way before the dialog opens; the lambdas capture nothing, so
        // they convert to a plain function pointer.
        void (*before)(testing_support::ScreenWorld&);
    };
    const Case cases[] = {
        {"lose screen", [](testing_support::ScreenWorld& g) { g.Hub().LoseEvent(); }},
        {"win screen", [](testing_support::ScreenWorld& g) { g.Hub().WinEvent(); }},
        {"settings open",
         [](testing_support::ScreenWorld& /*g*/) { UIManager::instance->ShowSettingPanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScreenWorld g;
        g.Play();
        c.before(g);
        g.backend.runFrame();
        ASSERT_FALSE(g.Moving());
        // Cleared after the first stop, so a track record found later can only come from the
        // dialog opening or closing.
        g.trace.clear();
        g.backend.setReachability(engine::Reachability::NotReachable);
        g.backend.setFocus(false);
        g.backend.runFrame();
        g.backend.setFocus(true);
        g.backend.runFrame();
        ASSERT_TRUE(g.Shown("internetCheck"));
        g.backend.setReachability(engine::Reachability::ViaCarrier);
        g.Run(0.5);
        EXPECT_FALSE(g.Shown("internetCheck"));
        EXPECT_FALSE(g.Moving());
        EXPECT_TRUE(g.trace.of("track").empty());
        // Only the settings case has this overlay open. Closing it releases the remaining pause
        // and the track moves again, while the lose and win screens leave the track stopped.
        if (g.Shown("settingPanel")) {
            ASSERT_EQ(g.Tap("settingPanel/closeButton"), "");
            EXPECT_TRUE(g.Moving()) << "the overlay's pause was the last one";
        }
    }
}
