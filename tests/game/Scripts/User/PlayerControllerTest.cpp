/*
 * Checks what the player controller makes of the drag value, the map's animation, contacts, skins
 * and money. PlayerWorld supplies the world: Enter starts a level, the drag member sets the value
 * and Frames lets the game run. The results are then read from the player's transform, her two
 * timeline players, the user data and the trace. Walking turns the value into a place, posing
 * turns it into a time on the timeline, and the current state decides which of the two applies.
 * Several tests clear the trace first, so that they compare only the records of the step they
 * check.
 */
#include "Scripts/User/PlayerController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "common/PlayerWorld.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/TrackBuilder.hpp"

using testing_support::PlayerWorld;
using testing_support::Pose;
using testing_support::SamePose;

namespace {

// The constraints of walking: she may shift along x, while the other axes and every rotation stay
// locked. Posing locks x as well.
constexpr auto kAllButX = engine::BodyConstraints::FreezeAll & ~engine::BodyConstraints::FreezePositionX;

// The first model of a separate character, without physics, posed at `time` of an animation (none:
// its rest pose).
std::vector<glm::quat> ReferencePose(PlayerWorld& w, std::optional<AnimationName> animation,
                                     double time = 0) {
    // Built without physics and set 50 units away in z, so the reference cannot touch the
    // character under test. The result holds only rotations, which is why a character standing
    // elsewhere can still be compared with her.
    CharacterBuilder::Options options;
    options.physics = false;
    engine::SceneObject& root = w.eng.createObject("Reference");
    root.transform().setPosition({0.0f, 0.0f, 50.0f});
    const BuiltCharacter reference = CharacterBuilder(*w.library).Build(root, options);
    if (animation) {
        const auto timeline = w.library->AnimationTimeline(w.User(), *animation);
        reference.first.player->setAsset(timeline.get());
        reference.first.player->setTime(time);
        // No frame runs here, so setting the time alone would not move the bones; evaluate applies
        // the pose at once.
        reference.first.player->evaluate();
    }
    return Pose(*reference.first.root);
}

// The first timeline player sits on the first model's own object, so that object is the root whose
// bones are compared.
engine::SceneObject& FirstModel(PlayerController& p) {
    return p.playableDirector->object();
}

// A wooden plank across her body, as the tracks make them.
engine::SceneObject& PlaceWood(PlayerWorld& w) {
    engine::SceneObject& plank = w.eng.createObject("Plank");
    plank.setTag(std::string(TrackBuilder::kWoodTag));
    plank.transform().setPosition({0.0f, 1.0f, 0.0f});
    plank.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(3.0f, 0.2f, 0.2f), true);
    return plank;
}

std::vector<std::string> Events(const PlayerWorld& w) {
    return w.trace.of("event");
}

}  // namespace

// ---------------------------------------------------------------- walking and posing

