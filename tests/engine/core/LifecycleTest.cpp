/*
 * Pins down when the engine notifies components and in what order, from creation through frames,
 * focus and scene loads to destruction. Most tests attach recorders that append short entries to a
 * shared log, drive the engine by hand and compare the whole log, so a missing, extra or misplaced
 * notification fails. Creating and enabling happen at once when an object is active, while the
 * first-frame notification, destruction and asynchronous loads wait for calls to frame. Tests
 * often clear the log after setup, so that the comparison covers just the step in question.
 */
#include <gtest/gtest.h>

#include "common/Recorder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

using engine::Engine;
using engine::SceneObject;
using testing_support::Recorder;
using Log = std::vector<std::string>;

namespace {
// The step given to each frame call, in seconds; game time in these tests follows from it and not
// from the wall clock.
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Lifecycle, ActivatingAHierarchyNotifiesParentFirstAndStartsNextFrame) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    SceneObject& parent = e.createObject("parent");
    parent.setActive(false);
    SceneObject& child = parent.createChild("child");
    parent.addComponent<Recorder>(log, "p");
    child.addComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty()) << "nothing is created while the object is inactive";

    parent.setActive(true);
    // setActive does this before it returns: each component is created and enabled in turn, and
    // the parent is finished before the child begins. The first-frame entries come later, from
    // frame.
    EXPECT_EQ(log, (Log{"p:create", "p:enable", "c:create", "c:enable"}));
    log.clear();
    e.frame(kFrame);
    EXPECT_EQ(log, (Log{"p:first", "c:first"}));
}

TEST(Lifecycle, InactiveChildStaysUncreatedUntilItIsActivated) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    SceneObject& parent = e.createObject("parent");
    SceneObject& child = parent.createChild("child");
    child.setActive(false);
    child.addComponent<Recorder>(log, "c");
    // Switching the parent off and on must not wake the child, whose own switch is still off.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_TRUE(log.empty());
    child.setActive(true);
    EXPECT_EQ(log, (Log{"c:create", "c:enable"}));
}

TEST(Lifecycle, DeactivateAndDestroyOrder) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    SceneObject& parent = e.createObject("parent");
    SceneObject& child = parent.createChild("child");
    parent.addComponent<Recorder>(log, "p");
    child.addComponent<Recorder>(log, "c");
    e.frame(kFrame);
    log.clear();

    parent.setActive(false);
    EXPECT_EQ(log, (Log{"p:disable", "c:disable"}));
    parent.setActive(true);
    // Drops the entries of the second activation, so that the log below holds the destruction
    // alone.
    log.clear();

    e.destroy(parent);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    // Taken after destroy was called but before the frame that carries it out, while the child
    // still exists.
    engine::Handle<SceneObject> handle(child);
    e.frame(kFrame);
    // Destruction runs from the child up, the reverse of deactivation above, so a parent still
    // exists while its children are torn down.
    EXPECT_EQ(log, (Log{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
    EXPECT_FALSE(handle) << "a handle to a destroyed object reads as empty";
    EXPECT_EQ(e.findByName("parent"), nullptr);
}

// A component on an object that was never active has had no create, so it must get no disable or
// destroy either.
TEST(Lifecycle, DestroyNeverCreatedComponentSendsNothing) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    SceneObject& o = e.createObject("o");
    o.setActive(false);
    o.addComponent<Recorder>(log, "r");
    e.destroy(o);
    e.frame(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DelayedDestroyFollowsTheGameClock) {
    Engine e;
    engine::Handle<SceneObject> o(e.createObject("o"));
    e.destroy(*o, 0.5f);
    // Half a second is 30 frames of 1/60 s. After 29 of them, about 0.483 s, the object must still
    // be there.
    for (int i = 0; i < 29; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(o);
    e.clock().setTimeScale(0);
    for (int i = 0; i < 100; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(o) << "a frozen game clock holds the destruction";
    e.clock().setTimeScale(1);
    // Two frames bring the game time to 31/60, about 0.517 s. The extra frame keeps rounding at
    // exactly 0.5 s from deciding the result.
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_FALSE(o);
}

TEST(Lifecycle, DisabledComponentSkipsFramesAndRestartsWithoutNewFirstFrame) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    auto& r = e.createObject("o").addComponent<Recorder>(log, "r");
    e.frame(kFrame);
    e.frame(kFrame);
    // The first frame counts as an ordinary one too: the component gets its first-frame
    // notification and its frame in the same call.
    EXPECT_EQ(r.frames, 2);
    r.setEnabled(false);
    e.frame(kFrame);
    EXPECT_EQ(r.frames, 2);
    r.setEnabled(true);
    e.frame(kFrame);
    EXPECT_EQ(r.frames, 3);
    // The log has one "first" although the component was enabled twice, since that notification
    // comes once in a component's life.
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:first", "r:disable", "r:enable"}));
}

TEST(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsWhenReenabled) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    auto& r = e.createObject("o").addComponent<Recorder>(log, "r");
    r.setEnabled(false);
    // This frame passes while the component is disabled and must not use up its first-frame
    // notification, which comes with the next one.
    e.frame(kFrame);
    r.setEnabled(true);
    e.frame(kFrame);
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:disable", "r:enable", "r:first"}));
    EXPECT_EQ(r.frames, 1);
}

TEST(Lifecycle, FrameOrderWithinOneFrame) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    auto& a = e.createObject("a").addComponent<Recorder>(log, "a");
    auto& b = e.createObject("b").addComponent<Recorder>(log, "b");
    // Set after the recorders are made; from here on they also log their frame and after-frame
    // calls.
    a.logFrames = b.logFrames = true;
    log.clear();
    e.frame(kFrame);
    // Each phase runs over both objects before the next begins, so in "after" a component can rely
    // on the other having had its frame.
    EXPECT_EQ(log, (Log{"a:first", "b:first", "a:frame", "b:frame", "a:after", "b:after"}));
}

// Focus depends on the object being active and not on the component being enabled: "r" is disabled
// and hears both events, "off" sits on an inactive object and hears neither.
TEST(Lifecycle, FocusReachesDisabledComponentsOfActiveObjects) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    auto& r = e.createObject("o").addComponent<Recorder>(log, "r");
    SceneObject& off = e.createObject("off");
    off.addComponent<Recorder>(log, "off");
    off.setActive(false);
    r.setEnabled(false);
    log.clear();
    e.postFocus(false);
    e.frame(kFrame);
    e.postFocus(true);
    e.frame(kFrame);
    EXPECT_EQ(log, (Log{"r:blur", "r:focus"}));
}

