#include "Scripts/Map/EndPointObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Scripts/Map/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

class EndPointObjectTest : public LevelWorld {};

// Each section counts once as its marker reaches the character, and is hidden; each pass is
// announced, then the wall one past the passes is woken. Coins and walls touching the detector
// count for nothing.
TEST_F(EndPointObjectTest, CountsAndHidesEverySectionItPasses) {
    track = Walls({0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    track.coins = {{0.0f, 0.8f, 5.0f}, {0.0f, 0.8f, 25.0f}};
    Start();
    Play();
    ASSERT_TRUE(RunToPasses(5));
    RunSeconds(0.5);
    EXPECT_EQ(endPoint->_numberOfObsPass, 5);
    for (int s = 1; s <= 5; ++s)
        EXPECT_FALSE(Section(s).activeSelf()) << "section " << s;

    std::vector<std::string> passes;
    for (const auto& r : trace.records())
        if (r["kind"] == "event" &&
            (r["name"] == "onObstacleEvent" || r["name"] == "onActiveGlassWallComponent"))
            passes.push_back(r.contains("arg") ? std::to_string(r["arg"].get<int>()) : "pass");
    const std::vector<std::string> expected = {"pass", "2",    "pass", "3",    "pass",
                                               "4",    "pass", "5",    "pass", "6"};
    EXPECT_EQ(passes, expected);
    EXPECT_EQ(manager->GetNumberObsPass(), 5);

    hub->EnterLevelEvent();
    EXPECT_EQ(endPoint->_numberOfObsPass, 0);
}

// A continue keeps the count: the next section passed is the one after the last counted.
TEST_F(EndPointObjectTest, AContinueGoesOnCountingFromTheLastPass) {
    track = Walls({0.5f, 0.5f, 0.5f, 0.9f, 0.5f});
    Start();
    Play();
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") == 1; }));
    ASSERT_EQ(endPoint->_numberOfObsPass, 3);
    hub->ContinueEvent();
    EXPECT_EQ(Track().transform().position(), glm::vec3(0.0f, 0.0f, 31.0f));
    EXPECT_NEAR(Section(4).transform().position().z, -9.0f, 1e-4f) << "the wall she hit, 9 ahead";
    EXPECT_FALSE(manager->canMove);
    Play();
    ASSERT_TRUE(RunToPasses(5));
    EXPECT_EQ(Raised("onObstacleEvent"), 5);
    EXPECT_EQ(Raised("onWinEvent"), 1);
}

}  // namespace