TEST(PlayerControllerTest, WalkingPutsHerAtTwiceTheDragValueLessOne) {
    // The value 0..1 is spread over x from -1 to 1, so 0.25 gives 2 * 0.25 - 1 = -0.5. The cases
    // jump about, so a position that only crept towards its target would fail after the single
    // frame each gets.
    PlayerWorld w({AnimationName::Walk});
    w.Enter(0);
    EXPECT_EQ(w.player->_rb->constraints(), kAllButX);
    const struct { float value, x; } cases[] = {{0.0f, -1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.25f, -0.5f}};
    for (const auto& c : cases) {
        w.drag = c.value;
        w.Frames(1);
        const glm::vec3 at = w.player->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.x) << c.value;
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

// The timeline is two seconds long, so 0.6 must stand at 1.2. The values also go backwards, from 1
// to 0, since the time is set from the value and does not run on. Both models must agree,
// whichever of them is visible, and she must not leave the origin.
TEST(PlayerControllerTest, PosingShowsValueTimesDurationOnBothModels) {
    PlayerWorld w({AnimationName::Pose_02});
    w.Enter(0);
    ASSERT_DOUBLE_EQ(w.player->playableDirector->duration(), 2.0);
    EXPECT_EQ(w.player->_rb->constraints(), engine::BodyConstraints::FreezeAll);
    const struct {
        float value;
        double time;
    } cases[] = {{0.25f, 0.5}, {1.0f, 2.0}, {0.0f, 0.0}, {0.6f, 1.2}};
    for (const auto& c : cases) {
        w.drag = c.value;
        w.Frames(1);
        EXPECT_NEAR(w.player->playableDirector->time(), c.time, 1e-6) << c.value;
        EXPECT_NEAR(w.player->playable2Director->time(), c.time, 1e-6) << c.value;
        // Shown, not only set: the bones stand where the pose puts them at that time.
        EXPECT_TRUE(SamePose(Pose(FirstModel(*w.player)), ReferencePose(w, AnimationName::Pose_02, c.time)))
            << c.value;
        EXPECT_EQ(w.player->transform().position(), glm::vec3(0.0f)) << c.value;
    }
}

// Walls at 1.00 exist: the drag value 1 must keep showing the pose's last frame, frame after frame,
// instead of the timeline running out and dropping her back to the rest pose.
TEST(PlayerControllerTest, ADragValueOfOneHoldsThePosesLastFrame) {
    PlayerWorld w({AnimationName::Pose_05});
    w.Enter(0);
    const std::vector<glm::quat> rest = ReferencePose(w, std::nullopt);
    const std::vector<glm::quat> last = ReferencePose(w, AnimationName::Pose_05, 2.0);
    // A guard for the loop below: if the last frame looked like the rest pose, dropping back to
    // rest could not be told from holding.
    ASSERT_FALSE(SamePose(rest, last));
    // The pose is first shown close to its end and then set exactly to it. Sixty frames at the
    // same value give the timeline ample time to run out, if it were going to.
    w.drag = 0.98f;
    w.Frames(5);
    w.drag = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        w.Frames(1);
        ASSERT_TRUE(SamePose(Pose(FirstModel(*w.player)), last)) << "frame " << frame;
        ASSERT_DOUBLE_EQ(w.player->playableDirector->time(), 2.0) << "frame " << frame;
        ASSERT_DOUBLE_EQ(w.player->playable2Director->time(), 2.0) << "frame " << frame;
    }
}

// The levels are entered out of order, going from walking to posing, back to walking and to posing
// again, so that nothing of the old mode may linger: neither its constraints, its timeline nor its
// playing state.
TEST(PlayerControllerTest, LevelEntryTakesTheMapsAnimationAndItsModeAndStartPoint) {
    PlayerWorld w(
        {AnimationName::Walk, AnimationName::Pose_01, AnimationName::Pose_03, AnimationName::Pose_05});
    // The start-up already took the current map's animation.
    EXPECT_EQ(w.User().animationName, AnimationName::Walk);
    EXPECT_EQ(w.player->_currentState, &w.player->walkState);
    const struct {
        std::size_t level;
        AnimationName animation;
        bool posing;
        float start;
    } cases[] = {{1, AnimationName::Pose_01, true, 0.5f},
                 {2, AnimationName::Pose_03, true, 0.4f},
                 {0, AnimationName::Walk, false, 0.5f},
                 {3, AnimationName::Pose_05, true, 0.5f}};
    for (const auto& c : cases) {
        // Value and position are spoiled before each entry, so the start point and the origin
        // found afterwards must have been set by the entry itself.
        w.User().SetInputValue(0.9f);
        w.player->transform().setPosition({0.7f, 0.0f, 0.0f});
        w.Enter(c.level);
        const std::string what(ToText(c.animation));
        EXPECT_EQ(w.User().animationName, c.animation) << what;
        EXPECT_FLOAT_EQ(w.User().valueInput, c.start) << what;
        // The two states are different types, so one side is cast to their common base to let the
        // conditional expression have one pointer type.
        EXPECT_EQ(w.player->_currentState,
                  c.posing ? static_cast<PlayerBaseState*>(&w.player->poseState) : &w.player->walkState)
            << what;
        EXPECT_EQ(w.player->_rb->constraints(), c.posing ? engine::BodyConstraints::FreezeAll : kAllButX)
            << what;
        EXPECT_EQ(w.player->transform().position(), glm::vec3(0.0f)) << what;
        const auto timeline = w.library->AnimationTimeline(w.User(), c.animation);
        // Pointers are compared, so this holds only because the library hands out the same
        // timeline each time it is asked for the same animation.
        EXPECT_EQ(w.player->playableDirector->asset(), timeline.get()) << what;
        EXPECT_EQ(w.player->playable2Director->asset(), timeline.get()) << what;
        // Walking plays its looped step; a pose only moves with the drag.
        EXPECT_EQ(w.player->playableDirector->playing(), !c.posing) << what;
    }
}

