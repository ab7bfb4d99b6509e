#include "Scripts/Map/LossEffects.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GlassPanel.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "game/Scripts/Map/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

class LossEffectsTest : public LevelWorld {
  protected:
    void StartWithEffects() {
        Start();
        effects = &manager->object().addComponent<LossEffects>();
        skin = &character->createChild("Model").addComponent<engine::SkinnedRenderer>();
        camera = &eng.createObject("Main Camera");
        camera->transform().setPosition({0.0f, 3.0f, 6.0f});
        effects->cameraObject = *camera;
        backend.runFrame();
    }
    bool Flinched() const { return skin->drawTransform() != glm::mat4(1.0f); }
    std::vector<std::string> Effects() const { return Records("effect"); }

    LossEffects* effects = nullptr;
    engine::SkinnedRenderer* skin = nullptr;
    engine::SceneObject* camera = nullptr;
};

// A glass loss: in the frame of the hit the wall she touched is gone and its shards fly, the
// camera shakes and she flinches, each effect recorded once; the shards are gone after about a
// second and the camera is back where it was, while she holds her flinch until the continue,
// which also puts the wall back whole.
TEST_F(LossEffectsTest, AGlassHitShattersShakesAndFlinchesUntilTheContinue) {
    track = Walls({0.2f, 0.5f});
    StartWithEffects();
    const glm::vec3 cameraAt = camera->transform().position();
    user.valueInput = 0.5f;
    Play();
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") == 1; }));
    backend.runFrame();  // the hit's frame has run its update
    const std::vector<std::string> expected = {
        R"({"kind":"effect","name":"glass_shatter","at":"Section_01"})",
        R"({"kind":"effect","name":"camera_shake"})", R"({"kind":"effect","name":"flinch"})"};
    EXPECT_EQ(Effects(), expected);
    auto* panel = Section(1).child(0).getComponent<engine::GlassPanel>();
    EXPECT_FALSE(panel->enabled()) << "the pane is broken";
    EXPECT_EQ(effects->LiveShards(), LossEffects::kShardCount);
    EXPECT_TRUE(effects->Shaking());
    EXPECT_TRUE(Flinched());
    EXPECT_FALSE(character->transform().position() != glm::vec3(0.0f)) << "her body stays put";

    RunSeconds(1.3);
    EXPECT_FALSE(effects->Shattering());
    EXPECT_FALSE(effects->Shaking());
    EXPECT_EQ(camera->transform().position(), cameraAt);
    EXPECT_TRUE(Flinched()) << "she holds the flinch while the lose screen is up";
    EXPECT_EQ(Effects().size(), 3u);

    hub->ContinueEvent();
    EXPECT_TRUE(panel->enabled()) << "the track goes back with the wall whole";
    EXPECT_FALSE(Flinched());
    EXPECT_EQ(effects->BrokenPanels(), 0u);
    // The continue plays on exactly as without the effects: she passes the wall she hit.
    Play();
    ASSERT_TRUE(RunToPasses(1));
    EXPECT_EQ(Raised("onLoseEvent"), 1);
}

// The shatter mid-flight when the level is replayed: shards, shake and flinch stop at once and
// the camera is back exactly.
TEST_F(LossEffectsTest, AReplayMidShatterPutsEverythingBack) {
    track = Walls({0.2f});
    StartWithEffects();
    const glm::vec3 cameraAt = camera->transform().position();
    Play();
    ASSERT_TRUE(RunUntil([&] { return Raised("onLoseEvent") == 1; }));
    RunSeconds(0.1);
    ASSERT_TRUE(effects->Shattering() && effects->Shaking());
    hub->ResetEvent();
    hub->EnterLevelEvent();
    EXPECT_FALSE(effects->Shattering());
    EXPECT_FALSE(effects->Shaking());
    EXPECT_FALSE(Flinched());
    EXPECT_EQ(camera->transform().position(), cameraAt);
    EXPECT_TRUE(Section(1).child(0).getComponent<engine::GlassPanel>()->enabled());
}

// A wood hit knocks over the planks she touches, and only those; their colliders rest while they
// fly, and level entry stands them back where they were, colliders on.
TEST_F(LossEffectsTest, AWoodHitKnocksTheTouchedPlankAndLevelEntryStandsItBack) {
    track = Walls({0.5f});
    TrackData::Section wood;
    wood.kind = "wood";
    wood.z = 20.0f;
    wood.value = 0.5f;
    wood.boxes = {{{0.0f, 1.0f, 0.0f}, {0.8f, 0.2f, 0.2f}, 0.0f},
                  {{2.5f, 0.5f, 0.0f}, {0.3f, 0.3f, 0.2f}, 0.0f}};
    track.sections.push_back(wood);
    StartWithEffects();
    Track().transform().setPosition({0.0f, 0.0f, 20.0f});  // the planks at the character
    backend.runFrame();
    engine::SceneObject& hit = *Section(2).findChild("Wood/Plank_1");
    engine::SceneObject& spared = *Section(2).findChild("Wood/Plank_2");
    const glm::vec3 hitAt = hit.transform().localPosition(), sparedAt = spared.transform().localPosition();

    hub->HitObstacleEvent("Obs_Wood");
    backend.runFrame();
    const std::vector<std::string> expected = {R"({"kind":"effect","name":"wood_knock","at":"Section_02"})",
                                               R"({"kind":"effect","name":"camera_shake"})",
                                               R"({"kind":"effect","name":"flinch"})"};
    EXPECT_EQ(Effects(), expected);
    EXPECT_EQ(effects->KnockedPlanks(), 1u);
    EXPECT_FALSE(hit.getComponent<engine::BoxCollider>()->enabled());
    RunSeconds(0.5);
    EXPECT_NE(hit.transform().localPosition(), hitAt);
    EXPECT_EQ(spared.transform().localPosition(), sparedAt);

    hub->EnterLevelEvent();
    EXPECT_EQ(hit.transform().localPosition(), hitAt);
    EXPECT_EQ(hit.transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(hit.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(effects->KnockedPlanks(), 0u);
}

}  // namespace
