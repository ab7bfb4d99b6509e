/*
 * Drives coroutines through engine frames of a sixtieth of a second and compares the log they
 * leave on their host component. Starting a routine runs it to its first wait; later engine frames
 * resume it when that wait is over. The returned handle is used to stop it, ask whether it still
 * runs, or let another routine wait for it. The host owns its routines, so deactivating its object
 * or destroying the component ends them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

using engine::Engine;
using engine::Routine;
using engine::RoutineHandle;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Owner of the routines and the notebook they write to. fixedSteps lets a routine record how many
// fixed steps had run when it woke.
struct Host : engine::Component {
    std::vector<std::string> log;
    int fixedSteps = 0;
    void onFixedStep() override { ++fixedSteps; }
};

Routine waitGame(Host& h, float s) {
    h.log.push_back("begin");
    co_await engine::WaitSeconds{s};
    h.log.push_back("game");
}
Routine waitReal(Host& h, float s) {
    co_await engine::WaitRealSeconds{s};
    h.log.push_back("real");
}
// Logs the engine's frame number at each wake, so a skipped or doubled frame shows in the text.
Routine frames(Host& h, int n) {
    for (int i = 0; i < n; ++i) {
        co_await engine::NextFrame{};
        h.log.push_back("f" + std::to_string(h.engine().clock().frameCount()));
    }
}
Routine child(Host& h) {
    h.log.push_back("child-begin");
    co_await engine::NextFrame{};
    h.log.push_back("child-end");
}
Routine parent(Host& h) {
    h.log.push_back("parent-begin");
    // The child is awaited directly, without startRoutine: it runs up to its own wait inside this
    // call, and the parent goes on in the same frame in which the child ends.
    co_await child(h);
    h.log.push_back("parent-end");
}
Routine forever(Host& h) {
    while (true) {
        co_await engine::NextFrame{};
        h.log.push_back("tick");
    }
}
}  // namespace

TEST(Routine, RunsToFirstWaitAtOnceAndResumesOnTheGameClock) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    h.startRoutine(waitGame(h, 0.5f));
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin"}));
    int n = 0;
    // The limit of 100 ends the loop if the routine never wakes; the count below then fails.
    while (h.log.size() < 2 && n < 100) {
        e.frame(kFrame);
        ++n;
    }
    // 0.5 s at 60 frames a second is 30 frames, neither one early nor one late.
    EXPECT_EQ(n, 30);
}

TEST(Routine, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    e.clock().setTimeScale(0);
    h.startRoutine(waitGame(h, 0.1f));
    h.startRoutine(waitReal(h, 0.1f));
    // Sixty frames hand over one full second, ten times the real wait, while game time stands
    // still.
    for (int i = 0; i < 60; ++i)
        e.frame(kFrame);
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin", "real"}));
    e.clock().setTimeScale(1);
    // The game wait of 0.1 s still has its full length to go, which is six frames; the seventh
    // leaves room for rounding.
    for (int i = 0; i < 7; ++i)
        e.frame(kFrame);
    EXPECT_EQ(h.log.back(), "game");
}

TEST(Routine, NextFrameResumesOncePerFrameStartingWithTheNextOne) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    e.frame(kFrame);
    h.startRoutine(frames(h, 3));
    for (int i = 0; i < 5; ++i)
        e.frame(kFrame);
    // Frame 1 had passed before the start, so the first wake is in frame 2. Five more frames run,
    // but the routine ends after three.
    EXPECT_EQ(h.log, (std::vector<std::string>{"f2", "f3", "f4"}));
}

TEST(Routine, NestedRoutineRunsInlineAndParentResumesAfterIt) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    h.startRoutine(parent(h));
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    e.frame(kFrame);
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST(Routine, StopRules) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    auto& r = e.routines();

    // By handle.
    RoutineHandle a = h.startRoutine(forever(h));
    e.frame(kFrame);
    h.stopRoutine(a);
    e.frame(kFrame);
    // The one line comes from the frame before the stop.
    EXPECT_EQ(h.log.size(), 1u);
    EXPECT_FALSE(r.isRunning(a));

    // Disabling the component does not stop them; deactivating the object does.
    h.log.clear();
    RoutineHandle b = h.startRoutine(forever(h));
    h.setEnabled(false);
    e.frame(kFrame);
    EXPECT_EQ(h.log.size(), 1u);
    h.object().setActive(false);
    EXPECT_FALSE(r.isRunning(b));
    h.object().setActive(true);
    // The host is made active and enabled again, because the next start needs an active object.
    h.setEnabled(true);

    // Starting on an inactive object is refused with a log line.
    {
        engine::LogCapture capture;
        h.object().setActive(false);
        // The refused start returns a handle that tests as false, and the routine body never gets
        // to log.
        EXPECT_FALSE(h.startRoutine(forever(h)));
        EXPECT_TRUE(capture.contains("inactive"));
        h.object().setActive(true);
    }

    // Stop all, and destruction.
    RoutineHandle c = h.startRoutine(forever(h));
    RoutineHandle d = h.startRoutine(forever(h));
    h.stopAllRoutines();
    EXPECT_FALSE(r.isRunning(c));
    EXPECT_FALSE(r.isRunning(d));
    RoutineHandle f = h.startRoutine(forever(h));
    e.destroy(h);
    e.frame(kFrame);
    EXPECT_FALSE(r.isRunning(f));
    // Counts the whole engine's routines, so none of those stopped earlier may linger either.
    EXPECT_EQ(r.runningCount(), 0u);
}

TEST(Routine, StoppingItselfFromInsideEndsAtTheNextWait) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    struct Self {
        static Routine run(Host& host) {
            host.log.push_back("a");
            // A running coroutine cannot be cut off in mid-body. The stop only marks its end, so
            // "b" is still logged and control does not come back after the next wait.
            host.stopAllRoutines();
            host.log.push_back("b");
            co_await engine::NextFrame{};
            host.log.push_back("never");
        }
    };
    h.startRoutine(Self::run(h));
    e.frame(kFrame);
    EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.routines().runningCount(), 0u);
}

TEST(Routine, ConditionEndOfFrameFixedStepAndOtherRoutineWaits) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    bool flag = false;
    struct R {
        static Routine until(Host& host, bool& f) {
            // The condition refers to the test's own flag, which has to outlive the routine;
            // changing it there releases the wait.
            co_await engine::WaitUntil{[&f] { return f; }};
            host.log.push_back("until");
        }
        static Routine end(Host& host) {
            co_await engine::EndOfFrame{};
            host.log.push_back("end-of-frame");
        }
        static Routine fixed(Host& host) {
            co_await engine::NextFixedStep{};
            host.log.push_back("fixed" + std::to_string(host.fixedSteps));
        }
        static Routine after(Host& host, RoutineHandle other) {
            co_await engine::WaitRoutine{other};
            host.log.push_back("after");
        }
    };
    h.startRoutine(R::until(h, flag));
    h.startRoutine(R::end(h));
    e.frame(kFrame);  // the fixed step of this frame has passed when fixed() starts below
    EXPECT_EQ(h.log, (std::vector<std::string>{"end-of-frame"}));
    h.startRoutine(R::fixed(h));
    // A second routine on the same flag supplies the handle that after() waits for.
    RoutineHandle w = h.startRoutine(R::until(h, flag));
    h.startRoutine(R::after(h, w));
    for (int i = 0; i < 3; ++i)
        e.frame(kFrame);
    ASSERT_EQ(h.log.size(), 2u);
    // Only the prefix is checked, so the test does not depend on how many fixed steps these frames
    // contain.
    EXPECT_EQ(h.log[1].rfind("fixed", 0), 0u) << "resumed after a fixed step ran its handlers";
    flag = true;
    e.frame(kFrame);
    // The second frame gives after() time to wake once the routine it waits for has ended.
    e.frame(kFrame);
    EXPECT_EQ(h.log, (std::vector<std::string>{"end-of-frame", h.log[1], "until", "until", "after"}));
}

TEST(Routine, FailureIsLoggedAndEndsTheRoutine) {
    engine::LogCapture capture;
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    struct R {
        static Routine boom() {
            co_await engine::NextFrame{};
            // The exception must not escape from frame(); its text goes to the log and the routine
            // counts as ended.
            throw std::runtime_error("bad thing");
        }
    };
    RoutineHandle r = h.startRoutine(R::boom());
    e.frame(kFrame);
    EXPECT_FALSE(e.routines().isRunning(r));
    EXPECT_TRUE(capture.contains("bad thing"));
}

namespace {
// Waits `seconds` of game time `times` over, noting name and frame at each wake.
Routine ticker(Host& h, std::string name, float seconds, int times) {
    // The name is taken by value because the routine outlives the call that started it: a
    // reference to a temporary string would dangle after the first wait.
    for (int i = 0; i < times; ++i) {
        co_await engine::WaitSeconds{seconds};
        h.log.push_back(name + std::to_string(h.engine().clock().frameCount()));
    }
}
// Like ticker, once, and at its wake starts another timed routine from inside the frame's pass.
Routine starter(Host& h) {
    co_await engine::WaitSeconds{0.1f};
    h.log.push_back("A" + std::to_string(h.engine().clock().frameCount()));
    // C is added while the timed waits are being served in frame 6. Its 0.05 s are three frames,
    // so it must wake in frame 9.
    h.startRoutine(ticker(h, "C", 0.05f, 1));
}
// Starts a timed routine on the host from its per-frame handler, before that frame's pass.
struct LateStarter : engine::Component {
    Host* host = nullptr;
    std::uint64_t atFrame = 0;
    void onFrame() override {
        // G starts in frame 15 before the waits are served; 0.1 s later is frame 21, and the start
        // frame itself must not count.
        if (engine().clock().frameCount() == atFrame) host->startRoutine(ticker(*host, "G", 0.1f, 1));
    }
};
}  // namespace

TEST(Routine, TimedWaitsWakeOnTheirFrameHoweverTheyStartAndWhateverElseWaits) {
    Engine e;
    auto& h = e.createObject("h").addComponent<Host>();
    auto& late = e.createObject("late").addComponent<LateStarter>();
    late.host = &h;
    late.atFrame = 15;  // the frame B first wakes in; no other routine is due until G
    // Due frames are seconds times 60: A at 6, E at 12, B at 15 and again at 30. D would be due at
    // 3 but is stopped after frame 1.
    h.startRoutine(starter(h));
    h.startRoutine(ticker(h, "B", 0.25f, 2));
    RoutineHandle stopped = h.startRoutine(ticker(h, "D", 0.05f, 1));
    h.startRoutine(ticker(h, "E", 0.2f, 1));
    e.frame(kFrame);
    h.stopRoutine(stopped);  // the earliest wake-up goes away unwoken
    for (int i = 1; i < 25; ++i)
        e.frame(kFrame);
    // Started after frame 25, so it wakes in 26, 27 and 28, between G and the second wake of B,
    // which its polling must not disturb.
    h.startRoutine(frames(h, 3));  // polls every frame for a while
    for (int i = 25; i < 40; ++i)
        e.frame(kFrame);
    EXPECT_EQ(h.log, (std::vector<std::string>{"A6", "C9", "E12", "B15", "G21", "f26", "f27", "f28", "B30"}));
}