TEST(PlayerControllerTest, AnAnimationWithoutATableEntryLeavesHerWithoutAMode) {
    // The entry is taken out in the set-up callback, before the player starts. Level 0 still walks
    // as usual, and only entering level 1 meets the gap.
    PlayerWorld w({AnimationName::Walk, AnimationName::Pose_04}, [](PlayerWorld& world) {
        std::erase_if(world.User().animationList,
                      [](const AnimationAsset& a) { return a.aniName == AnimationName::Pose_04; });
    });
    w.Enter(1);
    // With no state the drag value has nobody to act on it. If she were still walking, 0.1 would
    // put her at x = -0.8, so staying at the origin shows that the old mode was really left.
    EXPECT_EQ(w.player->_currentState, nullptr);
    EXPECT_TRUE(w.log.contains("no entry for Pose_04"));
    w.drag = 0.1f;
    w.Frames(3);
    EXPECT_EQ(w.player->transform().position(), glm::vec3(0.0f));
    EXPECT_TRUE(w.trace.of("pose").empty());
}

// ---------------------------------------------------------------- contacts

TEST(PlayerControllerTest, AWoodHitWhilePosingLosesOnceAndLeavesHerAsSheWas) {
    PlayerWorld w({AnimationName::Pose_02});
    w.Enter(0);
    w.drag = 0.7f;
    w.Frames(2);
    const std::vector<glm::quat> pose = Pose(FirstModel(*w.player));
    w.trace.clear();

    PlaceWood(w);
    w.Frames(3);
    EXPECT_EQ(Events(w),
              (std::vector<std::string>{R"({"kind":"event","name":"onHitObstacleEvent","arg":"Obs_Wood"})",
                                        R"({"kind":"event","name":"onLoseEvent"})"}));
    EXPECT_EQ(std::count_if(w.log.lines().begin(), w.log.lines().end(),
                            [](const engine::LogCapture::Line& l) { return l.text == "Lose"; }),
              1);
    EXPECT_TRUE(w.player->IsLose);
    // The ragdoll hook changes nothing: same pose, same place, no bodies on the bones.
    EXPECT_TRUE(SamePose(Pose(FirstModel(*w.player)), pose));
    EXPECT_EQ(w.player->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(w.player->object().getComponentsInChildren<engine::RigidBody>().size(), 1u);

    w.trace.clear();
    PlaceWood(w);
    w.Frames(3);
    EXPECT_TRUE(Events(w).empty());
}

// The same plank as in the posing test, so the mode alone makes the difference: neither the hit
// nor the loss is raised, and the lose flag stays clear.
TEST(PlayerControllerTest, AWoodHitWhileWalkingRaisesNothing) {
    PlayerWorld w({AnimationName::Walk});
    w.Enter(0);
    w.Frames(1);
    w.trace.clear();
    PlaceWood(w);
    w.Frames(3);
    EXPECT_TRUE(Events(w).empty());
    EXPECT_FALSE(w.player->IsLose);
}

TEST(PlayerControllerTest, AContinueKeepsTheModeAndDragValueAndClearsTheLoss) {
    PlayerWorld w({AnimationName::Pose_04});
    w.Enter(0);
    w.drag = 0.7f;
    w.Frames(1);
    // From here on the test no longer supplies a drag value, so the 0.7 found after the continue
    // must have been kept in the user data. On the two-second timeline it stands at 1.4.
    w.drag.reset();
    engine::SceneObject& first = PlaceWood(w);
    w.Frames(3);
    ASSERT_TRUE(w.player->IsLose);
    // The first plank is taken away before the continue, so the two events at the end can only
    // come from the second one.
    first.setActive(false);

    w.hub->ContinueEvent();
    EXPECT_FALSE(w.player->IsLose);
    EXPECT_EQ(w.player->_currentState, &w.player->poseState);
    EXPECT_FLOAT_EQ(w.User().valueInput, 0.7f);
    w.Frames(1);
    EXPECT_NEAR(w.player->playableDirector->time(), 1.4, 1e-6);

    // The cleared flag lets the next wooden obstacle lose again.
    w.trace.clear();
    PlaceWood(w);
    w.Frames(3);
    EXPECT_EQ(w.trace.of("event").size(), 2u);
}

// A coin touches several bone boxes in the same moment, but must count once: one collect event,
// one credit of 5 and one write of the user file. The coin is switched off in the process. Both
// modes are tried, each in a new world, as money counts while walking too, unlike wood.
TEST(PlayerControllerTest, OneMoneyItemIsCollectedThenCreditedFiveAndSavedOnce) {
    for (AnimationName animation : {AnimationName::Walk, AnimationName::Pose_02}) {
        const std::string what(ToText(animation));
        PlayerWorld w({animation});
        w.Enter(0);
        w.Frames(1);
        const std::int32_t before = w.User().moneyAmount;
        const std::size_t saves = w.Writes(std::string(SaveLoad::_userJsonFile));
        w.trace.clear();

        // A coin of the tracks, at her waist, where every bone box near it touches it at once.
        engine::SceneObject& coin = w.eng.instantiate(TrackBuilder(*w.library).MakeCoinTemplate(),
                                                      {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        w.Frames(3);
        EXPECT_EQ(Events(w),
                  (std::vector<std::string>{R"({"kind":"event","name":"onCollectMoneyEvent","arg":"Coin"})",
                                            R"({"kind":"event","name":"onReceiveMoneyEvent","arg":5})"}))
            << what;
        EXPECT_EQ(w.User().moneyAmount, before + 5) << what;
        EXPECT_EQ(w.Writes(std::string(SaveLoad::_userJsonFile)), saves + 1) << what;
        EXPECT_FALSE(coin.activeSelf()) << what;
    }
}

// ---------------------------------------------------------------- skins

TEST(PlayerControllerTest, Skin07ShowsTheSecondModelAndEveryOtherSkinTheFirst) {
    PlayerWorld w({AnimationName::Walk});
    ShopSO& shop = w.assets.Shop();
    // Skin_07 comes up twice with other skins between, so the change is tested in both directions.
    // The material goes to characterRender for each skin, also while the second model is the one
    // shown.
    for (SkinId id : {SkinId::Skin_07, SkinId::Skin_03, SkinId::Skin_07, SkinId::Skin_01}) {
        const std::string what(ToText(id));
        Skin& skin = *shop.GetSkin(id);
        w.hub->ChangeSkinEvent(skin);
        const bool second = id == SkinId::Skin_07;
        for (const auto& r : w.player->char1)
            EXPECT_EQ(r->visible(), !second) << what;
        for (const auto& r : w.player->char2)
            EXPECT_EQ(r->visible(), second) << what;
        EXPECT_EQ(w.player->characterRender->sharedMaterial(), w.library->Material(skin.material)) << what;
        EXPECT_EQ(w.User().currentSkinId, id) << what;
    }
}

// The callback changes the save data before the player starts, so start-up itself makes the
// choice. A saved skin that is locked is replaced by Skin_01, and that replacement is also written
// back as the current skin.
TEST(PlayerControllerTest, StartUpWearsTheSavedSkinOnlyWhenItIsOwned) {
    const struct {
        SkinId saved;
        bool owned;
        SkinId worn;
    } cases[] = {{SkinId::Skin_07, true, SkinId::Skin_07},
                 {SkinId::Skin_05, true, SkinId::Skin_05},
                 {SkinId::Skin_07, false, SkinId::Skin_01}};
    for (const auto& c : cases) {
        PlayerWorld w({AnimationName::Walk}, [&c](PlayerWorld& world) {
            world.User().currentSkinId = c.saved;
            world.assets.Shop().GetSkin(c.saved)->isUnlock = c.owned;
        });
        const std::string what = std::string(ToText(c.saved)) + (c.owned ? " owned" : " locked");
        EXPECT_EQ(w.User().currentSkinId, c.worn) << what;
        EXPECT_EQ(w.player->char2[0]->visible(), c.worn == SkinId::Skin_07) << what;
        EXPECT_EQ(w.player->char1[0]->visible(), c.worn != SkinId::Skin_07) << what;
        EXPECT_EQ(w.player->characterRender->sharedMaterial(),
                  w.library->Material(w.assets.Shop().GetSkin(c.worn)->material))
            << what;
    }
}

// ---------------------------------------------------------------- money and trace

// The HUD (subscribed before the player) sees the balance from before the credit.
TEST(PlayerControllerTest, EveryMoneyEventChangesTheBalanceAfterEarlierHandlers) {
    // The extra handler notes the balance at the moment of each event. It sees the start value and
    // then start + 150, so the player's credit comes after it. The second amount is negative:
    // spending goes through the same event and leaves 150 - 40 = 110 more than at the start.
    std::vector<std::int32_t> seen;
    PlayerWorld w({AnimationName::Walk}, [&seen](PlayerWorld& world) {
        world.hub->onReceiveMoneyEvent.Subscribe(
            nullptr, "hud", [&world, &seen](std::int32_t) { seen.push_back(world.User().moneyAmount); });
    });
    const std::int32_t start = w.User().moneyAmount;
    w.hub->RecevieMoneyEvent(150);
    w.hub->RecevieMoneyEvent(-40);
    EXPECT_EQ(w.User().moneyAmount, start + 110);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{start, start + 150}));
}

// The result is held between 0 and kMaxMoney, even when the balance was outside that range before.
// Adding kTop to kTop, or kBottom to kBottom, does not fit in 32 bits, so a plain int32 sum would
// overflow before it could be limited.
TEST(PlayerControllerTest, TheBalanceStaysWithinTheMoneyRangeWhateverTheSaveHeld) {
    constexpr std::int32_t kMax = SaveLimits::kMaxMoney;
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t before;
        std::int32_t amount;
        std::int32_t after;
    };
    PlayerWorld w({AnimationName::Walk});
    for (const Case c :
         {Case{kMax - 3, 5, kMax}, Case{kMax, 1000, kMax}, Case{kTop, 5, kMax}, Case{kTop, kTop, kMax},
          Case{kMax, -40, kMax - 40}, Case{3, -5, 0}, Case{kBottom, 5, 0}, Case{kBottom, kBottom, 0}}) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.amount));
        // Written straight into the user data, past the event, because some of these balances
        // could not be reached through it.
        w.User().moneyAmount = c.before;
        w.hub->RecevieMoneyEvent(c.amount);
        EXPECT_EQ(w.User().moneyAmount, c.after);
    }
}