// A focus event that repeats the focus still reaches the handlers; only a change is recorded.
TEST(Lifecycle, EveryFocusEventReachesTheHandlersAndEveryChangeWritesAFocusRecord) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    testing_support::TraceCapture trace{e.trace()};
    e.createObject("o").addComponent<Recorder>(log, "r");
    e.frame(kFrame);
    log.clear();
    // The engine starts out focused, so the first true repeats the state, as does the second
    // false. Four events reach the handler, but just two are changes, one to false and one to
    // true.
    for (bool focused : {true, false, false, true})
        e.postFocus(focused);
    e.frame(kFrame);
    EXPECT_EQ(log, (Log{"r:focus", "r:blur", "r:blur", "r:focus"}));
    EXPECT_EQ(trace.of("focus"),
              (std::vector<std::string>{R"({"kind":"focus","on":false})", R"({"kind":"focus","on":true})"}));
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    auto& r = e.createObject("o").addComponent<Recorder>(log, "r");
    e.frame(kFrame);  // starts it
    for (int i = 0; i < 60; ++i)
        e.frame(kFrame);
    // Fifty steps in sixty frames is one step per 0.02 s of game time, fewer than one a frame, so
    // some frames run without a fixed step.
    EXPECT_EQ(r.fixedSteps, 50);
    e.clock().setTimeScale(0);
    for (int i = 0; i < 60; ++i)
        e.frame(kFrame);
    // Frames go on but game time stands still, so the count does not move.
    EXPECT_EQ(r.fixedSteps, 50);
}

TEST(Lifecycle, TemplateTreeIsCreatedAfterItIsBuilt) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    // The builder adds its own entries between the components, which shows that the whole tree is
    // built before the first create. A component's create can therefore find children that were
    // added after it.
    engine::Template tmpl{"Track", [&](SceneObject& root) {
                              root.addComponent<Recorder>(log, "root");
                              log.push_back("built-root");
                              SceneObject& wall = root.createChild("Wall");
                              wall.addComponent<Recorder>(log, "wall");
                              log.push_back("built-wall");
                          }};
    SceneObject& parent = e.createObject("Map");
    SceneObject& made = e.instantiate(tmpl, &parent);
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_EQ(log,
              (Log{"built-root", "built-wall", "root:create", "root:enable", "wall:create", "wall:enable"}));
}

