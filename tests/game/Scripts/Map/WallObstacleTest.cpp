#include "Scripts/Map/WallObstacle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/Scripts/Map/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

class WallObstacleTest : public LevelWorld {
  protected:
    // The frame's top bar: long along x, thin in y and z.
    engine::SceneObject& TopBar(int wall) const { return *Section(wall).child(0).findChild("Frame/Top"); }
    // Whether every part of the frame's group (Dashes, Tick, Cross) is drawn (+1), none is (0), or
    // some are (-1).
    int Shown(int wall, const std::string& group) const {
        engine::SceneObject* parts = Section(wall).child(0).findChild("Frame/" + group);
        if (!parts) return -1;
        int on = 0, all = 0;
        for (const auto* r : parts->getComponentsInChildren<engine::MeshRenderer>(true)) {
            ++all;
            on += r->visible() ? 1 : 0;
        }
        return all > 0 && on == all ? 1 : on == 0 ? 0 : -1;
    }
    // The look by its shapes alone, as one who cannot tell red from green sees it.
    WallObstacle::Look LookByShape(int wall) const {
        const bool solid = TopBar(wall).getComponent<engine::MeshRenderer>()->visible();
        const int dashes = Shown(wall, "Dashes"), tick = Shown(wall, "Tick"), cross = Shown(wall, "Cross");
        if (solid && dashes == 0 && tick == 1 && cross == 0) return WallObstacle::Look::Fit;
        if (!solid && dashes == 1 && tick == 0 && cross == 1) return WallObstacle::Look::Wrong;
        EXPECT_TRUE(solid && dashes == 0 && tick == 0 && cross == 0) << "a mixed look on wall " << wall;
        return WallObstacle::Look::Neutral;
    }
    void Replay() {
        hub->ResetEvent();
        hub->EnterLevelEvent();
    }
};

// Each case replays the one-wall level: the wall's look while the character approaches, then
// whether touching it loses. At a distance of exactly 0.05 the wall shows red and lets her through,
// on either side of the target, float error or not.
TEST_F(WallObstacleTest, TheFitLookAndTheHitFollowTheDistanceToTheTarget) {
    struct Case {
        float value, drag;
        bool fits, hits;
    };
    const Case cases[] = {
        {0.6f, 0.57f, true, false},  {0.6f, 0.64f, true, false},  {0.6f, 0.65f, false, false},
        {0.6f, 0.55f, false, false}, {0.6f, 0.66f, false, true},  {0.6f, 0.54f, false, true},
        {0.95f, 1.0f, false, false}, {0.95f, 0.9f, false, false}, {0.95f, 0.96f, true, false},
        {0.05f, 0.0f, false, false}, {0.05f, 0.1f, false, false}, {0.05f, 0.101f, false, true},
        {0.3f, 0.2f, false, true},   {0.0f, 0.049f, true, false}, {1.0f, 0.949f, false, true},
    };
    track = Walls({0.5f});
    Start();
    const float thin = TrackBuilder(library).Look().frameThickness;
    const float wide = TrackBuilder(library).Look().panelWidth + 2.0f * thin;
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + ", drag " + std::to_string(c.drag));
        const int losses = Raised("onLoseEvent");
        Wall(1).value = c.value;
        user.valueInput = c.drag;
        Replay();
        Play();
        RunSeconds(0.1);

        EXPECT_EQ(Wall(1).ShowsFit(), c.fits);
        const engine::Material& frame = *Wall(1)._matOutLine;
        const glm::vec4 color = c.fits ? WallObstacle::kFitColor : WallObstacle::kWrongColor;
        EXPECT_EQ(frame.color(), color);
        EXPECT_EQ(frame.getColor(engine::Material::kEmissionColor), color);
        // The shape says it too: a thick solid frame and a tick, or a dashed frame and a cross.
        EXPECT_EQ(LookByShape(1), c.fits ? WallObstacle::Look::Fit : WallObstacle::Look::Wrong);
        const glm::vec3 bar = TopBar(1).transform().localScale();
        EXPECT_FLOAT_EQ(bar.x, wide);
        EXPECT_FLOAT_EQ(bar.y, c.fits ? thin * WallObstacle::kFitThickness : thin);
        EXPECT_FLOAT_EQ(bar.z, bar.y);

        ASSERT_TRUE(
            RunUntil([&] { return endPoint->_numberOfObsPass == 1 || Raised("onLoseEvent") > losses; }));
        EXPECT_EQ(Raised("onLoseEvent") - losses, c.hits ? 1 : 0);
    }
    EXPECT_EQ(Raised("onHitObstacleEvent"), Raised("onLoseEvent"));
}

