/*
 * Drives a built track through the stubbed level scene and checks how it moves, hands the outline
 * from section to section, wins, and is restored by a replay or a continue. A case that needs its
 * own walls fills `track` before Start(), which builds the pooled tracks from it. Play() then lets
 * the track move.
 */
#include "Scripts/Map/LevelBehavior.hpp"

#include <gtest/gtest.h>

#include "Scripts/Map/WallObstacle.hpp"
#include "engine/core/Log.hpp"
#include "game/Scripts/Map/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

class LevelBehaviorTest : public LevelWorld {};

TEST_F(LevelBehaviorTest, TheTrackMovesTowardsTheCharacterAtItsSpeedOnlyWhilePlayLetsIt) {
    track = Walls({0.5f, 0.5f}, 3.0f);
    Start();
    // 3 differs from the default of 5 in Walls(), so the speed must come from the track data.
    EXPECT_FLOAT_EQ(Level()._speed, 3.0f);
    RunSeconds(1.0);
    EXPECT_EQ(Track().transform().position(), glm::vec3(0.0f)) << "still before play";

    Play();
    RunSeconds(1.0);
    EXPECT_NEAR(Track().transform().position().z, 3.0f, 1e-3f);
    // Two seconds have run but the level's clock reads 1: the second before play is not counted.
    EXPECT_NEAR(Level()._timeSinceLevelLoad, 1.0f, 1e-3f);
    manager->SetObjectMoveable(false);
    RunSeconds(0.5);
    EXPECT_NEAR(Track().transform().position().z, 3.0f, 1e-3f);
}

TEST_F(LevelBehaviorTest, EachPassMovesTheOutlineOnAndTheLastOneWinsOnce) {
    track = Walls({0.5f, 0.5f, 0.5f});
    Start();
    engine::SceneObject& outline = *manager->_characterOutLine;
    EXPECT_EQ(outline.parent(), &Section(1));
    EXPECT_EQ(outline.transform().localPosition(), glm::vec3(0.0f, 0.0f, 0.5f));
    Play();

    ASSERT_TRUE(RunToPasses(1));
    EXPECT_EQ(outline.parent(), &Section(2));
    // The passed section has left the list: of 3, 2 remain.
    EXPECT_EQ(Level()._listChildsTrans.size(), 2u);
    ASSERT_TRUE(RunToPasses(2));
    EXPECT_EQ(outline.parent(), &Section(3));
    EXPECT_EQ(Raised("onWinEvent"), 0);

    ASSERT_TRUE(RunToPasses(3));
    EXPECT_EQ(Raised("onWinEvent"), 1);
    EXPECT_TRUE(log.contains("Win"));
    EXPECT_FALSE(manager->canMove);
    // Compared exactly below, since any further step after the win would change it.
    const float stoppedAt = Track().transform().position().z;
    RunSeconds(1.0);
    EXPECT_EQ(Track().transform().position().z, stoppedAt);
    EXPECT_EQ(Raised("onWinEvent"), 1);
    EXPECT_EQ(manager->GetNumberObsPass(), 3);
}

TEST_F(LevelBehaviorTest, AReplaySwitchesTheTrackOffAndOnWhichPutsItBackToItsStart) {
    track = Walls({0.5f, 0.5f, 0.5f});
    track.coins = {{0.0f, 0.8f, 5.0f}, {0.0f, 0.8f, 15.0f}, {0.0f, 0.8f, 25.0f}};
    Start();
    ASSERT_EQ(Level().listMoneyObj.size(), 3u);
    Play();
    ASSERT_TRUE(RunToPasses(2));
    for (const auto& coin : Level().listMoneyObj)
        coin->setActive(false);   // all picked up
    ASSERT_TRUE(RunToPasses(3));  // won

    // No frame runs between the reset and the checks, so the whole restoration must happen inside
    // the event call.
    hub->ResetEvent();
    EXPECT_FALSE(manager->canMove);
    EXPECT_EQ(Track().transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(Level()._listChildsTrans.size(), 3u);
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(Section(s).activeSelf()) << "section " << s;
    for (const auto& coin : Level().listMoneyObj)
        EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(manager->_characterOutLine->parent(), &Section(1));
    EXPECT_EQ(Level()._timeSinceLevelLoad, 0.0f);
}

TEST_F(LevelBehaviorTest, MoneyPickedUpBeforeAContinueIsBackAfterIt) {
    track = Walls({0.5f, 0.9f});
    track.coins = {{0.0f, 0.8f, 5.0f}};
    Start();
    Play();
    engine::SceneObject& coin = *Level().listMoneyObj.at(0);
    coin.setActive(false);
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") == 1; }));  // 0.5 does not fit 0.9
    // One wall was passed, so the track goes back to 10 x 1 + 1 = 11; the coin at 5 returns
    // although it lies before that point.
    hub->ContinueEvent();
    EXPECT_TRUE(coin.activeSelf());
}

// The walls go dormant 0.2 s after the track is shown, whatever their state, and only the track on
// show does so.
TEST_F(LevelBehaviorTest, WallsGoDormantAFifthOfASecondAfterTheTrackIsShown) {
    Start();
    for (int w = 1; w <= 4; ++w)
        EXPECT_TRUE(Wall(w).enabled()) << "wall " << w;
    // The checks fall at about 0.15 s and 0.25 s, either side of the limit. Play() is never
    // called, so the delay does not depend on movement.
    RunSeconds(0.15);
    EXPECT_TRUE(Wall(1).enabled());
    RunSeconds(0.1);
    for (int w = 1; w <= 4; ++w)
        EXPECT_FALSE(Wall(w).enabled()) << "wall " << w;

    // A hidden track keeps its walls as they are.
    engine::SceneObject* hidden =
        PoolManager::instance->poolDictionary.find(MapManager::levelKey)->second.items.at(5).GetSceneObject();
    // Guards the next check, which would prove nothing on the track on show.
    ASSERT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(hidden->child(0).child(0).getComponent<WallObstacle>()->enabled());
}

}  // namespace
