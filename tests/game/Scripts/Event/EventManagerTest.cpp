/*
 * Runs the event hub inside a small engine world and checks what a raise does: it writes a trace
 * record, calls its handlers in subscription order, and for level entry, skin change and money
 * also saves files. The EventHub fixture collects what the tests compare: log for handler calls,
 * records for trace output, files for written names. Further tests change the subscribers during a
 * raise, nest one raise in another, ask reward providers for a value and try a second hub. Where a
 * test destroys an object, it runs a frame before it looks at the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Trace.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/DataFolder.hpp"

namespace {

using Log = std::vector<std::string>;
using Members = engine::Trace::Members;
constexpr double kFrame = 1.0 / 60.0;

// A subscriber that logs "label:what" for the member-operation forms, and runs an optional extra action.
class Probe : public engine::Component {
  public:
    Probe(Log& log, std::string label) : log_(log), label_(std::move(label)) {}
    void Obstacle() { Note("obstacle"); }
    void Win() { Note("win"); }
    void Money(std::int32_t amount) { Note("money " + std::to_string(amount)); }
    void Hit(const std::string& tag) { Note("hit " + tag); }
    // Runs after the probe has logged its own line, so whatever it sets off, such as a nested
    // raise, shows up behind that line. It may stay empty; Note tests it before the call.
    std::function<void()> extra;

  private:
    void Note(const std::string& what) {
        log_.push_back(label_ + ":" + what);
        if (extra) extra();
    }
    // A reference, because the probes of one test share a log: that is what makes the order of
    // calls across subscribers visible.
    Log& log_;
    std::string label_;
};

// The hub in a world whose data folder is a temp folder, with its trace records and written files
// collected.
class EventHub : public ::testing::Test {
  protected:
    testing_support::TempFolder data;
    Log log;  // outlives the engine
    // Filled by the sink from SetUp. Like the logs it is declared ahead of the engine, so a record
    // written during shutdown still has a place to go.
    std::vector<std::pair<std::string, Members>> records;
    Log files;
    engine::Engine e{Options(data.path())};
    // The initializer uses e, so e has to be declared first. The engine owns the component: the
    // reference must not be used once the hub's object is destroyed.
    EventManager& hub = e.createObject("hub").addComponent<EventManager>();

    // Static, as it is called while the fixture's members are still being initialised and must not
    // touch them.
    static engine::EngineOptions Options(std::filesystem::path dir) {
        engine::EngineOptions o;
        o.dataDir = std::move(dir);
        return o;
    }
    // The collectors are attached after the hub exists, so nothing the world did while it was
    // being built shows up in records or files.
    void SetUp() override {
        // The kind arrives as a view and is copied into a string, since the records are read long
        // after the call has returned.
        e.trace().setSink([this](std::string_view kind, const Members& m) { records.emplace_back(kind, m); });
        e.dataFolder().fileWritten.add(
            [this](const std::string& name, const std::string&) { files.push_back(name); });
    }
    // Puts each probe on an object of its own, so a test can destroy one subscriber and keep the
    // others.
    Probe& Subscriber(const std::string& label) {
        return e.createObject(label).addComponent<Probe>(log, label);
    }
    // Keeps the "event" records in the order they were written. That is the order of the raises,
    // nested ones included, because a record is written before the handlers run.
    Log EventNames() const {
        Log names;
        for (const auto& [kind, m] : records)
            if (kind == "event") names.push_back(m["name"]);
        return names;
    }
};

// Every raise: its handlers get the payload, one "event" record with the event's name (and the payload
// as "arg") is written before they run.
TEST_F(EventHub, EveryRaiseRecordsItsEventThenRunsItsHandlersWithThePayload) {
    Probe& p = Subscriber("p");
    engine::Transform& coin = e.createObject("Coin_3").transform();
    Skin skin;
    skin.idSkin = SkinId::Skin_07;
    // Builds a handler that logs the given text with the number of records at the moment it runs.
    // A handler that runs after its record sees 1; one that ran too early would log 0 and fail the
    // comparison.
    const auto heard = [&](std::string what) {
        return
            [this, what] { log.push_back(what + " after " + std::to_string(records.size()) + " records"); };
    };
    // An unset arg stands for an event without payload; the check then demands that the record has
    // no "arg" key at all.
    struct Row {
        const char* name;
        std::function<void()> subscribe;
        std::function<void()> raise;
        std::optional<Members> arg;
        std::string heard;
    };
    const Row rows[] = {
        {"onObstacleEvent",
         [&] { hub.onObstacleEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.ObstacleEvent(); },
         {},
         "-"},
        {"onWinEvent",
         [&] { hub.onWinEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.WinEvent(); },
         {},
         "-"},
        {"onLoseEvent",
         [&] { hub.onLoseEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.LoseEvent(); },
         {},
         "-"},
        {"onResetEvent",
         [&] { hub.onResetEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.ResetEvent(); },
         {},
         "-"},
        {"onEnterLevelEvent",
         [&] { hub.onEnterLevelEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.EnterLevelEvent(); },
         {},
         "-"},
        {"onContinueEvent",
         [&] { hub.onContinueEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.ContinueEvent(); },
         {},
         "-"},
        {"onNextLevelEvent",
         [&] { hub.onNextLevelEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.NextLevelEvent(); },
         {},
         "-"},
        {"onCollectMoneyEvent",
         [&] {
             // The text depends on the payload, so the handler from heard is built inside the
             // raise and called at once; the record count is still taken while the raise runs.
             hub.onCollectMoneyEvent.Subscribe(&p, "k",
                                               [&](engine::Transform& t) { heard(t.object().name())(); });
         },
         [&] { hub.CollectMoneyEvent(coin); }, Members("Coin_3"), "Coin_3"},
        {"onReceiveMoneyEvent",
         [&] {
             hub.onReceiveMoneyEvent.Subscribe(&p, "k", [&](std::int32_t a) { heard(std::to_string(a))(); });
         },
         [&] { hub.RecevieMoneyEvent(-30); }, Members(-30), "-30"},
        {"onSelectSkinEvent",
         [&] {
             // Handler and record see the id in different forms: the handler gets the enum, the
             // record its number. Skin_04 is recorded as 3, and Skin_07 in the row for the skin
             // change as 6.
             hub.onSelectSkinEvent.Subscribe(&p, "k", [&](SkinId id) { heard(std::string(ToText(id)))(); });
         },
         [&] { hub.SelectSkinEvent(SkinId::Skin_04); }, Members(3), "Skin_04"},
        {"onChangeSkinEvent",
         [&] {
             hub.onChangeSkinEvent.Subscribe(&p, "k",
                                             [&](Skin& s) { heard (&s == &skin ? "the skin" : "a copy")(); });
         },
         [&] { hub.ChangeSkinEvent(skin); }, Members(6), "the skin"},
        {"onInputDisable",
         [&] { hub.onInputDisable.Subscribe(&p, "k", heard("-")); },
         [&] { hub.InputDisable(); },
         {},
         "-"},
        {"onInputEnable",
         [&] { hub.onInputEnable.Subscribe(&p, "k", heard("-")); },
         [&] { hub.InputEnable(); },
         {},
         "-"},
        {"onShowTutorialAvoid",
         [&] {
             // The handler compares with 0.3f exactly, so the float has to arrive unchanged, while
             // the record is compared with the double 0.3.
             hub.onShowTutorialAvoid.Subscribe(&p, "k", [&](float v) { heard(v == 0.3f ? "0.3f" : "?")(); });
         },
         [&] { hub.ShowTutorialAvoid(0.3f); }, Members(0.3), "0.3f"},
        {"onHideTutorialAvoid",
         [&] { hub.onHideTutorialAvoid.Subscribe(&p, "k", heard("-")); },
         [&] { hub.HideTutorialAvoid(); },
         {},
         "-"},
        {"onHitObstacleEvent",
         [&] { hub.onHitObstacleEvent.Subscribe(&p, "k", [&](const std::string& tag) { heard(tag)(); }); },
         [&] { hub.HitObstacleEvent("Obs_Wood"); }, Members("Obs_Wood"), "Obs_Wood"},
        {"onActiveGlassWallComponent",
         [&] {
             hub.onActiveGlassWallComponent.Subscribe(&p, "k",
                                                      [&](std::int32_t id) { heard(std::to_string(id))(); });
         },
         [&] { hub.ActiveGlassWallComponent(4); }, Members(4), "4"},
        {"onPauseGameEvent",
         [&] { hub.onPauseGameEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.PauseGameEvent(); },
         {},
         "-"},
        {"onResumeGameEvent",
         [&] { hub.onResumeGameEvent.Subscribe(&p, "k", heard("-")); },
         [&] { hub.ResumeGameEvent(); },
         {},
         "-"},
    };
    // Handlers of earlier rows stay subscribed, but each row uses an event of its own, so a raise
    // still reaches one handler and log holds one line.
    for (const Row& r : rows) {
        records.clear();
        log.clear();
        r.subscribe();
        r.raise();
        ASSERT_EQ(records.size(), 1u) << r.name;
        EXPECT_EQ(records[0].first, "event");
        const Members& m = records[0].second;
        EXPECT_EQ(m["name"], r.name);
        if (r.arg)
            EXPECT_EQ(m.value("arg", Members()), *r.arg) << r.name << " recorded " << m.dump();
        else
            EXPECT_FALSE(m.contains("arg")) << r.name << " recorded " << m.dump();
        EXPECT_EQ(log, (Log{r.heard + " after 1 records"})) << r.name;
    }
    // The float as its shortest text, not 0.30000001192092896.
    records.clear();
    hub.ShowTutorialAvoid(0.3f);
    EXPECT_EQ(records.at(0).second.dump(), R"({"name":"onShowTutorialAvoid","arg":0.3})");
}

TEST_F(EventHub, RaisesWithoutSubscribersDoNothingButTheSavesOfLevelEntrySkinChangeAndMoney) {
    UserSO user;
    MapSO map;
    // Saving is switched on and given its assets, so an empty file list below means that the raise
    // asked for no save, not that saving was off.
    auto& save = e.createObject("save").addComponent<SaveLoad>();
    save.canSaveLoadData = true;
    save.userSO = &user;
    save.mapSO = &map;
    engine::Transform& coin = e.createObject("coin").transform();
    Skin skin;
    struct Row {
        const char* what;
        std::function<void()> raise;
        Log files;
    };
    // The comparison covers order as well as names: level entry has to write the user file before
    // the map file.
    const Row rows[] = {
        {"enter level", [&] { hub.EnterLevelEvent(); }, {"User_Data.json", "Map_Data.json"}},
        {"change skin", [&] { hub.ChangeSkinEvent(skin); }, {"User_Data.json"}},
        {"money", [&] { hub.RecevieMoneyEvent(5); }, {"User_Data.json"}},
        {"obstacle", [&] { hub.ObstacleEvent(); }, {}},
        {"win", [&] { hub.WinEvent(); }, {}},
        {"lose", [&] { hub.LoseEvent(); }, {}},
        {"reset", [&] { hub.ResetEvent(); }, {}},
        {"continue", [&] { hub.ContinueEvent(); }, {}},
        {"next level", [&] { hub.NextLevelEvent(); }, {}},
        {"collect", [&] { hub.CollectMoneyEvent(coin); }, {}},
        {"select skin", [&] { hub.SelectSkinEvent(SkinId::Skin_02); }, {}},
        {"input",
         [&] {
             // Two raises share this row because neither may write a file, so one empty list
             // covers both.
             hub.InputDisable();
             hub.InputEnable();
         },
         {}},
        {"tutorial",
         [&] {
             hub.ShowTutorialAvoid(0.5f);
             hub.HideTutorialAvoid();
         },
         {}},
        {"hit", [&] { hub.HitObstacleEvent("Obs_Glass"); }, {}},
        {"wall", [&] { hub.ActiveGlassWallComponent(1); }, {}},
        {"pause",
         [&] {
             hub.PauseGameEvent();
             hub.ResumeGameEvent();
         },
         {}},
    };
    for (const Row& r : rows) {
        files.clear();
        r.raise();
        EXPECT_EQ(files, r.files) << r.what;
    }
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::PoseState), 0) << "no provider: no money";
}

TEST_F(EventHub, LevelEntrySavesAfterItsHandlers) {
    UserSO user;
    MapSO map;
    auto& save = e.createObject("save").addComponent<SaveLoad>();
    save.canSaveLoadData = true;
    save.userSO = &user;
    save.mapSO = &map;
    Probe& p = Subscriber("map manager");
    // Plays the part of a handler that moves the level on. It sees no file written yet, and its
    // change has to reach the file: Level_03 is stored as 2, the currentLevel expected below. A
    // save ahead of the handlers would miss it.
    hub.onEnterLevelEvent.Subscribe(&p, "next", [&] {
        EXPECT_TRUE(files.empty());
        map.currentLevel = LevelMap::Level_03;
    });
    hub.EnterLevelEvent();
    EXPECT_EQ(data.get("Map_Data.json"), R"({"currentTheme":0,"currentLevel":2})");
}

TEST_F(EventHub, BeginPlayRunsOnlyWhileOnline) {
    Probe& a = Subscriber("a");
    Probe& b = Subscriber("b");
    hub.onBeginPlayEvent.Subscribe(&a, "k", [&] { log.push_back("a"); });
    hub.onBeginPlayEvent.Subscribe(&b, "k", [&] { log.push_back("b"); });
    EXPECT_FALSE(hub.BeginPlayEvent()) << "no connectivity checker: no connection known";

    e.createObject("check").addComponent<CheckSystem>();
    // The checker picks up the device's state in a frame, so each change of reachability is
    // followed by one before the start is tried again.
    e.device().setReachability(engine::Reachability::NotReachable);
    e.frame(kFrame);
    EXPECT_FALSE(hub.BeginPlayEvent());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(EventNames().empty()) << "a refused start leaves no record";

    e.device().setReachability(engine::Reachability::ViaCarrier);
    e.frame(kFrame);
    // A carrier connection is enough to count as online. The one record belongs to this accepted
    // start; the two refused ones before it left none.
    EXPECT_TRUE(hub.BeginPlayEvent());
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_EQ(EventNames(), (Log{"onBeginPlayEvent"}));
}

TEST_F(EventHub, ChangesMadeDuringARaiseCountFromTheNextRaise) {
    Probe& a = Subscriber("a");
    Probe& b = Subscriber("b");
    Probe& c = Subscriber("c");
    Probe& d = Subscriber("d");
    hub.onObstacleEvent.Subscribe(&a, &Probe::Obstacle);
    hub.onObstacleEvent.Subscribe(&b, &Probe::Obstacle);
    hub.onObstacleEvent.Subscribe(&c, &Probe::Obstacle);
    // b leaves and d joins while the raise is in the middle of its list. The running raise still
    // goes on to c and does not reach d; the next one skips b and finds d at the end.
    b.extra = [&] {
        hub.onObstacleEvent.Unsubscribe(&b, &Probe::Obstacle);
        hub.onObstacleEvent.Subscribe(&d, &Probe::Obstacle);
        b.extra = nullptr;
    };
    hub.ObstacleEvent();
    EXPECT_EQ(log, (Log{"a:obstacle", "b:obstacle", "c:obstacle"}));
    log.clear();
    hub.ObstacleEvent();
    EXPECT_EQ(log, (Log{"a:obstacle", "c:obstacle", "d:obstacle"}));
}

TEST_F(EventHub, SubscriptionsArePairsThatMayRepeat) {
    Probe& a = Subscriber("a");
    Probe& b = Subscriber("b");
    hub.onReceiveMoneyEvent.Subscribe(&a, &Probe::Money);
    hub.onReceiveMoneyEvent.Subscribe(&b, &Probe::Money);
    // Adding the same pair again makes a second entry at the end instead of replacing the first,
    // so one raise reaches a twice, with b in between.
    hub.onReceiveMoneyEvent.Subscribe(&a, &Probe::Money);
    hub.RecevieMoneyEvent(5);
    EXPECT_EQ(log, (Log{"a:money 5", "b:money 5", "a:money 5"}));

    log.clear();
    // Of the entries a, b, a the last one goes, which leaves a, b. Removing the first match
    // instead would leave b, a and change the order of the calls.
    hub.onReceiveMoneyEvent.Unsubscribe(&a, &Probe::Money);
    hub.RecevieMoneyEvent(5);
    EXPECT_EQ(log, (Log{"a:money 5", "b:money 5"})) << "the most recent copy goes";

    // Pairs never added change nothing: another subscriber, another operation, another key, another event.
    log.clear();
    Probe& stranger = Subscriber("stranger");
    hub.onReceiveMoneyEvent.Unsubscribe(&stranger, &Probe::Money);
    // A text key and a member operation are different identities even when they share a name, so
    // this finds no entry to remove.
    hub.onReceiveMoneyEvent.Unsubscribe(&a, "Money");
    hub.onWinEvent.Unsubscribe(&a, &Probe::Win);
    hub.onHitObstacleEvent.Unsubscribe(&b, &Probe::Hit);
    EXPECT_EQ(hub.onReceiveMoneyEvent.Count(), 2u);
    hub.RecevieMoneyEvent(5);
    EXPECT_EQ(log, (Log{"a:money 5", "b:money 5"}));

    // Keyed handlers: the most recent one of that key goes.
    log.clear();
    hub.onWinEvent.Subscribe(&a, "cheer", [&] { log.push_back("first"); });
    hub.onWinEvent.Subscribe(&a, "cheer", [&] { log.push_back("second"); });
    hub.onWinEvent.Unsubscribe(&a, "cheer");
    hub.WinEvent();
    EXPECT_EQ(log, (Log{"first"}));
}

TEST_F(EventHub, TheLastObstacleRaisesTheWinInsideItsOwnRaise) {
    Probe& level = Subscriber("level");
    Probe& counter = Subscriber("counter");
    Probe& sound = Subscriber("sound");
    Probe& screen = Subscriber("screen");
    hub.onObstacleEvent.Subscribe(&level, &Probe::Obstacle);
    hub.onObstacleEvent.Subscribe(&counter, &Probe::Obstacle);
    hub.onWinEvent.Subscribe(&sound, &Probe::Win);
    hub.onWinEvent.Subscribe(&screen, &Probe::Win);
    // The inner raise runs to its end inside level's handler, so both win handlers are logged
    // before counter gets the outer event. The records follow the raises: obstacle first, then
    // win.
    level.extra = [&] { hub.WinEvent(); };
    hub.ObstacleEvent();
    EXPECT_EQ(log, (Log{"level:obstacle", "sound:win", "screen:win", "counter:obstacle"}));
    EXPECT_EQ(EventNames(), (Log{"onObstacleEvent", "onWinEvent"}));
}

TEST_F(EventHub, TheLevelRewardComesFromTheLastProvider) {
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::WalkState), 0);
    Probe& mapManager = Subscriber("map manager");
    // A query needs one answer, so the hub asks a single provider, the latest still subscribed,
    // instead of running through all of them like an event.
    hub.SubscribeReceiveMoneyLevel(&mapManager, "reward",
                                   [](PlayerState s) { return s == PlayerState::PoseState ? 120 : 150; });
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::PoseState), 120);
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::WalkState), 150);

    Probe& other = Subscriber("other");
    int asked = 0;
    // The comma expression counts the call and then returns 7. asked ends at 1, so one query calls
    // the provider once.
    hub.SubscribeReceiveMoneyLevel(&other, "reward", [&](PlayerState) { return ++asked, 7; });
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::PoseState), 7);
    EXPECT_EQ(asked, 1);
    // Removing the latest provider lets the earlier one answer again: PoseState gives 120, not 0.
    hub.UnsubscribeReceiveMoneyLevel(&other, "reward");
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::PoseState), 120);

    // This provider is destroyed without unsubscribing. The query has to pass over its entry and
    // go back to the map manager, which answers 150 for WalkState.
    hub.SubscribeReceiveMoneyLevel(&other, "reward", [](PlayerState) { return 7; });
    e.destroy(other.object());
    e.frame(kFrame);
    EXPECT_EQ(hub.ReceiveMoneyLevel(PlayerState::WalkState), 150) << "a destroyed provider is not asked";
    EXPECT_TRUE(EventNames().empty()) << "queries leave no record";
}

TEST_F(EventHub, ADestroyedSubscriberIsSkipped) {
    Probe& gone = Subscriber("gone");
    Probe& stays = Subscriber("stays");
    hub.onHitObstacleEvent.Subscribe(&gone, &Probe::Hit);
    hub.onHitObstacleEvent.Subscribe(&stays, &Probe::Hit);
    // gone is destroyed while still subscribed. The raise has to skip its entry by itself, or it
    // would call into a component that no longer exists.
    e.destroy(gone.object());
    e.frame(kFrame);
    hub.HitObstacleEvent("Obs_Glass");
    EXPECT_EQ(log, (Log{"stays:hit Obs_Glass"}));
}

TEST_F(EventHub, OneLiveHub) {
    EXPECT_EQ(EventManager::instance.get(), &hub);
    engine::SceneObject& second = e.createObject("second hub");
    // The second hub gives way as soon as it is added: its object is already marked as destroying
    // before a frame runs, and instance keeps pointing at the first.
    second.addComponent<EventManager>();
    EXPECT_TRUE(second.destroying()) << "a second hub removes its own object";
    e.frame(kFrame);
    EXPECT_EQ(EventManager::instance.get(), &hub);
    // Once the live hub is gone instance reads as empty, and no other hub takes its place, so
    // users of instance have to test it before they raise.
    e.destroy(hub.object());
    e.frame(kFrame);
    EXPECT_FALSE(EventManager::instance);
}

}  // namespace