// Two of the character's colliders enter the wall in the same step: one hit. After a continue the
// wall she hit lets her through, and the wall in front of her is armed again.
TEST_F(WallObstacleTest, OneHitPerWallUntilTheTrackIsSwitchedOnAgain) {
    track = Walls({0.2f, 0.5f});
    Start();
    engine::SceneObject& arm = character->createChild("Arm");
    arm.setLayer(3);
    arm.addComponent<engine::BoxCollider>(glm::vec3(0.4f, 1.2f, 0.0f), glm::vec3(0.2f, 0.6f, 0.2f));
    Play();
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") > 0; }));
    RunSeconds(0.2);
    EXPECT_EQ(Raised("onLoseEvent"), 1);
    EXPECT_EQ(Raised("onHitObstacleEvent"), 1);
    EXPECT_TRUE(log.contains("Lose"));
    EXPECT_TRUE(Wall(1)._isCollider);

    hub->ContinueEvent();
    EXPECT_TRUE(Wall(1).enabled());
    EXPECT_EQ(Track().transform().position().z, 1.0f);
    Play();
    ASSERT_TRUE(RunToPasses(1));
    EXPECT_EQ(Raised("onLoseEvent"), 1) << "she is let through the wall she hit";

    // A replay starts with every wall able to hit.
    hub->ResetEvent();
    hub->EnterLevelEvent();
    EXPECT_FALSE(Wall(1)._isCollider);
    Play();
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") == 2; }));
}

// A dormant wall still judges hits; its hit flag, which no enable step clears while it sleeps, is
// cleared when its track is switched on again.
TEST_F(WallObstacleTest, ADormantWallHitsAndAReplayClearsItsHitFlag) {
    track = Walls({0.5f, 0.9f});
    Start();
    RunSeconds(0.3);
    ASSERT_FALSE(Wall(2).enabled());
    Track().transform().setPosition({0.0f, 0.0f, 20.0f});  // wall 2 at the character
    RunSeconds(0.1);
    ASSERT_EQ(Raised("onLoseEvent"), 1);
    EXPECT_FALSE(Wall(2).enabled());

    hub->ResetEvent();
    hub->EnterLevelEvent();
    RunSeconds(0.3);
    ASSERT_FALSE(Wall(2).enabled());
    EXPECT_FALSE(Wall(2)._isCollider);
    Play();
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") == 2; }));
    EXPECT_EQ(endPoint->_numberOfObsPass, 1);
}

