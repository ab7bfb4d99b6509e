/*
 * Tests an event channel that listener components join while they are enabled. Listener() builds
 * one on its own object; from then on enabling, disabling and destroying decide who is in the
 * channel's list, and a trigger walks that list from the last entry to the first. The shared log
 * shows who ran and in what order, also when listeners leave or join during a trigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Event/EventSO.hpp"
#include "Scripts/Event/GameEventListener.hpp"
#include "engine/Engine.hpp"

namespace {

using Log = std::vector<std::string>;

// A channel and listeners on their own objects, each logging its callbacks as "name:n".
class EventChannel : public ::testing::Test {
  protected:
    Log log;  // outlives the engine
    EventSO channel;
    engine::Engine e;

    GameEventListener& Listener(const std::string& name, int callbacks = 1) {
        engine::SceneObject& o = e.createObject(name);
        // Registration happens on enabling, so the object stays inactive until gameEvent is set;
        // otherwise the listener would be enabled without a channel and not join this one.
        o.setActive(false);
        auto& l = o.addComponent<GameEventListener>();
        l.gameEvent = &channel;
        for (int i = 1; i <= callbacks; ++i)
            l.onEventTriggered.push_back([this, name, i] { log.push_back(name + ":" + std::to_string(i)); });
        o.setActive(true);
        return l;
    }
};

TEST_F(EventChannel, TriggerRunsTheLastListenerFirstAndEachCallbackListInOrder) {
    Listener("A", 2);
    Listener("B", 2);
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"B:1", "B:2", "A:1", "A:2"}));
}

TEST_F(EventChannel, ListenersRegisterWhileEnabledAndOnlyOnce) {
    GameEventListener& a = Listener("A");
    GameEventListener& b = Listener("B");
    ASSERT_EQ(channel.listeners.size(), 2u);
    channel.AddListener(a);
    EXPECT_EQ(channel.listeners.size(), 2u) << "no duplicates";

    a.setEnabled(false);
    b.object().setActive(false);
    EXPECT_TRUE(channel.listeners.empty());
    channel.RemoveListener(a);  // not there: nothing happens
    channel.TriggerEvent();
    EXPECT_TRUE(log.empty());

    b.object().setActive(true);
    a.setEnabled(true);
    // b came back first, so the list is B, A, and the walk from the end gives A, B.
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"A:1", "B:1"})) << "registered again in the order they came back";

    log.clear();
    e.destroy(a.object());
    e.frame(1.0 / 60.0);
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"B:1"}));
}

TEST_F(EventChannel, ListenersMayLeaveWhileTheChannelIsTriggered) {
    GameEventListener& a = Listener("A");
    GameEventListener& b = Listener("B");
    GameEventListener& c = Listener("C");
    // C leaves with B before B's turn; A still runs, nobody runs twice.
    c.onEventTriggered.push_back([&] {
        c.setEnabled(false);
        b.setEnabled(false);
    });
    // The list is A, B, C. C runs first and takes itself and B out, and the walk then goes on to
    // A.
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"C:1", "A:1"}));

    log.clear();
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"A:1"}));

    // One that leaves alone, and one that comes in meanwhile and waits for the next trigger.
    log.clear();
    c.onEventTriggered.pop_back();
    a.onEventTriggered.push_back([&] {
        a.setEnabled(false);
        c.setEnabled(true);
    });
    b.setEnabled(true);
    // The list is A, B. B runs, then A leaves and C joins at the end, which the walk has already
    // passed. The next trigger sees B, C and runs C first.
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"B:1", "A:1"}));
    log.clear();
    channel.TriggerEvent();
    EXPECT_EQ(log, (Log{"C:1", "B:1"}));
}

TEST_F(EventChannel, AListenerWithoutAChannelListensToNothing) {
    engine::SceneObject& o = e.createObject("loose");
    auto& l = o.addComponent<GameEventListener>();
    int runs = 0;
    l.onEventTriggered.push_back([&] { ++runs; });
    // Toggling the object drives both the disable and the enable path with no channel set. Neither
    // may fail, and the callbacks still run when called directly.
    o.setActive(false);
    o.setActive(true);
    l.OnEventTriggered();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(channel.listeners.empty());
}

}  // namespace