TEST(Lifecycle, FindingObjectsAndComponents) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    SceneObject& a = e.createObject("a");
    a.setTag("Player");
    SceneObject& hidden = e.createObject("hidden");
    hidden.setTag("Player");
    hidden.addComponent<Recorder>(log, "h");
    hidden.setActive(false);
    SceneObject& deep = a.createChild("x").createChild("y");
    deep.addComponent<Recorder>(log, "deep");

    EXPECT_EQ(e.findWithTag("Player"), &a);
    // The tag search passes over "hidden", which has the same tag but is inactive.
    EXPECT_EQ(e.findAllWithTag("Player").size(), 1u);
    // "hidden" was made earlier and has a recorder too, so getting the deep one shows that
    // findFirst skips inactive objects.
    EXPECT_EQ(e.findFirst<Recorder>(), deep.getComponent<Recorder>());
    EXPECT_EQ(e.findAll<Recorder>().size(), 2u) << "inactive objects count for findAll";
    EXPECT_EQ(a.getComponentInChildren<Recorder>(), deep.getComponent<Recorder>());
    // The path is relative to the object and goes down one name at a time.
    EXPECT_EQ(a.findChild("x/y"), &deep);
    deep.setActive(false);
    // Inactive children are left out by default; passing true, as below, includes them.
    EXPECT_EQ(a.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(a.getComponentInChildren<Recorder>(true), nullptr);
}

TEST(Lifecycle, ReparentingKeepsWorldPositionAndFollowsActivation) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    SceneObject& off = e.createObject("off");
    off.transform().setPosition({10, 0, 0});
    off.setActive(false);
    SceneObject& o = e.createObject("o");
    o.transform().setPosition({1, 2, 3});
    o.addComponent<Recorder>(log, "o");
    log.clear();
    o.setParent(&off);
    // Moving under an inactive parent switches the object off in effect, so its component is
    // disabled at once, without a frame.
    EXPECT_EQ(log, (Log{"o:disable"}));
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-5f);
    // The world position stays at 1 under a parent at 10, so the local one becomes 1 - 10 = -9.
    // With the parent at 20 that gives 20 - 9 = 11.
    EXPECT_NEAR(o.transform().localPosition().x, -9.0f, 1e-5f);
    off.transform().setPosition({20, 0, 0});
    EXPECT_NEAR(o.transform().position().x, 11.0f, 1e-5f) << "children follow their parent";
}

TEST(Lifecycle, ObjectsKeptAcrossScenesSurviveASingleLoad) {
    Log log;  // outlives the engine, whose teardown still notifies
    Engine e;
    // The builder runs when the scene is loaded, not here. It makes one object that is kept and
    // one that belongs to the scene.
    e.registerScene(0, "Boot", [&](Engine& en, engine::Scene&) {
        SceneObject& keeper = en.createObject("keeper");
        keeper.addComponent<Recorder>(log, "k");
        en.keepAcrossScenes(keeper);
        en.createObject("temp").addComponent<Recorder>(log, "t");
    });
    e.registerScene(1, "Game", [](Engine& en, engine::Scene&) { en.createObject("game"); });
    ASSERT_NE(e.loadScene(0), nullptr);
    EXPECT_EQ(log, (Log{"k:create", "k:enable", "t:create", "t:enable"}));
    log.clear();
    auto op = e.loadSceneAsync(1, engine::LoadMode::Single);
    bool completed = false;
    // Stores isDone as seen inside the callback, so the check below also proves that the load
    // already counts as done when the callback runs.
    op->onCompleted([&](engine::SceneLoad& l) { completed = l.isDone(); });
    int frames = 0;
    // The limit of ten frames ends the loop even if the load never completes; the check on
    // `completed` then fails.
    while (!op->isDone() && frames < 10) {
        e.frame(kFrame);
        ++frames;
    }
    EXPECT_TRUE(completed);
    EXPECT_GE(frames, 2) << "an asynchronous load takes a few frames";
    // The old scene keeps running while the load is pending, hence the two "first" entries. Then
    // the temporary object goes, and the keeper gets neither a disable nor a second create.
    EXPECT_EQ(log, (Log{"k:first", "t:first", "t:disable", "t:destroy"}));
    EXPECT_NE(e.findByName("keeper"), nullptr);
    EXPECT_EQ(e.activeScene()->buildIndex(), 1);
}

