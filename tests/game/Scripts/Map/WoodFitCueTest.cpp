#include "Scripts/Map/WoodFitCue.hpp"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.hpp"
#include "game/Scripts/Map/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

class WoodFitCueTest : public LevelWorld {
  protected:
    // A posing track: planks laid out for 0.3 first, then a glass wall.
    static TrackData PlanksThenWall() {
        TrackData data = Walls({0.3f, 0.5f});
        data.animationName = AnimationName::Pose_02;
        TrackData::Section& wood = data.sections[0];
        wood.kind = "wood";
        wood.idObstacle = 0;
        wood.boxes = {{{1.2f, 0.5f, 0.0f}, {0.3f, 0.3f, 0.2f}, 0.0f}};
        return data;
    }
    WoodFitCue& Cue() const { return *Section(1).findChild("WoodSign")->getComponent<WoodFitCue>(); }
    bool Drawn(const char* group) const {
        for (const auto* r : Section(1)
                                 .findChild("WoodSign")
                                 ->findChild(group)
                                 ->getComponentsInChildren<engine::MeshRenderer>(true))
            if (!r->visible()) return false;
        return true;
    }
};

// The sign above the planks says nothing before play; once she heads for them it shows a tick while
// the drag value fits their gap and a cross while it does not, as a glass wall would.
TEST_F(WoodFitCueTest, ThePlanksAheadShowTheWallsFitCueWhilePlayRuns) {
    track = PlanksThenWall();
    Start();
    RunSeconds(0.3);
    EXPECT_EQ(Cue().ShownLook(), WoodFitCue::Look::Neutral);
    EXPECT_FALSE(Drawn("Tick"));
    EXPECT_FALSE(Drawn("Cross"));

    user.valueInput = 0.31f;
    Play();
    RunSeconds(0.05);
    EXPECT_EQ(Cue().ShownLook(), WoodFitCue::Look::Fit);
    EXPECT_TRUE(Drawn("Tick"));
    EXPECT_FALSE(Drawn("Cross"));

    user.valueInput = 0.6f;
    RunSeconds(0.05);
    EXPECT_EQ(Cue().ShownLook(), WoodFitCue::Look::Wrong);
    EXPECT_TRUE(Drawn("Cross"));
    EXPECT_FALSE(Drawn("Tick"));

    // Passed, the planks are behind her: the wall ahead takes over.
    user.valueInput = 0.5f;
    ASSERT_TRUE(RunToPasses(1));
    RunSeconds(0.05);
    EXPECT_EQ(Cue().ShownLook(), WoodFitCue::Look::Neutral);
}

}  // namespace
