// Handlers that change the world while the engine walks it: destroy, reparent, instantiate, schedule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FrameHook.hpp"
#include "common/Recorder.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Signal.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"

using engine::Engine;
using engine::SceneObject;
using testing_support::FrameHook;
using testing_support::Recorder;
using Log = std::vector<std::string>;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Ticker : engine::Component {
    // Starts null and onFrame writes through it unchecked, so whoever adds a Ticker must set it
    // before the next frame runs.
    int* count = nullptr;
    void onFrame() override { ++*count; }
};
// Schedules a call on a component that is already on its way out. The name is offered in onCreate
// so that callLater has a "save" to refer to.
struct CallsLaterOnDestroy : engine::Component {
    void onCreate() override {
        offer("save", [] {});
    }
    void onDestroy() override { callLater("save", 0.0f); }
};
// Adds a child to an object while that object is being destroyed. The child carries a Ticker, so
// if it outlived its parent it would show up in the count.
struct SpawnsChildOnDestroy : engine::Component {
    int* count = nullptr;
    void onDestroy() override { object().createChild("debris").addComponent<Ticker>().count = count; }
};
struct ReturnsToRootOnDisable : engine::Component {
    void onDisabled() override {
        // Leaving the parent changes its child list while the deactivation is walking it. An
        // object that is already a root is left alone.
        if (object().parent()) object().setParent(nullptr);
    }
};
// Instantiates a child under itself from inside onCreate. The ready flag is set only after that
// nested call returns, so an onEnabled arriving in the middle of onCreate would log
// "pool:enable-before-ready".
struct Pool : engine::Component {
    Log* log = nullptr;
    bool ready = false;
    void onCreate() override {
        log->push_back("pool:create-begin");
        engine().instantiate(engine::Template{"item", [](SceneObject&) {}}, &object());
        ready = true;
        log->push_back("pool:create-end");
    }
    void onEnabled() override { log->push_back(ready ? "pool:enable" : "pool:enable-before-ready"); }
};

// Hears one pass of the frame: counts what it hears and runs its action, if any.
struct Reactor : engine::Component {
    // The test's victims set only heard and its player sets only act, so the player's own calls
    // are not counted.
    int* heard = nullptr;
    std::function<void()> act;
    void react() {
        if (heard) ++*heard;
        if (act) act();
    }
};
struct HearsFocus : Reactor {
    void onFocus(bool) override { react(); }
};
struct HearsFixedStep : Reactor {
    void onFixedStep() override { react(); }
};
struct HearsContact : Reactor {
    void onContactBegin(engine::Collider&) override { react(); }
};
struct HearsFirstFrame : Reactor {
    void onFirstFrame() override { react(); }
};
struct HearsFrame : Reactor {
    void onFrame() override { react(); }
};
struct HearsAfterFrame : Reactor {
    void onAfterFrame() override { react(); }
};
struct HearsOverlay : Reactor {
    void onOverlay(engine::Overlay&) override { react(); }
};
// Gives each reactor type a plain function with one signature, so a table can hold pointers to
// them. It returns the base type, through which heard and act are set.
template <typename T>
Reactor& AddReactor(SceneObject& o) {
    return o.addComponent<T>();
}
}  // namespace

TEST(Reentrancy, ASceneLoadFromAFrameHandlerLeavesTheRestOfThePassSafe) {
    Engine e;
    int ticks = 0;
    e.registerScene(1, "level", [&](Engine& en, engine::Scene&) {
        for (int i = 0; i < 8; ++i)
            en.createObject("t").addComponent<Ticker>().count = &ticks;
    });
    e.registerScene(2, "empty", {});
    e.loadScene(2);
    // Created before the level's tickers and kept across scenes, so its hook survives the loads
    // and can act ahead of them.
    SceneObject& manager = e.createObject("manager");
    e.keepAcrossScenes(manager);
    int frame = 0;
    manager.addComponent<FrameHook>([&] {
        // Waits for the second frame so that the tickers have run once before their scene is
        // replaced in the middle of the pass.
        if (++frame == 2) e.loadScene(2);
    });
    e.loadScene(1);
    e.frame(kFrame);
    e.frame(kFrame);
    e.frame(kFrame);
    // Eight tickers times one frame gives 8. A ticker still run after the load in frame two would
    // push the count higher.
    EXPECT_EQ(ticks, 8) << "only the first frame of the level ran its handlers";
}