TEST(Lifecycle, AdditiveLoadKeepsTheActiveSceneUntilToldOtherwise) {
    Engine e;
    e.registerScene(0, "Boot", [](Engine& en, engine::Scene&) { en.createObject("boot"); });
    e.registerScene(1, "Game", [](Engine& en, engine::Scene&) { en.createObject("game"); });
    e.loadScene(0);
    // Called without a mode, which adds the scene to those already loaded, as the count of 2 below
    // confirms.
    auto op = e.loadSceneAsync(1);
    for (int i = 0; i < engine::Engine::kLoadFrames; ++i)
        e.frame(kFrame);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(e.sceneCount(), 2u);
    EXPECT_EQ(e.activeScene()->buildIndex(), 0);
    ASSERT_TRUE(e.setActiveScene(*op->scene()));
    // New objects go into the active scene, so this one lands in the scene just made active.
    EXPECT_EQ(e.createObject("new").scene(), op->scene());
    EXPECT_NE(e.findByName("boot"), nullptr);
}

TEST(Lifecycle, AHeldLoadWaitsUnbuiltUntilReleased) {
    Engine e;
    e.registerScene(0, "Boot", [](Engine& en, engine::Scene&) { en.createObject("boot"); });
    e.registerScene(1, "Game", [](Engine& en, engine::Scene&) { en.createObject("game"); });
    e.loadScene(0);
    e.holdSceneLoads(true);
    auto op = e.loadSceneAsync(1);
    // Three times the frames a load normally needs, so still being unfinished is due to the hold
    // and not to a lack of time.
    for (int i = 0; i < 3 * engine::Engine::kLoadFrames; ++i)
        e.frame(kFrame);
    EXPECT_FALSE(op->isDone());
    // The builder has not run at all: a held load leaves no half-built objects to be found.
    EXPECT_EQ(e.findByName("game"), nullptr);
    e.holdSceneLoads(false);
    for (int i = 0; i < engine::Engine::kLoadFrames; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(e.findByName("game"), nullptr);
}

TEST(Lifecycle, UnknownSceneIsReported) {
    engine::LogCapture capture;
    Engine e;
    // An unregistered index gives null from both ways of loading, so callers must check the result
    // before using it.
    EXPECT_EQ(e.loadScene(7), nullptr);
    EXPECT_EQ(e.loadSceneAsync(7), nullptr);
    EXPECT_TRUE(capture.contains("build index 7"));
}

namespace {
// Switches its own object off as soon as it is created, like a panel that starts hidden.
struct HideOnCreate : engine::Component {
    // Runs while setActive(true) on the same object is still notifying its components, so the
    // engine has to notice the change partway through.
    void onCreate() override { object().setActive(false); }
};
// Adds a sibling component and a child object from its frame handler.
struct Spawner : engine::Component {
    Log* log = nullptr;
    void onFrame() override {
        if (spawned) return;
        // Set before anything is added, so later frames return early and the additions happen
        // once.
        spawned = true;
        object().addComponent<Recorder>(*log, "added");
        object().createChild("kid").addComponent<Recorder>(*log, "kid");
    }
    bool spawned = false;
};
}  // namespace

TEST(Lifecycle, NotificationsThatChangeTheHierarchyMidway) {
    Log log;
    Engine e;
    SceneObject& panel = e.createObject("panel");
    panel.setActive(false);
    panel.addComponent<HideOnCreate>();
    panel.addComponent<Recorder>(log, "later");
    // The first component switches the panel off during its create, so the pass stops before it
    // reaches the recorder.
    panel.setActive(true);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(log.empty()) << "the second component waits until the panel is shown";
    // The hiding component was created the first time and is not created again, so the panel now
    // stays on and the recorder gets its turn.
    panel.setActive(true);
    EXPECT_EQ(log, (Log{"later:create", "later:enable"}));

    log.clear();
    auto& spawner = e.createObject("spawner").addComponent<Spawner>();
    // Must be set before the first frame, because onFrame dereferences the pointer.
    spawner.log = &log;
    // The first frame lets the spawner add its component and child, which are created and enabled
    // at once. By the end of the second, both have had their first frame, each exactly once.
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(log, (Log{"later:first", "added:create", "added:enable", "kid:create", "kid:enable",
                        "added:first", "kid:first"}));
}
