/*
 * Checks a particle effect's emission, motion and lifetime, and how it depends on the engine
 * around it. Some tests call step() with quarter or half seconds, which floats hold exactly, so
 * counts and positions can be worked out by hand. Others run whole engine frames to bring in the
 * clock, the object's active state and the UI's list of effects. play() emits the burst at once,
 * and later steps add particles at the emission rate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/UiSystem.hpp"

using engine::Engine;
using engine::ParticleEffect;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Base settings for tests that count particles: nothing is emitted over time and particles outlive
// the test, so a changed count comes from what the test itself sets.
ParticleEffect::Settings quiet() {
    ParticleEffect::Settings s;
    s.emissionRate = 0;
    s.lifetime = 100;
    return s;
}

engine::EngineOptions seeded(std::uint64_t seed) {
    engine::EngineOptions o;
    o.seed = seed;
    return o;
}

// Money rain as the HUD plays it: a burst, a steady rate, a cone, gravity, fading out.
std::vector<ParticleEffect::Particle> rain(std::uint64_t seed, int frames) {
    Engine e(seeded(seed));
    ParticleEffect::Settings s;
    s.burstCount = 12;
    s.emissionRate = 40;
    // With 45 frames, 0.75 s, the burst is still within this lifetime when the caller compares.
    s.lifetime = 0.8f;
    s.startSpeedMin = 100;
    s.startSpeedMax = 300;
    s.gravity = {0, -500, 0};
    s.colorEnd = {1, 1, 1, 0};
    auto& fx = e.createObject("rain").addComponent<ParticleEffect>(s);
    fx.play();
    for (int i = 0; i < frames; ++i)
        e.frame(kFrame);
    return fx.particles();
}

// Compares exactly, without a tolerance: a replay has to repeat the same arithmetic. The counts
// are compared first so that b[i] stays in range.
bool same(const std::vector<ParticleEffect::Particle>& a, const std::vector<ParticleEffect::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].color != b[i].color || a[i].size != b[i].size)
            return false;
    return true;
}

}  // namespace

TEST(ParticleEffect, ASeedReplaysTheSameParticles) {
    const auto first = rain(7, 45);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same(first, rain(7, 45)));
    // Another seed has to differ, or a generator that ignores its seed would pass.
    EXPECT_FALSE(same(first, rain(8, 45)));
}

TEST(ParticleEffect, BurstsEmitTheirCountUpToTheMaximum) {
    Engine e;
    ParticleEffect::Settings s = quiet();
    s.burstCount = 25;
    auto& fx = e.createObject("smoke").addComponent<ParticleEffect>(s);
    fx.play();
    EXPECT_EQ(fx.particleCount(), 25u);
    fx.play();  // played again while the first burst is alive
    EXPECT_EQ(fx.particleCount(), 50u);

    s.maxParticles = 30;
    // Lowering the maximum cuts the 50 living particles to 30, and the next burst finds no room.
    fx.setSettings(s);
    EXPECT_EQ(fx.particleCount(), 30u);
    fx.play();
    EXPECT_EQ(fx.particleCount(), 30u);
}

TEST(ParticleEffect, CyclesEmitAtTheRateThenStopOrLoopWithANewBurst) {
    Engine e;
    ParticleEffect::Settings s = quiet();
    s.emissionRate = 8;
    s.duration = 1;
    s.burstCount = 3;
    s.looping = false;
    auto& fx = e.createObject("fx").addComponent<ParticleEffect>(s);
    fx.play();
    // Each step emits 8 * 0.25 = 2, so one second gives 8 on top of the burst of 3, and the cycle
    // ends with the fourth step.
    for (int i = 0; i < 4; ++i)
        fx.step(0.25f);
    EXPECT_EQ(fx.particleCount(), 3u + 8u);
    EXPECT_FALSE(fx.isPlaying());
    fx.step(0.25f);
    EXPECT_EQ(fx.particleCount(), 11u) << "a finished cycle emits no more";

    s.looping = true;
    fx.setSettings(s);
    // The 11 particles of the first run live for 100 s and would be counted again.
    fx.clear();
    fx.play();
    for (int i = 0; i < 6; ++i)
        fx.step(0.25f);  // one and a half cycles
    // A full cycle gives 3 + 8, then come a new burst of 3 and 4 from half a cycle; cycleTime
    // starts over with the second cycle.
    EXPECT_EQ(fx.particleCount(), 3u + 8u + 3u + 4u);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FLOAT_EQ(fx.cycleTime(), 0.5f);
}

TEST(ParticleEffect, ParticlesAgeFadeFallAndDie) {
    Engine e;
    ParticleEffect::Settings s = quiet();
    s.burstCount = 1;
    s.lifetime = 1;
    s.shape = ParticleEffect::Shape::Box;
    s.boxSize = glm::vec3(0.0f);
    s.startSpeedMin = s.startSpeedMax = 2;  // straight up the box's axis
    s.gravity = {0, -4, 0};
    s.colorStart = {1, 0, 0, 1};
    s.colorEnd = {0, 0, 1, 0};
    auto& fx = e.createObject("fx").addComponent<ParticleEffect>(s);
    fx.play();
    // Velocity changes before position: 2 - 4 * 0.25 = 1 moves the particle by 0.25, then the
    // velocity reaches 0 and adds nothing. The other order would give 0.75.
    fx.step(0.25f);
    fx.step(0.25f);
    ASSERT_EQ(fx.particleCount(), 1u);
    const ParticleEffect::Particle& p = fx.particles()[0];
    EXPECT_FLOAT_EQ(p.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(p.position.y, 0.25f * 1.0f + 0.25f * 0.0f);
    EXPECT_EQ(p.color, glm::vec4(0.5f, 0, 0.5f, 0.5f));

    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.isAlive()) << "a stopped effect lets its particles run out";
    // The age reaches exactly the lifetime of 1 s, which counts as dead. p must not be read from
    // here on, as its particle is gone.
    fx.step(0.5f);
    EXPECT_EQ(fx.particleCount(), 0u);
    EXPECT_FALSE(fx.isAlive());
}

TEST(ParticleEffect, RunsOnTheGameClockAndStopsWithItsObject) {
    Engine e;
    ParticleEffect::Settings s = quiet();
    s.emissionRate = 60;
    auto& fx = e.createObject("fx").addComponent<ParticleEffect>(s);
    fx.play();
    e.frame(kFrame);  // the first frame starts the component
    const std::size_t afterStart = fx.particleCount();
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    // One particle per frame at 60 a second; the tolerance of 1 takes up rounding in the summed
    // frame times.
    EXPECT_NEAR(static_cast<double>(fx.particleCount() - afterStart), 30.0, 1.0);

    e.clock().setTimeScale(0);  // paused game: no time, no particles
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    const std::size_t paused = fx.particleCount();
    EXPECT_NEAR(static_cast<double>(paused - afterStart), 30.0, 1.0);
    // Time runs again first, so the inactive object alone has to hold emission back.
    e.clock().setTimeScale(1);
    fx.object().setActive(false);
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    EXPECT_EQ(fx.particleCount(), paused);
}

TEST(ParticleEffect, WorldParticlesStayWhereTheyWereBornLocalOnesFollow) {
    Engine e;
    ParticleEffect::Settings s = quiet();
    s.burstCount = 1;
    s.shape = ParticleEffect::Shape::Point;
    s.startSpeedMin = s.startSpeedMax = 0;
    engine::SceneObject& o = e.createObject("emitter");
    o.transform().setPosition({10, 0, 0});
    auto& local = o.addComponent<ParticleEffect>(s);
    s.space = ParticleEffect::Space::World;
    auto& world = o.addComponent<ParticleEffect>(s);
    local.play();
    world.play();
    EXPECT_EQ(local.particles()[0].position, glm::vec3(0, 0, 0)) << "relative to the emitter";
    EXPECT_EQ(world.particles()[0].position, glm::vec3(10, 0, 0));
}

TEST(ParticleEffect, SteadyEmissionNeverReallocatesTheParticleStore) {
    Engine e;
    ParticleEffect::Settings s;
    s.maxParticles = 64;
    s.emissionRate = 600;  // far more than the store holds at once
    s.lifetime = 0.2f;
    auto& fx = e.createObject("fx").addComponent<ParticleEffect>(s);
    fx.play();
    // At 10 particles a frame and 12 frames of life, about 120 would compete for 64 places. The
    // address must hold from here on, so the room has to be reserved by the time play() returns.
    const auto* store = fx.particles().data();
    for (int i = 0; i < 120; ++i) {
        e.frame(kFrame);
        ASSERT_LE(fx.particleCount(), 64u);
        ASSERT_EQ(fx.particles().data(), store) << "frame " << i;
    }
    EXPECT_EQ(fx.particleCount(), 64u);
}

TEST(ParticleEffect, TheUiKeepsTheLiveEffectsForTheDrawer) {
    Engine e;
    // Handles in the list can be empty; those are skipped, so the result holds living effects in
    // list order.
    auto live = [&e] {
        std::vector<const ParticleEffect*> out;
        for (const auto& h : e.require<engine::UiSystem>().particleEffects())
            if (h) out.push_back(h.get());
        return out;
    };
    auto& a = e.createObject("a").addComponent<ParticleEffect>(quiet());
    auto& b = e.createObject("b").addComponent<ParticleEffect>(quiet());
    // Neither effect has been played: being active and enabled is enough to be listed.
    EXPECT_EQ(live(), (std::vector<const ParticleEffect*>{&a, &b}));
    a.object().setActive(false);
    b.setEnabled(false);
    EXPECT_TRUE(live().empty());
    a.object().setActive(true);
    EXPECT_EQ(live(), (std::vector<const ParticleEffect*>{&a}));
    e.destroy(a.object());
    e.frame(kFrame);
    EXPECT_TRUE(live().empty()) << "a destroyed effect leaves the list";
}