TEST(Reentrancy, WhatDestroyHandlersLeaveBehindGoesWithTheirObject) {
    Engine e;
    int ticks = 0;
    SceneObject& crate = e.createObject("crate");
    crate.addComponent<SpawnsChildOnDestroy>().count = &ticks;
    // Both components share one object, so a single destroy leaves a new child and a newly
    // scheduled call behind.
    crate.addComponent<CallsLaterOnDestroy>();
    e.frame(kFrame);
    e.destroy(crate);
    e.frame(kFrame);
    e.frame(kFrame);  // a dangling child or call would run here (the sanitizer build catches it)
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(e.findByName("debris"), nullptr);
}

TEST(Reentrancy, AChildLeavingFromOnDisabledDoesNotHideItsSiblingFromTheDeactivation) {
    Log log;
    Engine e;
    SceneObject& panel = e.createObject("panel");
    // The leaving child must come before its sibling. When "a" drops out, "b" moves up into its
    // place, and a walk by index over the live list would step past it.
    panel.createChild("a").addComponent<ReturnsToRootOnDisable>();
    SceneObject& b = panel.createChild("b");
    auto& rb = b.addComponent<Recorder>(log, "b");
    e.frame(kFrame);
    panel.setActive(false);
    EXPECT_FALSE(b.activeInHierarchy());
    // Read after the deactivation, so the comparison covers only the frame that follows.
    const int before = rb.frames;
    e.frame(kFrame);
    EXPECT_EQ(rb.frames, before);
}

TEST(Reentrancy, InstantiatingFromOnCreateKeepsCreateBeforeEnable) {
    Log log;
    Engine e;
    // Pool's onCreate writes to log, which is assigned after addComponent returns. This relies on
    // onCreate waiting until the template's setup function has finished.
    e.instantiate({"spawner", [&](SceneObject& r) { r.addComponent<Pool>().log = &log; }});
    EXPECT_EQ(log, (Log{"pool:create-begin", "pool:create-end", "pool:enable"}));
}

TEST(Reentrancy, DestroyingReadsTrueAsSoonAsDestructionIsAskedFor) {
    Log log;
    Engine e;
    SceneObject& coin = e.createObject("coin");
    auto& part = coin.createChild("shine").addComponent<Recorder>(log, "x");
    SceneObject& later = e.createObject("later");
    // No frame runs in this test, so the objects are still there to be read: destroy marks them at
    // once and removes them later.
    e.destroy(coin);
    e.destroy(later, 1.0f);
    EXPECT_TRUE(coin.destroying());
    EXPECT_TRUE(part.destroying()) << "children and their components go with it";
    EXPECT_FALSE(later.destroying()) << "a delayed destruction is not due yet";
}

TEST(Reentrancy, SignalListenersMayAddAndRemoveListenersWhileRaised) {
    engine::Signal<int> sig;
    std::vector<std::string> heard;
    int selfId = 0;
    // The listener owns a share of this string, so reading it after the listener removes itself
    // shows whether the running closure is still alive.
    auto text = std::make_shared<std::string>("once");
    // selfId is captured by reference because its value is known only once add has returned.
    selfId = sig.add([&, text](int) {
        sig.remove(selfId);  // a one-shot listener
        heard.push_back(*text);
    });
    sig.add([&](int v) {
        // Adding here may grow the listener list while this closure runs. The next line still
        // reads its captures, so the running closure must stay valid.
        sig.add([&](int w) { heard.push_back("late " + std::to_string(w)); });
        heard.push_back("second " + std::to_string(v));
    });
    sig.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "second 1"}))
        << "added listeners wait for the next raise";
    heard.clear();
    sig.raise(2);
    // The one-shot is gone and the listener added in the first raise now answers. The second raise
    // adds another one, which has to wait, hence one "late 2" and not two.
    EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "late 2"}));
}

