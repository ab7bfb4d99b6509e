/*
 * Checks the lesson wall, which raises a hint and holds the track when the drag value would
 * collide close to the character. Most cases build a one-wall track, steer through
 * `user.valueInput`, and read the outcome from the traced hint events and `manager->canMove`. The
 * range check is also tried on a bare component with no scene.
 */
#include "Scripts/Map/Tutorial_Obstacle.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/Scripts/Map/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

class Tutorial_ObstacleTest : public LevelWorld {
  protected:
    // One lesson wall of value 0.5 at 10, guarded by these ranges.
    void StartLesson(std::vector<std::vector<float>> ranges) {
        // The section is turned into a lesson before Start(), because the tracks are built from
        // this data during start-up.
        track = Walls({0.5f});
        track.sections[0].kind = "tutorial";
        track.sections[0].listOfArea = std::move(ranges);
        track.sections[0].obstacleNumber = 1;
        Start();
    }
    Tutorial_Obstacle& Lesson() const { return *Section(1).child(0).getComponent<Tutorial_Obstacle>(); }
    float Distance() const {
        return glm::distance(character->transform().position(), Lesson().transform().position());
    }
    // The drag values carried by the hint events, oldest first, so one comparison checks both how
    // many hints came and what raised them.
    std::vector<float> Hints() const {
        std::vector<float> out;
        for (const auto& r : trace.records())
            if (r["kind"] == "event" && r["name"] == "onShowTutorialAvoid")
                out.push_back(r["arg"].get<float>());
        return out;
    }
};

TEST_F(Tutorial_ObstacleTest, TheLessonWallCarriesItsRangesAndNumber) {
    StartLesson({{0.0f, 0.45f}, {0.55f, 1.0f}});
    ASSERT_EQ(Lesson().listOfArea.size(), 2u);
    EXPECT_EQ(Lesson().listOfArea[1], glm::vec2(0.55f, 1.0f));
    EXPECT_EQ(Lesson().obstacleNumber, 1);
    EXPECT_NE(Section(1).child(0).getComponent<WallObstacle>(), nullptr);
}

// The range ends belong to the ranges, float error included, as a wall's boundary is no fit.
TEST_F(Tutorial_ObstacleTest, AValueCollidesInsideAnyRangeEndsIncluded) {
    Tutorial_Obstacle lesson;
    lesson.listOfArea = {{0.0f, 0.45f}, {0.55f, 1.0f}};
    // The method returns true when the value is clear, not when it collides. One float step
    // outside a range still collides, while 0.4501 is already clear of 0.45, so the tolerance lies
    // between the two.
    const struct {
        float value;
        bool clear;
    } cases[] = {
        {0.0f, false},   {0.2f, false}, {0.45f, false},  {std::nextafter(0.45f, 1.0f), false},
        {0.4501f, true}, {0.5f, true},  {0.5499f, true}, {std::nextafter(0.55f, 0.0f), false},
        {0.55f, false},  {1.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lesson.CheckCollisionByValue(c.value), c.clear) << c.value;
    lesson.listOfArea.clear();
    EXPECT_TRUE(lesson.CheckCollisionByValue(0.3f));
}

TEST_F(Tutorial_ObstacleTest, FiveUnitsAwayIsNearAndAHairMoreIsNot) {
    Start();
    auto place = [&](const char* name, float z) -> Tutorial_Obstacle& {
        engine::SceneObject& o = eng.createObject(name);
        o.transform().setPosition({0.0f, 0.0f, z});
        auto& lesson = o.addComponent<Tutorial_Obstacle>();
        // The range covers the whole 0 to 1 span, so distance alone decides; the single hint
        // carries the 0.5 set by Start().
        lesson.listOfArea = {{0.0f, 1.0f}};
        return lesson;
    };
    Tutorial_Obstacle& near = place("Near", -5.0f);
    Tutorial_Obstacle& far = place("Far", -5.01f);
    RunSeconds(0.1);
    EXPECT_TRUE(near._isShowTut);
    EXPECT_FALSE(far._isShowTut);
    EXPECT_EQ(Hints(), std::vector<float>{0.5f});
}

// The lesson stops the track once, the first time the drag value would collide near it; a clear
// value lets the track go; coming back into a range later only brings the hint back.
TEST_F(Tutorial_ObstacleTest, StopsOnceThenOnlyHintsAgain) {
    StartLesson({{0.0f, 0.3f}, {0.7f, 1.0f}});
    // Set after StartLesson(), because Start() resets the value to 0.5, which is clear of both
    // ranges.
    user.valueInput = 0.2f;
    Play();
    ASSERT_TRUE(RunUntil([&] { return !Hints().empty(); }));
    EXPECT_EQ(Hints(), std::vector<float>{0.2f});
    EXPECT_FALSE(manager->canMove);
    EXPECT_LE(Distance(), 5.0f);
    // The lower bound shows that the track stopped as soon as it came within 5, not some way
    // further on.
    EXPECT_GT(Distance(), 4.9f);

    // The lesson's hold outlasts a pause.
    hub->PauseGameEvent();
    hub->ResumeGameEvent();
    RunSeconds(0.5);
    EXPECT_FALSE(manager->canMove);
    EXPECT_EQ(Raised("onHideTutorialAvoid"), 0);

    user.valueInput = 0.5f;
    RunSeconds(0.05);
    EXPECT_EQ(Raised("onHideTutorialAvoid"), 1);
    EXPECT_TRUE(manager->canMove);

    // At speed 5 this brings the wall about 1.5 nearer but not yet to the character, so 0.8 enters
    // the second range while the lesson is still ahead.
    RunSeconds(0.3);
    user.valueInput = 0.8f;
    RunSeconds(0.05);
    EXPECT_EQ(Hints(), (std::vector<float>{0.2f, 0.8f}));
    EXPECT_TRUE(manager->canMove) << "the second hint does not stop the track";
    EXPECT_LT(Distance(), 5.0f);
}

TEST_F(Tutorial_ObstacleTest, WithoutACharacterTaggedPlayerItDoesNothing) {
    // Must precede StartLesson(), since Start() copies the tag onto the character.
    characterTag = "Untagged";
    StartLesson({{0.0f, 1.0f}});
    // Puts the wall from -10 to -3, well within 5, with a range that covers every drag value, so
    // only the missing tag can keep the hint away.
    Track().transform().setPosition({0.0f, 0.0f, 7.0f});
    RunSeconds(0.2);
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