// Only the wall the character meets next is armed: the first at the start of play, then the one
// numbered after the passes. The walls not armed show a neutral frame without a sign: red means
// only "the wall ahead does not fit you now".
TEST_F(WallObstacleTest, PlayArmsTheFirstWallAndEachPassArmsTheNext) {
    track = Walls({0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    Start();
    RunSeconds(0.3);
    for (int w = 1; w <= 5; ++w) {
        ASSERT_FALSE(Wall(w).enabled());
        EXPECT_EQ(LookByShape(w), WallObstacle::Look::Neutral) << "wall " << w;
        EXPECT_EQ(Wall(w)._matOutLine->color(), WallObstacle::kNeutralColor) << "wall " << w;
    }
    user.valueInput = 0.2f;
    Play();
    RunSeconds(0.05);
    EXPECT_EQ(LookByShape(1), WallObstacle::Look::Wrong);
    EXPECT_EQ(Wall(1)._matOutLine->color(), WallObstacle::kWrongColor);
    user.valueInput = 0.5f;
    RunSeconds(0.05);
    EXPECT_TRUE(Wall(1).enabled());
    EXPECT_TRUE(Wall(1).ShowsFit());
    EXPECT_FALSE(Wall(2).enabled());

    ASSERT_TRUE(RunToPasses(3));
    RunSeconds(0.05);
    EXPECT_TRUE(Wall(4).enabled());
    EXPECT_TRUE(Wall(4).ShowsFit());
    EXPECT_EQ(Wall(4)._matOutLine->color(), WallObstacle::kFitColor);
    EXPECT_FALSE(Wall(5).enabled());
    EXPECT_EQ(LookByShape(4), WallObstacle::Look::Fit);
    for (int w : {1, 2, 3, 5}) {
        EXPECT_FALSE(Wall(w).ShowsFit()) << "wall " << w;
        EXPECT_EQ(Wall(w)._matOutLine->color(), WallObstacle::kNeutralColor) << "wall " << w;
    }
    EXPECT_EQ(LookByShape(5), WallObstacle::Look::Neutral);
    EXPECT_FALSE(Section(3).activeSelf());
}

// Play tapped before the dormancy delay has run out keeps the first wall armed.
TEST_F(WallObstacleTest, AQuickStartKeepsTheFirstWallArmed) {
    Start();
    Play();
    RunSeconds(0.3);
    EXPECT_TRUE(Wall(1).enabled());
    EXPECT_FALSE(Wall(2).enabled());
}

TEST_F(WallObstacleTest, EveryChangeOfArmingOrLookIsRecorded) {
    track = Walls({0.5f, 0.8f});
    Start();
    RunSeconds(0.3);
    Play();
    RunSeconds(0.1);
    user.valueInput = 0.8f;  // wall 1 no longer fits; she has to move back
    RunSeconds(0.1);
    user.valueInput = 0.5f;
    ASSERT_TRUE(RunToPasses(1));
    const std::vector<std::string> walls = Records("wall");
    std::vector<std::string> wall1;
    for (const std::string& r : walls)
        if (r.find("\"id\":1,") != std::string::npos) wall1.push_back(r);
    const std::vector<std::string> expected = {
        R"({"kind":"wall","id":1,"armed":true,"fit":true})",    // live while the track is first shown
        R"({"kind":"wall","id":1,"armed":false,"fit":false})",  // dormant 0.2 s later
        R"({"kind":"wall","id":1,"armed":true,"fit":false})",   // play arms it
        R"({"kind":"wall","id":1,"armed":true,"fit":true})",
        R"({"kind":"wall","id":1,"armed":true,"fit":false})",
        R"({"kind":"wall","id":1,"armed":true,"fit":true})",
        R"({"kind":"wall","id":1,"armed":true,"fit":false})",  // passed: its section hides
    };
    EXPECT_EQ(wall1, expected);
    EXPECT_EQ(walls.back(), R"({"kind":"wall","id":2,"armed":true,"fit":false})") << "woken by the pass";
}

TEST_F(WallObstacleTest, AContactBeforeTheFirstFrameIsIgnored) {
    track = Walls({0.9f});
    Start();
    engine::SceneObject& late = Section(1).createChild("Late");
    late.setTag("Obs_Glass");
    auto& wall = late.addComponent<WallObstacle>();
    wall.value = 0.9f;
    engine::SceneObject& other = eng.createObject("Other");
    other.setLayer(3);
    auto& collider = other.addComponent<engine::BoxCollider>();
    wall.onContactBegin(collider);
    EXPECT_EQ(Raised("onLoseEvent"), 0);
}

}  // namespace
