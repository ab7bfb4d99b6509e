/*
 * Tests single tweens through a real Engine stepped at a fixed 60 frames a second. A tween reads
 * its start through a getter or a transform, writes new values as frames pass and reports through
 * callbacks. The tests advance time with run(), then compare written values, callback counts and
 * handle state. Expected numbers rest on Linear where a test sets it and on the default OutQuad
 * elsewhere. Later tests cover ownership, destroyed targets, rotation, paths and callbacks that
 * alter the manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"

using engine::Easing;
using engine::Engine;
using engine::LoopMode;
using engine::RotateMode;
using engine::SceneObject;
using engine::TweenHandle;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Gauge : engine::Component {
    float value = 0;
};

class Tweens : public ::testing::Test {
  protected:
    void run(double seconds) {
        const auto frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            e.frame(kFrame);
    }
    // A float tween on `value`.
    TweenHandle tweenValue(float end, float duration) {
        return e.tweens().animate<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                         duration);
    }
    float rollDegrees() const { return obj.transform().localEulerAngles().z; }

    Engine e;
    SceneObject& obj = e.createObject("obj");
    float value = 0;
};

TEST_F(Tweens, RunsOverItsDurationWithTheDefaultEaseAndCompletesOnce) {
    int completions = 0;
    TweenHandle t = tweenValue(1.0f, 1.0f).onDone([&] { ++completions; });
    run(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-3f) << "OutQuad at half time";
    EXPECT_TRUE(t.active());
    run(0.5);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.active());
    run(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST_F(Tweens, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    tweenValue(3.0f, 0.0f);
    // Creating the tween writes nothing, even at zero duration; the value changes in the frame
    // below.
    EXPECT_EQ(value, 0.0f);
    e.frame(kFrame);
    EXPECT_EQ(value, 3.0f);
}

struct LoopCase {
    const char* name;
    LoopMode mode;
    Easing curve;
    double at;         // seconds into a 0 -> 1 tween of 1 s with 2 loops
    float expected;    // value at `at`
    float finalValue;  // after both loops
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one Tweens has.
class TweenLoops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopMode) {
    const LoopCase& c = GetParam();
    int completions = 0;
    tweenValue(1.0f, 1.0f).easing(c.curve).cycles(2, c.mode).onDone([&] { ++completions; });
    run(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    // The first cycle ended at 1.0 s, so zero here shows that onDone belongs to the whole tween
    // and not to a cycle.
    EXPECT_EQ(completions, 0);
    run(2.0 - c.at + 0.1);
    EXPECT_NEAR(value, c.finalValue, 1e-5f);
    EXPECT_EQ(completions, 1);
}

// At 1.25 s the second cycle is a quarter through: Restart gives 0.25, BackAndForth 1 - 0.25 =
// 0.75 and Additive 1 + 0.25 = 1.25. In the eased case, playing the curve's output backwards would
// give 1 - 0.4375 = 0.5625 instead of 0.9375. The last argument names the tests, and googletest
// needs those names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenLoops,
    ::testing::Values(LoopCase{"Restart", LoopMode::Restart, Easing::Linear, 1.25, 0.25f, 1.0f},
                      LoopCase{"BackAndForth", LoopMode::BackAndForth, Easing::Linear, 1.25, 0.75f, 0.0f},
                      // Mirrored time, same ease: OutQuad(0.75) on the way back.
                      LoopCase{"BackAndForthEased", LoopMode::BackAndForth, Easing::OutQuad, 1.25, 0.9375f,
                               0.0f},
                      LoopCase{"Additive", LoopMode::Additive, Easing::Linear, 1.25, 1.25f, 2.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Tweens, LoopCountZeroPlaysOnceAndMinusOneForever) {
    TweenHandle once = tweenValue(1.0f, 0.5f).cycles(0);
    float other = 0;
    TweenHandle forever =
        e.tweens()
            .animate<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 0.5f)
            .cycles(-1);
    run(0.75);
    EXPECT_FALSE(once.active());
    run(10);
    EXPECT_TRUE(forever.active());
}

TEST_F(Tweens, KillLeavesTheValueWhereItIsAndFinishJumpsToTheEnd) {
    int completions = 0;
    TweenHandle killed =
        e.tweens().scale(obj.transform(), 2.0f, 1.0f).easing(Easing::Linear).onDone([&] { ++completions; });
    SceneObject& other = e.createObject("other");
    TweenHandle completed =
        e.tweens().scale(other.transform(), 2.0f, 1.0f).easing(Easing::Linear).onDone([&] { ++completions; });
    run(0.5);
    killed.kill();
    completed.finish();
    EXPECT_NEAR(obj.transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 2.0f);
    EXPECT_EQ(completions, 1) << "only the completed tween runs its completion";
    run(1);
    EXPECT_NEAR(obj.transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, FinishingALoopedTweenEndsWhereItsLastCycleWouldEnd) {
    // finish() comes before a single frame has run, yet the three additive cycles of 1 still add
    // up to 3.
    tweenValue(1.0f, 1.0f).cycles(3, LoopMode::Additive).finish();
    EXPECT_FLOAT_EQ(value, 3.0f);
    float endless = 0;
    TweenHandle t =
        e.tweens()
            .animate<float>([&] { return endless; }, [&](const float& v) { endless = v; }, 1.0f, 1.0f)
            .cycles(-1);
    run(2.5);
    t.finish();
    EXPECT_FLOAT_EQ(endless, 1.0f) << "an endless tween ends its current cycle";
}

TEST_F(Tweens, KillByOwnerTakesTheObjectAndItsComponentsOnly) {
    auto& gauge = obj.addComponent<Gauge>();
    SceneObject& bystander = e.createObject("bystander");
    e.tweens().moveLocalX(obj.transform(), 5.0f, 1.0f);
    e.tweens()
        .animate<float>([&] { return gauge.value; }, [&](const float& v) { gauge.value = v; }, 1.0f, 1.0f)
        .owner(gauge);
    TweenHandle spared = e.tweens().moveLocalX(bystander.transform(), 5.0f, 1.0f);

    // The moveLocalX tween counts as obj's without an owner() call, so it survives this line and
    // is the one the next line kills.
    EXPECT_EQ(e.tweens().kill(gauge), 1) << "a component takes only its own tweens";
    EXPECT_EQ(e.tweens().kill(obj), 1);
    EXPECT_TRUE(spared.active());
    EXPECT_EQ(e.tweens().killAll(), 1);
    EXPECT_FALSE(spared.active());
}

TEST_F(Tweens, FinishingByOwnerLeavesTheTweensItsCallbacksMake) {
    // A timer that refills itself when it drains, like the lose screen's circle.
    std::function<void()> drain = [&] {
        e.tweens().moveLocalX(obj.transform(), 1.0f, 1.0f).onDone([&] { drain(); });
    };
    drain();
    // Passing true finishes the tween instead of just killing it, so onDone runs and makes a new
    // tween on the same object. The result counts the tween found, not the refill; finishing
    // refills too would go on without end.
    EXPECT_EQ(e.tweens().kill(obj, true), 1);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 1.0f);
    EXPECT_EQ(e.tweens().activeCount(), 1) << "the refill made by the completion runs on";
}

TEST_F(Tweens, DelayHoldsTheStartAndTheStartValueIsReadWhenItStarts) {
    int starts = 0;
    tweenValue(10.0f, 0.5f).easing(Easing::Linear).startDelay(0.5f).onBegin([&] { ++starts; });
    run(0.25);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(value, 0.0f);
    value = 5.0f;  // moved by someone else during the delay
    run(0.5);
    EXPECT_EQ(starts, 1);
    // 0.75 s in total, less the 0.5 s delay, is half of the 0.5 s duration: 5 + 0.5 * (10 - 5) =
    // 7.5.
    EXPECT_NEAR(value, 7.5f, 1e-3f) << "halfway from 5, where it was when the delay ended";
}

TEST_F(Tweens, FromValueOverridesTheStartValue) {
    value = 9.0f;
    tweenValue(1.0f, 1.0f).easing(Easing::Linear).fromValue(0.0f);
    run(0.5);
    // Starting from the current 9 would give 5 here.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(Tweens, TimeScaleZeroFreezesGameClockTweensButNotRealTimeOnes) {
    float real = 0;
    tweenValue(1.0f, 1.0f).easing(Easing::Linear);
    e.tweens()
        .animate<float>([&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 1.0f)
        .easing(Easing::Linear)
        .realTime();
    run(0.25);
    e.clock().setTimeScale(0.0f);
    run(0.5);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    EXPECT_NEAR(real, 0.75f, 1e-3f);
    e.clock().setTimeScale(1.0f);
    run(0.25);
    // The frozen tween resumes from 0.25 and does not catch up on the 0.5 s spent at scale 0.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(Tweens, ADestroyedTargetStopsItsTweensSilently) {
    int calls = 0;
    auto& gauge = obj.addComponent<Gauge>();
    SceneObject& doomed = e.createObject("doomed");
    TweenHandle onObject = e.tweens().scale(doomed.transform(), 2.0f, 1.0f).onDone([&] { ++calls; });
    TweenHandle onComponent =
        e.tweens()
            .animate<float>([&] { return gauge.value; }, [&](const float& v) { gauge.value = v; }, 1.0f, 1.0f)
            .owner(gauge)
            .onStep([&] { ++calls; });
    e.destroy(doomed);
    e.destroy(gauge);
    e.frame(kFrame);  // both go at the end of this frame
    // The component still exists during the frame above, so its onStep may run there. Resetting
    // the counter afterwards means that just the later calls are counted.
    calls = 0;
    run(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(onObject.active());
    EXPECT_FALSE(onComponent.active());
}

TEST_F(Tweens, ATransformTweenGivenAnotherOwnerStopsWhenEitherIsDestroyed) {
    for (const bool destroyOwner : {true, false}) {
        SceneObject& moved = e.createObject("moved");
        SceneObject& owner = e.createObject("owner");
        int completions = 0;
        TweenHandle t =
            e.tweens().moveLocalX(moved.transform(), 5.0f, 0.5f).owner(owner).onDone([&] { ++completions; });
        e.frame(kFrame);
        e.destroy(destroyOwner ? owner : moved);
        run(1);
        EXPECT_FALSE(t.active()) << (destroyOwner ? "owner destroyed" : "moved object destroyed");
        EXPECT_EQ(completions, 0);
        // The position is read only when the owner went, because in the other pass moved refers to
        // a destroyed object. Two frames are 1/15 of the 0.5 s move, and OutQuad turns that into
        // about 0.13 of 5, or 0.64, hence the limit of 1.
        if (destroyOwner) {
            EXPECT_LT(moved.transform().localPosition().x, 1.0f) << "left where it was";
        }
        e.destroy(destroyOwner ? moved : owner);
        e.frame(kFrame);
    }
}

TEST_F(Tweens, AnEndlessTweenOfNoDurationEndsAtOnce) {
    int completions = 0;
    // Endless cycles of no length would never use up a frame's time, so the tween ends after one
    // pass with a single onDone.
    TweenHandle t = tweenValue(3.0f, 0.0f).cycles(-1).onDone([&] { ++completions; });
    e.frame(kFrame);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(completions, 1);
}

TEST(TweenTargets, ATargetUnloadedByTheTweensOwnCallbackStopsSafely) {
    Engine e;
    e.registerScene(1, "Level", [](Engine& eng, engine::Scene&) { eng.createObject("coin"); });
    e.registerScene(2, "Other", [](Engine&, engine::Scene&) {});
    e.loadScene(1);
    SceneObject& coin = *e.findByName("coin");
    int completions = 0;
    // loadScene runs inside the tween's own update and destroys its target, so the manager has to
    // notice this before it writes a scale.
    TweenHandle t = e.tweens()
                        .scale(coin.transform(), 2.0f, 1.0f)
                        .onBegin([&] { e.loadScene(2); })  // unloads the coin at once
                        .onDone([&] { ++completions; });
    // 90 frames are 1.5 s, longer than the tween, so a completion would have shown up.
    for (int i = 0; i < 90; ++i)
        e.frame(kFrame);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, FullTurnRotationTurnsPast360WhileShortestTakesTheShortWay) {
    SceneObject& plain = e.createObject("plain");
    e.tweens().rotateLocal(obj.transform(), {0, 0, 720}, 2.0f, RotateMode::FullTurn).easing(Easing::Linear);
    e.tweens().rotateLocal(plain.transform(), {0, 0, 720}, 2.0f).easing(Easing::Linear);
    run(0.25);
    // 720 degrees over 2 s is 360 a second: 0.25 s gives 90, and 0.75 s gives 270.
    EXPECT_NEAR(rollDegrees(), 90.0f, 0.1f);
    run(0.5);
    EXPECT_NEAR(rollDegrees(), 270.0f, 0.1f);
    EXPECT_NEAR(glm::angle(plain.transform().localRotation()), 0.0f, 1e-3f) << "720 is where it already is";
    run(1.25);
    EXPECT_NEAR(glm::angle(obj.transform().localRotation()), 0.0f, 1e-3f);
}

TEST_F(Tweens, ShortestRotationGoesTheShortWayRound) {
    obj.transform().setLocalEulerAngles({0, 0, 350});
    e.tweens().rotateLocal(obj.transform(), {0, 0, 10}, 1.0f).easing(Easing::Linear);
    run(0.5);
    // The short way is 20 degrees, so half of it from 350 lands on 360, the same as 0.
    EXPECT_NEAR(glm::degrees(glm::angle(obj.transform().localRotation())), 0.0f, 0.1f)
        << "through 0, not 180";
}

TEST_F(Tweens, AdditiveRotationKeepsTurning) {
    e.tweens()
        .rotateLocal(obj.transform(), {0, 0, 360}, 1.0f, RotateMode::FullTurn)
        .easing(Easing::Linear)
        .cycles(-1, LoopMode::Additive);
    run(3.25);
    EXPECT_NEAR(rollDegrees(), 90.0f, 0.1f);
    SceneObject& plain = e.createObject("plain");
    e.tweens()
        .rotateLocal(plain.transform(), {0, 0, 90}, 1.0f)
        .easing(Easing::Linear)
        .cycles(3, LoopMode::Additive);
    run(2.5);
    // 2.5 cycles of 90 degrees make 225, so later cycles add to the earlier ones instead of aiming
    // at 90 again.
    EXPECT_NEAR(plain.transform().localEulerAngles().z, 225.0f, 0.1f) << "90 a cycle, even in shortest mode";
}

TEST_F(Tweens, PathPassesThroughItsPointsAtAnEvenSpeed) {
    // The list leaves out the start, which is the object's current position, here the origin.
    e.tweens().pathLocal(obj.transform(), {{1, 1, 0}, {2, 0, 0}}, 1.0f).easing(Easing::Linear);
    run(0.5);
    const glm::vec3 mid = obj.transform().localPosition();
    EXPECT_NEAR(mid.x, 1.0f, 0.02f) << "a symmetric path is halfway at its middle point";
    EXPECT_NEAR(mid.y, 1.0f, 0.02f);
    run(0.5);
    EXPECT_NEAR(glm::distance(obj.transform().localPosition(), glm::vec3(2, 0, 0)), 0.0f, 1e-4f);

    SceneObject& straight = e.createObject("straight");
    e.tweens().pathLocal(straight.transform(), {{1, 0, 0}, {4, 0, 0}}, 1.0f).easing(Easing::Linear);
    run(0.25);
    // The whole path is 4 long, so a quarter of the time covers 1. Sharing the time equally
    // between the two segments would give 0.5.
    EXPECT_NEAR(straight.transform().localPosition().x, 1.0f, 0.01f) << "uneven spacing, even speed";
}

TEST_F(Tweens, AxisTweensLeaveTheOtherAxesFree) {
    obj.transform().setLocalPosition({0, 0, 7});
    e.tweens().moveLocalX(obj.transform(), 2.0f, 0.5f);
    e.tweens().moveLocalY(obj.transform(), 3.0f, 1.0f);
    // The y tween runs on for half a second after x has ended; if it wrote back a whole stored
    // position, x would lose its 2.
    run(1.1);
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(2, 3, 7));
}

TEST_F(Tweens, VectorAndColourTweensMoveEveryComponent) {
    glm::vec2 offset{0, 0};
    glm::vec4 colour{0, 0, 0, 1};
    e.tweens()
        .animate<glm::vec2>([&] { return offset; }, [&](const glm::vec2& v) { offset = v; }, {2, -2}, 1.0f)
        .easing(Easing::Linear);
    e.tweens()
        .colour([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, {1, 0.5f, 0, 0}, 1.0f)
        .easing(Easing::Linear);
    run(0.5);
    EXPECT_NEAR(glm::distance(offset, glm::vec2(1, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(colour, glm::vec4(0.5f, 0.25f, 0, 0.5f)), 0.0f, 1e-4f);
}

TEST_F(Tweens, AlphaMovesOnlyTheColoursFourthComponent) {
    glm::vec4 colour{0.2f, 0.4f, 0.6f, 1.0f};
    e.tweens()
        .alpha([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, 0.0f, 1.0f)
        .easing(Easing::Linear);
    run(0.5);
    // The setter takes a whole colour, so for this change to survive the tween has to read the
    // current colour before it replaces the fourth component. At 0.75 s that component is 1 - 0.75
    // = 0.25.
    colour.x = 0.9f;  // another tween or the game may change the colour meanwhile
    run(0.25);
    EXPECT_NEAR(colour.w, 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(colour.x, 0.9f);
    EXPECT_FLOAT_EQ(colour.z, 0.6f);
}

TEST_F(Tweens, CallbacksMayChainAndKillTweensWhileTheyRun) {
    std::vector<std::string> log;
    e.tweens().scale(obj.transform(), 0.0f, 0.5f).onDone([&] {
        log.push_back("first done");
        // The kill has to come before the new scale tween is made, or it would take that one too.
        e.tweens().kill(obj);  // the finishing tween itself is no longer there to kill
        e.tweens().scale(obj.transform(), 1.0f, 0.5f).onBegin([&] { log.push_back("second start"); });
    });
    run(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}))
        << "a tween made in a callback starts next frame";
    e.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second start"}));

    // This tween empties the manager from its own onStep, so the rest of that frame's update must
    // cope with later being gone. It also removes the second scale tween, which brings the count
    // to 0.
    TweenHandle self = tweenValue(1.0f, 5.0f).onStep([&] { e.tweens().killAll(); });
    TweenHandle later = tweenValue(1.0f, 5.0f);
    e.frame(kFrame);
    EXPECT_FALSE(self.active());
    EXPECT_FALSE(later.active());
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST_F(Tweens, MissingSetterIsRefusedWithAnError) {
    engine::LogCapture logs;
    // A nullptr setter leaves the tween nowhere to write, so the call logs one error and returns
    // an inactive handle.
    TweenHandle t = e.tweens().animate<float>([] { return 0.0f; }, nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 1u);
    t.easing(Easing::Linear).startDelay(1).kill();  // a dead handle does nothing
}

}  // namespace