// A pose record is written when the shown animation or time differs at the end of a frame. Pose_02
// starts at 0.5, which is 1.0 on its two-second timeline, and entering the same level again shows
// that same pose, so the count stays at one.
TEST(PlayerControllerTest, APoseRecordEndsEveryFrameInWhichTheShownPoseChanged) {
    PlayerWorld w({AnimationName::Pose_02, AnimationName::Walk, AnimationName::Pose_03});
    // Start-up on a posing map shows its start point.
    EXPECT_EQ(w.trace.of("pose"), std::vector<std::string>{R"({"kind":"pose","name":"Pose_02","time":1.0})"});
    w.Enter(0);
    w.Frames(2);
    EXPECT_EQ(w.trace.of("pose").size(), 1u) << "the same pose again is no change";

    // The drag input runs first, so the frame of the input shows it.
    w.trace.clear();
    w.drag = 0.25f;
    w.Frames(1);
    EXPECT_EQ(w.trace.of("pose"), std::vector<std::string>{R"({"kind":"pose","name":"Pose_02","time":0.5})"});
    w.Frames(3);
    EXPECT_EQ(w.trace.of("pose").size(), 1u);

    // Walking moves her with the drag but shows no pose, so the count must remain the one left
    // from the drag before.
    w.Enter(1);
    w.drag = 0.8f;
    w.Frames(3);
    EXPECT_EQ(w.trace.of("pose").size(), 1u) << "walking writes none";

    // Entry and drag in one frame: one record, of what the frame ends with.
    w.trace.clear();
    // The entry sets the start point and the drag then overrides it within the frame. Only the
    // final 0.3 * 2 = 0.6 may be recorded, not the start point in between.
    w.Enter(2);
    w.drag = 0.3f;
    w.Frames(1);
    EXPECT_EQ(w.trace.of("pose"), std::vector<std::string>{R"({"kind":"pose","name":"Pose_03","time":0.6})"});
}
