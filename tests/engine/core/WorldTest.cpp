/*
 * Checks how a world hands out its subsystems: each is looked up by the type it was provided as,
 * and the result must be the very object the engine's own accessor returns. Replacing one changes
 * what the lookup finds, and separate worlds share neither subsystems nor state. A probe component
 * also looks them up during teardown, which requires them to outlast the components.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/StatsRenderer.hpp"

using engine::Engine;
using engine::World;

namespace {

// A type no world is given, so looking it up has to fail.
struct NeverProvided {};

// Notes, at each teardown notification, whether the subsystems are still there to be reached.
struct TeardownProbe : engine::Component {
    // Keeps a reference, so the vector must live longer than the engine that destroys the probe.
    explicit TeardownProbe(std::vector<std::string>& into) : log(into) {}
    void onDisabled() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void note(const std::string& hook) {
        // One missing subsystem is enough to turn the note into ":missing".
        const bool all = world().get<engine::Physics>() && world().get<engine::Screen>() &&
                         world().get<engine::Renderer>();
        log.push_back(hook + (all ? ":subsystems" : ":missing"));
    }
    std::vector<std::string>& log;
};

}  // namespace

TEST(World, TheEngineProvidesEachSubsystemUnderItsOwnType) {
    Engine e;
    // Each row pairs the looked-up pointer with the address from the accessor; void pointers let
    // the different types share one table.
    const std::vector<std::tuple<const char*, const void*, const void*>> cases = {
        {"Input", e.get<engine::Input>(), &e.input()},
        {"Physics", e.get<engine::Physics>(), &e.physics()},
        {"TweenManager", e.get<engine::TweenManager>(), &e.tweens()},
        {"UiSystem", e.get<engine::UiSystem>(), &e.ui()},
        {"Overlay", e.get<engine::Overlay>(), &e.overlay()},
        {"Device", e.get<engine::Device>(), &e.device()},
        {"Screen", e.get<engine::Screen>(), &e.screen()},
        {"DataFolder", e.get<engine::DataFolder>(), &e.dataFolder()},
        {"PrefsStore", e.get<engine::PrefsStore>(), &e.prefs()},
        {"Renderer", e.get<engine::Renderer>(), &e.renderer()},
        {"RenderModel", e.get<engine::RenderModel>(), &e.renderModel()},
        {"Audio", e.get<engine::Audio>(), &e.audio()},
        {"const Screen", static_cast<const World&>(e).get<const engine::Screen>(), &e.screen()},
    };
    for (const auto& [name, found, owned] : cases) {
        EXPECT_NE(found, nullptr) << name;
        EXPECT_EQ(found, owned) << name;
    }
}

TEST(World, ASubsystemIsFoundByTheTypeItWasProvidedAsAndAReplacementReplacesIt) {
    Engine e;
    e.setRenderer(std::make_unique<engine::StatsRenderer>());
    EXPECT_EQ(e.get<engine::Renderer>(), &e.renderer());
    EXPECT_NE(dynamic_cast<engine::StatsRenderer*>(e.get<engine::Renderer>()), nullptr);
    EXPECT_EQ(e.get<engine::StatsRenderer>(), nullptr) << "provided as a Renderer, not as itself";
    // Passing null does not leave the world without a renderer: a NullRenderer takes the place.
    e.setRenderer(nullptr);
    EXPECT_NE(dynamic_cast<engine::NullRenderer*>(e.get<engine::Renderer>()), nullptr);

    EXPECT_EQ(e.get<NeverProvided>(), nullptr);
    // require ends the process where get returns null, so this runs as a death test. The pattern
    // skips whatever namespace text precedes the type name.
    EXPECT_DEATH(e.require<NeverProvided>(), "This world has no subsystem of type .*::NeverProvided");
}

TEST(World, TwoWorldsSideBySideKeepTheirOwnSubsystemsAndState) {
    struct Tally {
        int count = 0;
    };
    Engine a;
    Engine b;
    EXPECT_NE(a.get<engine::Physics>(), b.get<engine::Physics>());
    // State is created on first use from its default values and kept per world and type: two
    // increments in a reach 2 while b still starts at 0.
    ++a.state<Tally>().count;
    ++a.state<Tally>().count;
    EXPECT_EQ(&a.state<Tally>(), &a.state<Tally>());
    EXPECT_EQ(a.state<Tally>().count, 2);
    EXPECT_EQ(b.state<Tally>().count, 0);
}

TEST(World, ComponentsReachTheirWorldAndItsSubsystemsUntilTheLastTeardownNotification) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still notifies
    {
        Engine e;
        engine::SceneObject& o = e.createObject("probe");
        auto& probe = o.addComponent<TeardownProbe>(log);
        EXPECT_EQ(&probe.world(), static_cast<World*>(&e));
        EXPECT_EQ(&probe.engine(), &e);
        EXPECT_EQ(&o.engine(), &e);
        // One probe is kept across scenes and the other belongs to a scene, so both ways of
        // holding objects are covered when the engine goes out of scope.
        e.keepAcrossScenes(o);
        e.createObject("in a scene").addComponent<TeardownProbe>(log);
    }
    // Each probe gives two notes, disable before destroy, and finds all three subsystems both
    // times.
    EXPECT_EQ(log, (std::vector<std::string>{"disable:subsystems", "destroy:subsystems", "disable:subsystems",
                                             "destroy:subsystems"}));
}
