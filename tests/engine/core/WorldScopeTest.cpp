// Which world is current, the per-world instance built on it, and the per-world log.

#include "engine/core/WorldScope.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/FrameHook.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/WorldInstance.hpp"
#include "engine/core/WorldLog.hpp"

using engine::Engine;
using engine::World;
using engine::WorldScope;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A manager with one live instance per world, as the game's managers keep theirs.
struct Keeper : engine::Component {
    // One static variable for the whole process, but it reads and writes the entry of the current
    // world. The hooks can use it directly because each runs with its own world current.
    static inline engine::WorldInstance<Keeper> instance;
    void onCreate() override {
        if (instance && instance.get() != this) {
            // Returns without touching instance, so the first keeper stays registered while this
            // one waits to be destroyed.
            world().destroy(object());
            return;
        }
        instance = this;
    }
    void onDestroy() override {
        // A rejected duplicate gets here too. Without the comparison its destruction would clear
        // the entry of the keeper that stayed.
        if (instance.get() == this) instance.reset();
    }
};

// What each of its hooks saw as the current world.
struct Witness : engine::Component {
    // Keeps a reference, so the vector must outlive the component.
    explicit Witness(std::vector<World*>& into) : seen(into) {}
    void onCreate() override { seen.push_back(WorldScope::current()); }
    void onFrame() override { seen.push_back(WorldScope::current()); }
    void onDestroy() override { seen.push_back(WorldScope::current()); }
    std::vector<World*>& seen;
};

}  // namespace

TEST(WorldScope, TheInnermostScopeElseTheLiveWorldEnteredLast) {
    // Holds only while no other engine is alive in the process.
    EXPECT_EQ(WorldScope::current(), nullptr) << "no world at all";
    auto a = std::make_unique<Engine>();
    EXPECT_EQ(WorldScope::current(), a.get()) << "the world made last";
    auto b = std::make_unique<Engine>();
    EXPECT_EQ(WorldScope::current(), b.get());
    {
        const WorldScope inA(*a);
        EXPECT_EQ(WorldScope::current(), a.get());
        {
            const WorldScope inB(*b);
            EXPECT_EQ(WorldScope::current(), b.get()) << "nested: the innermost";
        }
        EXPECT_EQ(WorldScope::current(), a.get()) << "back to the outer scope";
    }
    EXPECT_EQ(WorldScope::current(), b.get()) << "outside: the world entered last";
    a->frame(kFrame);
    EXPECT_EQ(WorldScope::current(), a.get()) << "its frame entered it";
    // Makes b the world entered last again, so that destroying it next shows the fallback to a
    // rather than to nothing.
    b->frame(kFrame);
    b.reset();
    EXPECT_EQ(WorldScope::current(), a.get()) << "a gone world is never current";
    a.reset();
    EXPECT_EQ(WorldScope::current(), nullptr);
}

TEST(WorldScope, EveryHookRunsInItsOwnWorld) {
    // Declared before the engines and so destroyed after them, which leaves a live vector for any
    // hook that runs during their teardown.
    std::vector<World*> seen;
    Engine a, b;
    a.createObject("a").addComponent<Witness>(seen);
    b.createObject("b").addComponent<Witness>(seen);
    {
        // Another world's scope is open while these are made, run and destroyed.
        const WorldScope elsewhere(b);
        a.frame(kFrame);
        // Only asks for the destruction; the object goes during the next frame.
        a.destroy(*a.findByName("a"));
        a.frame(kFrame);
    }
    const WorldScope elsewhere(a);
    b.frame(kFrame);
    // In order: a's creation, b's creation, a's first frame, a's second frame together with its
    // destruction, then b's frame. The scope opened around each call never shows up in place of
    // the hook's own world.
    EXPECT_EQ(seen, (std::vector<World*>{&a, &b, &a, &a, &a, &b}));
}

TEST(WorldInstance, OnePerWorldFirstStaysLaterOneDestroysItself) {
    Engine a, b;
    Keeper& inA = a.createObject("keeper").addComponent<Keeper>();
    Keeper& inB = b.createObject("keeper").addComponent<Keeper>();
    EXPECT_FALSE(inB.object().destroying()) << "the first of its own world";
    Keeper& second = a.createObject("second").addComponent<Keeper>();
    EXPECT_TRUE(second.object().destroying()) << "a later one in the same world";
    // Lets the pending destruction of the second keeper happen, so the checks below also cover its
    // onDestroy.
    a.frame(kFrame);
    b.frame(kFrame);
    {
        const WorldScope scope(a);
        EXPECT_EQ(Keeper::instance.get(), &inA);
    }
    {
        const WorldScope scope(b);
        EXPECT_EQ(Keeper::instance.get(), &inB);
    }
    // Names the world directly, so no scope has to be open.
    EXPECT_EQ(Keeper::instance.in(a).get(), &inA);
    b.destroy(inB.object());
    // Runs inB's onDestroy, which resets the entry of b alone.
    b.frame(kFrame);
    EXPECT_FALSE(Keeper::instance.in(b)) << "gone from its world";
    EXPECT_EQ(Keeper::instance.in(a).get(), &inA) << "the other world's stays";
}

TEST(WorldLog, ALineGoesToItsWorldsSinksAndToTheProcessSinks) {
    engine::LogCapture process;
    Engine a, b;
    std::vector<std::string> inA, inB;
    a.log().addSink([&](engine::LogLevel, std::string_view text) { inA.emplace_back(text); });
    const engine::Log::SinkId idB =
        b.log().addSink([&](engine::LogLevel, std::string_view text) { inB.emplace_back(text); });
    a.createObject("a").addComponent<testing_support::FrameHook>([] { engine::Log::info("from a"); });
    b.createObject("b").addComponent<testing_support::FrameHook>([] { engine::Log::warning("from b"); });
    a.frame(kFrame);
    b.frame(kFrame);
    a.frame(kFrame);
    EXPECT_EQ(inA, (std::vector<std::string>{"from a", "from a"}));
    EXPECT_EQ(inB, (std::vector<std::string>{"from b"}));
    // Two frames of a and one of b make three lines.
    EXPECT_EQ(process.lines().size(), 3u) << "the process's sinks hear every world";
    b.log().removeSink(idB);
    // The hook logs again here, but the removed sink no longer hears it, so inB keeps its single
    // line.
    b.frame(kFrame);
    EXPECT_EQ(inB.size(), 1u);
}

TEST(WorldLog, AWorldHoldsBackOnlyItsOwnLines) {
    engine::LogCapture process;
    Engine a, b;
    // Only b holds back. Log::info names no world, so the scopes below decide whose log gets each
    // line.
    b.log().holdBack();
    {
        const WorldScope scope(a);
        engine::Log::info("a's");
    }
    {
        const WorldScope scope(b);
        engine::Log::info("b's");
    }
    // The line from b has not reached the process's sinks. The assertion also guards the index on
    // the next line.
    ASSERT_EQ(process.lines().size(), 1u);
    EXPECT_EQ(process.lines()[0].text, "a's");
    // Hands over the held lines and ends the holding as well, as the last check shows.
    const std::vector<engine::Log::HeldLine> held = b.log().takeHeld();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].second, "b's");
    EXPECT_FALSE(b.log().holding());
}