TEST(Reentrancy, ARepeatingCallWithoutIntervalRunsOnceAFrame) {
    struct Ping : engine::Component {
        int n = 0;
        void onCreate() override {
            offer("tick", [this] { ++n; });
        }
    };
    Engine e;
    auto& p = e.createObject("p").addComponent<Ping>();
    // With a zero interval the next due time never moves forward, so a loop that catches up on
    // missed calls would not end. One call per frame gives 3 after three frames.
    p.callRepeating("tick", 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        e.frame(kFrame);
    EXPECT_EQ(p.n, 3);
}

TEST(Reentrancy, EveryPassOfTheFrameSurvivesAHandlerThatLoadsASceneOrDestroysObjects) {
    struct Case {
        const char* pass;
        // Pointer to an AddReactor instance, which decides the pass that both the player and the
        // victims listen to.
        Reactor& (*add)(SceneObject&);
    };
    const Case passes[] = {
        {"focus", &AddReactor<HearsFocus>},      {"fixed step", &AddReactor<HearsFixedStep>},
        {"contacts", &AddReactor<HearsContact>}, {"first frame", &AddReactor<HearsFirstFrame>},
        {"frame", &AddReactor<HearsFrame>},      {"after frame", &AddReactor<HearsAfterFrame>},
        {"overlay", &AddReactor<HearsOverlay>},
    };
    for (const Case& c : passes) {
        for (const bool load : {true, false}) {
            SCOPED_TRACE(std::string(c.pass) + (load ? ", a scene load" : ", destroying objects"));
            // A fresh engine for each of the 14 runs, seven passes times two actions, so nothing
            // carries over between them.
            Engine e;
            int heard = 0;
            // Handles rather than references, because the victims may be gone by the time the
            // action looks at them.
            std::vector<engine::Handle<SceneObject>> victims;
            // Touching triggers over the player, so the contact pass has something to walk too.
            e.registerScene(1, "level", [&](Engine& en, engine::Scene&) {
                for (int i = 0; i < 8; ++i) {
                    SceneObject& v = en.createObject("victim");
                    v.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
                    c.add(v).heard = &heard;
                    victims.emplace_back(v);
                }
            });
            e.registerScene(2, "empty", {});
            e.loadScene(2);
            // Made first, so it comes before the victims in every pass.
            SceneObject& player = e.createObject("player");
            e.keepAcrossScenes(player);
            player.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), false);
            player.addComponent<engine::RigidBody>();
            bool acted = false;
            int heardAtAction = 0;
            // Acts once, the first time the player hears the pass, and notes how many calls the
            // victims had heard by then. The victims list is captured by reference because the
            // level fills it later.
            c.add(player).act = [&] {
                if (acted) return;
                acted = true;
                heardAtAction = heard;
                if (load) {
                    e.loadScene(2);
                } else {
                    for (auto& v : victims)
                        if (v) e.destroy(*v);
                }
            };
            e.loadScene(1);
            int heardAfterActionFrame = -1;
            for (int f = 0; f < 12; ++f) {
                // Alternates between gaining and losing focus, so the focus pass has a change to
                // deliver in each frame.
                e.postFocus(f % 2 == 0);
                e.frame(kFrame);
                // Taken once, at the end of the frame in which the action ran; -1 means not taken
                // yet.
                if (acted && heardAfterActionFrame < 0) heardAfterActionFrame = heard;
            }
            // If the handler never ran, the comparisons below would say nothing about the pass.
            ASSERT_TRUE(acted);
            if (load) {
                // A scene load is held to the stricter rule: the count may not move after the
                // action. Victims that are merely destroyed may still hear the rest of that frame,
                // so they are checked from its end.
                EXPECT_EQ(heard, heardAtAction) << "an unloaded victim heard the rest of the pass";
            }
            EXPECT_EQ(heard, heardAfterActionFrame) << "a destroyed victim heard a later frame";
            EXPECT_EQ(e.findByName("victim"), nullptr);
        }
    }
}
