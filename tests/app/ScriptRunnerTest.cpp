/*
 * Runs short text scripts against a headless engine and checks how many frames they take, what
 * they do to the game and how they end. Script::parse turns the text into commands, and
 * ScriptRunner carries them out through the backend, either whole with run or a frame at a time
 * with start and step. Exit code 0 means the script ended well, 2 that a command could not be
 * done, and 3 that an until ran out of time; errors carry the script line. Outcomes for ads,
 * analytics, consent and remote config are queued first and used up when the game later calls the
 * service. A second of script time is 60 frames here, which is where the expected frame numbers
 * come from.
 */
#include "app/ScriptRunner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/TraceWriter.hpp"
#include "common/FrameHook.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"

using glasswalk::Script;
using glasswalk::ScriptRunner;
using glasswalk::TraceWriter;

namespace {

class ScriptRunnerTest : public ::testing::Test {
  protected:
    // Makes a new runner for each text, so line numbers in messages start again at 1, while the
    // engine, its frame count and any queued outcomes carry over from one call to the next.
    ScriptRunner::Result run(const std::string& text) {
        return ScriptRunner(backend, &writer).run(Script::parse(text));
    }
    std::uint64_t frames() const { return eng.clock().frameCount(); }
    engine::Button& button(engine::SceneObject& o) { return o.addComponent<engine::Button>(); }

    engine::LogCapture log;
    // The backend and the writer are built from this engine, so it has to be declared before them.
    engine::Engine eng;
    engine::HeadlessBackend backend{eng};
    TraceWriter writer{eng, nullptr};
};

}  // namespace

TEST_F(ScriptRunnerTest, EachCommandRunsItsDocumentedNumberOfFrames) {
    eng.createObject("Play").addComponent<engine::Button>();
    // Frame counts follow from 60 frames a second: "wait 0.004" is 0.24 of a frame and comes to 0.
    // Pressing the mouse where the pointer is not yet costs a frame to move there first, so down,
    // move and up take 2 + 1 + 1 = 4. Commands that only set state or queue an outcome take none,
    // and nothing after quit runs.
    const std::vector<std::pair<std::string, std::uint64_t>> cases = {
        {"wait 1", 60},
        {"wait 0.004", 0},
        {"frames 7", 7},
        {"touch down 0.5\ntouch hold\ntouch move 0.2\ntouch up", 4},
        {"mouse down 0.5", 1},  // the pointer is already there
        {"mouse down 0.2\nmouse move 0.3\nmouse up", 4},
        {"drag 0.1", 17},
        {"drag -0.1 over 0", 3},
        {"tap Play", 1},
        {"network off\nfocus off\nnetwork on", 0},
        {"analytics never\nanalytics late 1", 0},
        {"ad interstitial fill\nad rewarded twice\nconsent never\nremote k v\nfetch ok\nclock +60", 0},
        {"quit\nframes 5", 0},
    };
    // Whole, and a frame at a time as the browser page runs it: each step runs exactly one frame.
    for (const bool stepped : {false, true}) {
        for (const auto& [text, expected] : cases) {
            const std::uint64_t before = frames();
            if (stepped) {
                const Script script = Script::parse(text);
                ScriptRunner runner(backend, &writer);
                runner.start(script);
                // The count is read before each step, so the body sees exactly what that step
                // added. Commands that take no frame must be passed over inside a step, and step
                // returns false once no frame is left to run.
                for (std::uint64_t at = frames(); runner.step(); at = frames())
                    ASSERT_EQ(frames(), at + 1) << text;
                // Stepping a finished script again must be harmless and still report the end.
                EXPECT_FALSE(runner.step()) << text;
                EXPECT_EQ(runner.result().exitCode, 0) << text;
            } else {
                EXPECT_EQ(run(text).exitCode, 0) << text;
            }
            EXPECT_EQ(frames() - before, expected) << text;
            // Some cases leave a finger or the mouse button down. Both are released and the
            // pointer goes back to the middle, because the "mouse down 0.5" case counts on finding
            // it there. The extra frame is not counted, as the next case reads its start
            // afterwards.
            if (backend.touching()) backend.touchUp();
            if (eng.input().mouseButton(0)) backend.mouseButton(false);
            backend.mouseMove({0.5f, 0.5f});
            backend.runFrame();
        }
    }
}

TEST_F(ScriptRunnerTest, TapPressesAtOnceThenRunsAFrame) {
    std::vector<std::uint64_t> pressedAt;
    button(eng.createObject("Play")).addListener([&] { pressedAt.push_back(frames()); });
    backend.runFrames(2);
    EXPECT_EQ(run("tap Play").exitCode, 0);
    // Two frames have run when the script starts. The listener sees 2 and not 3, so the press
    // comes before the frame that tap then runs.
    EXPECT_EQ(pressedAt, (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(frames(), 3u);
}

TEST_F(ScriptRunnerTest, TapFindsTheOneVisibleButtonOrSaysWhyNot) {
    auto& canvas = eng.createObject("Canvas");
    auto& win = canvas.createChild("WinPanel");
    auto& lose = canvas.createChild("LosePanel");
    int winNext = 0;
    button(win.createChild("Next")).addListener([&] { ++winNext; });
    button(lose.createChild("Next"));
    button(lose.createChild("Retry"));
    auto& hiddenPanel = canvas.createChild("ShopPanel");
    button(hiddenPanel.createChild("Buy"));
    // Only the panel is switched off. The Buy button itself stays active, so the tap has to look
    // at the ancestors to find it hidden.
    hiddenPanel.setActive(false);
    button(canvas.createChild("Locked")).setInteractable(false);
    button(canvas.createChild("Off")).setEnabled(false);
    canvas.createChild("Title");

    struct Case {
        std::string tap;
        std::string message;  // empty: pressed
    };
    // Each refusal has its own message, with the full path of the object found. Path parts must
    // appear in order from ancestor to descendant, though levels may be left out: "Canvas/Next"
    // fits both Next buttons, while "WinPanel/Canvas/Next" fits none.
    const std::vector<Case> cases = {
        {"Missing", "script:1: tap: no scene object named 'Missing'"},
        {"Title", "script:1: tap: 'Canvas/Title' has no button"},
        {"Buy", "script:1: tap: 'Canvas/ShopPanel/Buy' is hidden"},
        {"Locked", "script:1: tap: 'Canvas/Locked' is not interactable"},
        {"Off", "script:1: tap: the button of 'Canvas/Off' is disabled"},
        {"Next",
         "script:1: tap: 'Next' is ambiguous: 'Canvas/WinPanel/Next' and 'Canvas/LosePanel/Next'; write "
         "more of its path"},
        // A path's parts name ancestors, not only direct parents.
        {"Canvas/Next",
         "script:1: tap: 'Canvas/Next' is ambiguous: 'Canvas/WinPanel/Next' and 'Canvas/LosePanel/Next'; "
         "write more of its path"},
        {"WinPanel/Canvas/Next", "script:1: tap: no scene object named 'WinPanel/Canvas/Next'"},
        {"WinPanel/Next", ""},
        {"Canvas/WinPanel/Next", ""},
    };
    for (const Case& c : cases) {
        const ScriptRunner::Result r = run("tap " + c.tap);
        EXPECT_EQ(r.message, c.message) << c.tap;
        EXPECT_EQ(r.exitCode, c.message.empty() ? 0 : 2) << c.tap;
    }
    // Only the two paths through WinPanel pressed this button; the ambiguous taps must not have
    // pressed either candidate.
    EXPECT_EQ(winNext, 2);
    EXPECT_EQ(run("tap Canvas/Retry").exitCode, 0) << "an ancestor further up";
    // With LosePanel hidden, one visible Next is left, so the bare name that was ambiguous above
    // now works.
    lose.setActive(false);
    EXPECT_EQ(run("tap Next").exitCode, 0) << "a hidden twin does not make a name ambiguous";
    EXPECT_EQ(winNext, 3);
}

TEST_F(ScriptRunnerTest, UntilStopsAtTheFrameOfTheRecordItWaitsFor) {
    eng.createObject("game").addComponent<testing_support::FrameHook>([this] {
        // A record of the right kind but the wrong name, which the wait must pass over.
        if (frames() == 5) eng.trace().record("event", "name", "onOtherEvent");
        if (frames() == 9) eng.trace().record("event", "name", "onWinEvent", "arg", 2);
        if (frames() == 12) engine::Log::info("Level 3 started");
    });
    EXPECT_EQ(run("until event onWinEvent").exitCode, 0);
    EXPECT_EQ(frames(), 9u);
    // This second run carries on from frame 9, so its record is still to come at frame 12.
    EXPECT_EQ(run("until log \"Level 3\"").exitCode, 0) << "log records match on part of their text";
    EXPECT_EQ(frames(), 12u);
}

TEST_F(ScriptRunnerTest, UntilMatchesOnlyRecordsThatArriveAfterItStarts) {
    eng.createObject("game").addComponent<testing_support::FrameHook>([this] {
        if (frames() == 1) eng.trace().record("screen", "name", "WIN");
    });
    backend.runFrames(2);
    // The WIN record came at frame 1, before the script began. The script's own frame makes 3, and
    // the wait of 0.5 s adds 30 before it gives up.
    const ScriptRunner::Result r = run("frames 1\nuntil screen WIN timeout 0.5");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.message, "script:2: until screen WIN timeout 0.5: no such record within 0.5 s");
    EXPECT_EQ(frames(), 3u + 30u);
}

TEST_F(ScriptRunnerTest, UntilTimesOutInRealTimeEvenWhenTheGameClockStops) {
    eng.clock().setTimeScale(0);
    const ScriptRunner::Result r = run("wait 0.5\nuntil vibrate * timeout 1");
    EXPECT_EQ(r.exitCode, 3);
    // 30 frames for the wait and 60 for the timeout. Were either measured on the game clock, which
    // stands still at time scale 0, it would not end.
    EXPECT_EQ(frames(), 90u);
}

TEST_F(ScriptRunnerTest, UntilMatchesEveryKindOnItsNameElseItsWhatElseOnlyStar) {
    std::uint64_t at = 0;
    eng.createObject("game").addComponent<testing_support::FrameHook>([&] {
        // The records are made on one chosen frame only. Each case below moves that frame ahead of
        // itself before it starts waiting.
        if (frames() != at) return;
        eng.trace().record("service", "name", "analytics", "what", "ready");
        eng.trace().record("ad", "format", "banner", "what", "loaded");
        eng.trace().record("wall", "id", 2, "armed", true, "fit", false);
        eng.trace().record("panel", "name", "shopPanel", "active", true);
        eng.trace().record("drag", "value", 0.25);
    });
    struct Case {
        std::string until;
        bool met;
    };
    // A record with a name is matched on the name alone, so "service ready" fails although its
    // what says ready. The ad record has no name, so its what is used and its format is ignored.
    // Wall and drag have neither and match only the star, which still does not reach across kinds:
    // no bar record is made.
    const std::vector<Case> cases = {
        {"service analytics", true},
        {"service ready", false},
        {"service *", true},
        {"ad loaded", true},
        {"ad banner", false},
        {"wall 2", false},
        {"wall *", true},
        {"panel shopPanel", true},
        {"panel true", false},
        {"drag *", true},
        {"drag 0.25", false},
        {"bar *", false},
    };
    for (const Case& c : cases) {
        // Three frames ahead is well inside the 30 frames of the timeout. Setting it anew each
        // time also keeps an earlier case's records from meeting this one.
        at = frames() + 3;
        const ScriptRunner::Result r = run("until " + c.until + " timeout 0.5");
        EXPECT_EQ(r.exitCode, c.met ? 0 : 3) << c.until;
        if (c.met) {
            // The wait must end on the very frame of the record, not one later.
            EXPECT_EQ(frames(), at) << c.until;
        }
    }
}

TEST_F(ScriptRunnerTest, AnalyticsOutcomesQueueInTheSandboxInScriptOrder) {
    using Status = engine::AnalyticsService::DependencyStatus;
    EXPECT_EQ(run("analytics never\nanalytics late 1\nanalytics unavailable\nanalytics available").exitCode,
              0);
    EXPECT_EQ(frames(), 0u) << "they run no frame";
    struct Answer {
        std::optional<Status> status;
        std::uint64_t frame = 0;
    };
    // Sized up front because the callbacks keep references to the elements; growing the vector
    // later could leave them dangling.
    std::vector<Answer> answers(5);
    for (Answer& a : answers)
        eng.services().analytics().checkDependencies([&](Status s) {
            a.status = s;
            a.frame = frames();
        });
    // Long enough for the late answer at frame 60, so a status still empty afterwards means no
    // answer came.
    backend.runFrames(90);
    EXPECT_FALSE(answers[0].status) << "never";
    EXPECT_EQ(answers[1].status, Status::Available);
    EXPECT_EQ(answers[1].frame, 60u) << "late 1";
    EXPECT_EQ(answers[2].status, Status::Unavailable);
    EXPECT_EQ(answers[3].status, Status::Available);
    EXPECT_EQ(answers[4].status, Status::Available) << "then the default";
    // The fifth call finds the queue empty and gets the default answer on the next frame, long
    // before the second call's late one.
    EXPECT_EQ(answers[4].frame, 1u);
}

TEST_F(ScriptRunnerTest, AdOutcomesGoToTheirFormatsLoadOrShowQueueInScriptOrder) {
    // The first line is about showing and the next two about loading, so they wait in separate
    // queues: the first load fails although "close 2" was written before it.
    EXPECT_EQ(run("ad interstitial close 2\nad interstitial fail_load\nad interstitial fill_after 0.5\n"
                  "ad rewarded unavailable\nad app_open no_ad")
                  .exitCode,
              0);
    EXPECT_EQ(frames(), 0u) << "they run no frame";
    std::vector<std::string> heard;
    auto& mediation = eng.services().mediation();
    engine::MediationService::InterstitialEvents events;
    events.ready = [&] { heard.push_back("ready " + std::to_string(frames())); };
    events.loadFailed = [&](const engine::AdError&) {
        heard.push_back("loadFailed " + std::to_string(frames()));
    };
    events.closed = [&] { heard.push_back("closed " + std::to_string(frames())); };
    mediation.setInterstitialEvents(events);
    mediation.start("key", {});
    backend.runFrames(2);
    mediation.loadInterstitial();  // fail_load
    mediation.loadInterstitial();  // fill_after 0.5
    // Asking uses up the queued outcome, so the same question on the next line gets the default
    // answer.
    EXPECT_FALSE(mediation.isRewardedAvailable()) << "unavailable";
    EXPECT_TRUE(mediation.isRewardedAvailable());
    backend.runFrames(30);
    mediation.showInterstitial("");  // close 2
    backend.runFrames(120);
    // Both loads are asked for at frame 2: one fails a frame later, the other fills 30 frames on,
    // at 32. The show starts at 32 and closes after 2 s, 120 frames, at 152.
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed 3", "ready 32", "closed 152"}));

    bool noAd = false;
    auto& network = eng.services().adNetwork();
    network.start({});
    backend.runFrame();
    // No ad is a third result besides an ad and an error: the callback gets neither, so both have
    // to be checked.
    network.loadAppOpenAd(
        "unit", {}, [&](std::unique_ptr<engine::AppOpenAd> ad, const auto& error) { noAd = !ad && !error; });
    backend.runFrame();
    EXPECT_TRUE(noAd);
}

TEST_F(ScriptRunnerTest, AnAdActionActsOnTheViewOnShowOrSaysThereIsNone) {
    // Unlike queued outcomes, these commands act at once and fail when their view is absent. The
    // last case puts a frame first to show that the message gives the line of the failing command.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ad banner click", "script:1: ad banner click: no banner is on show"},
        {"ad collapsible expand", "script:1: ad collapsible expand: no collapsible banner is on show"},
        {"ad mrec click", "script:1: ad mrec click: no medium rectangle is on show"},
        {"frames 1\nad native click", "script:2: ad native click: no native ad is on show"},
    };
    for (const auto& [text, message] : cases) {
        const ScriptRunner::Result r = run(text);
        EXPECT_EQ(r.exitCode, 2) << text;
        EXPECT_EQ(r.message, message);
    }
    auto& mediation = eng.services().mediation();
    int clicks = 0;
    engine::MediationService::BannerEvents events;
    events.clicked = [&] { ++clicks; };
    mediation.setBannerEvents(events);
    mediation.start("key", {});
    mediation.loadBanner(engine::MediationService::BannerSize::Smart, true,
                         engine::MediationService::BannerPosition::Bottom);
    backend.runFrames(3);
    // The count is read after one more frame, so the event may arrive at once or on that frame.
    EXPECT_EQ(run("ad banner click\nframes 1").exitCode, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, ConsentRemoteAndFetchOutcomesQueueInTheirSandboxes) {
    auto& remote = dynamic_cast<engine::SandboxRemoteConfig&>(eng.services().remoteConfig());
    remote.serveTable({{"Ads_Interval", engine::SandboxRemoteConfig::KeyType::Number, "30"},
                       {"rating_location", engine::SandboxRemoteConfig::KeyType::Text, "win_screen"}});
    // The second line fails because the key table holds a number there. The first has already
    // taken effect, and its 45 is still expected at the end of the test.
    const ScriptRunner::Result bad = run("remote Ads_Interval 45\nremote Ads_Interval soon");
    EXPECT_EQ(bad.message, "script:2: remote: Ads_Interval is a number in the key table, got 'soon'");
    // An unquoted none takes the value away, while a quoted one is ordinary text. The key extra is
    // not in the table and is still accepted.
    ASSERT_EQ(run("consent form_decline 0.5\nfetch fail\nfetch late 1\nremote rating_location none\n"
                  "remote extra \"none\"")
                  .exitCode,
              0);
    EXPECT_EQ(frames(), 0u);

    std::vector<std::string> heard;
    auto& consent = eng.services().consent();
    // The form is asked for from inside the update's callback, so it can only start once the
    // update has been answered.
    consent.requestInfoUpdate({}, [&](const auto&) {
        consent.loadAndShowFormIfRequired(
            [&](const auto&) { heard.push_back("form " + std::to_string(frames())); });
    });
    for (int i = 0; i < 3; ++i)
        remote.fetch(std::chrono::seconds(0),
                     [&](bool ok) { heard.push_back((ok ? "ok " : "fail ") + std::to_string(frames())); });
    backend.runFrames(70);
    // Results are listed as they arrive, not as they were asked for. The third fetch has no queued
    // outcome and succeeds at frame 1, while the second comes last, a full second in.
    EXPECT_EQ(heard, (std::vector<std::string>{"fail 1", "ok 1", "form 32", "ok 60"}));
    EXPECT_FALSE(consent.canRequestAds()) << "declined";
    remote.activate({});
    backend.runFrame();
    EXPECT_EQ(remote.value("Ads_Interval").asNumber(), 45.0);
    EXPECT_FALSE(remote.value("rating_location").hasValue());
    EXPECT_EQ(remote.value("extra").asText(), "none");
}

TEST_F(ScriptRunnerTest, WhileAFullScreenAdIsOnShowOnlyItsOwnButtonsCanBeTapped) {
    int presses = 0;
    eng.createObject("Play").addComponent<engine::Button>().addListener([&] { ++presses; });
    auto& mediation = eng.services().mediation();
    mediation.start("key", {});
    mediation.loadInterstitial();
    backend.runFrames(3);
    // This outcome keeps the ad from closing by itself, so it still covers the game when the taps
    // below are tried. It has to be queued before the show that uses it.
    ASSERT_EQ(run("ad interstitial no_close").exitCode, 0);
    mediation.showInterstitial("win");
    backend.runFrame();
    const ScriptRunner::Result covered = run("tap Play");
    EXPECT_EQ(covered.exitCode, 2);
    EXPECT_EQ(covered.message, "script:1: tap: 'Play' is covered by the interstitial ad on show");
    EXPECT_EQ(presses, 0);
    // The ad's own close button can be tapped although the ad covers the rest. Once it has gone,
    // the same tap on Play succeeds.
    EXPECT_EQ(run("tap TestAdClose").exitCode, 0);
    EXPECT_FALSE(eng.services().coveredBy());
    EXPECT_EQ(run("tap Play").exitCode, 0);
    EXPECT_EQ(presses, 1);
}

TEST_F(ScriptRunnerTest, ClockJumpsTheDevicesWallClockAheadWithoutRunningAFrame) {
    backend.runFrames(60);
    const auto before = eng.device().now();
    EXPECT_EQ(run("clock +14400.5").exitCode, 0);
    EXPECT_EQ(frames(), 60u);
    // 14400.5 s is 14400500000 microseconds, so the half second must not be lost. The 60 frames
    // that follow add one more second.
    EXPECT_EQ(eng.device().now() - before, std::chrono::microseconds(14'400'500'000));
    backend.runFrames(60);
    EXPECT_EQ(eng.device().now() - before, std::chrono::microseconds(14'401'500'000)) << "and it runs on";
}

TEST_F(ScriptRunnerTest, ClockJumpsOfCenturiesStopTheDateAtTheDevicesLatestAndTheRunGoesOn) {
    // 29 of the longest jumps and one more: 9190089631 s in all, about 290 years.
    std::string text;
    // The cast makes to_string print whole seconds without a decimal part.
    for (int i = 0; i < 29; ++i)
        text += "clock +" + std::to_string(static_cast<std::int64_t>(Script::kMaxClockJump)) + "\n";
    // The first wait runs with the date already far ahead. The second follows a jump past the end,
    // so it shows that frames still run when the date can go no further.
    text += "clock +44649631\nwait 1\nclock +" +
            std::to_string(static_cast<std::int64_t>(Script::kMaxClockJump)) + "\nwait 1\n";
    const ScriptRunner::Result result = run(text);
    EXPECT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(frames(), 120u);
    // The date stays exactly at its limit even after another second of frames; it neither wraps
    // round nor creeps past.
    EXPECT_EQ(eng.device().now(), engine::Device::kLatestDate);
}

TEST_F(ScriptRunnerTest, TheRunEndsWhenTheGameAsksToQuit) {
    eng.createObject("game").addComponent<testing_support::FrameHook>([this] {
        if (frames() == 4) eng.requestQuit();
    });
    const ScriptRunner::Result r = run("wait 1\ntap Nothing");
    // The wait would take 60 frames but ends with the quit at frame 4. Had the script gone on, the
    // tap on a missing object would have given exit code 2.
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(frames(), 4u);
}

TEST_F(ScriptRunnerTest, AScreenshotWithoutAWindowIsAnErrorOfItsLineAndOtherwiseGoesToTheWindow) {
    // No screenshot function has been set on this runner, which is what makes the command fail.
    ScriptRunner::Result r = run("frames 2\nscreenshot a.png\nframes 5");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message,
              "script:2: screenshot: needs a window; this run is headless (run it with --window, not "
              "--headless)");
    EXPECT_EQ(frames(), 2u) << "nothing after it runs";

    std::vector<std::pair<std::filesystem::path, std::uint64_t>> shots;
    ScriptRunner runner(backend, &writer);
    // The function returns an empty string for success and the reason otherwise. The runner puts
    // the script line and command in front of that reason.
    runner.setScreenshot([&](const std::filesystem::path& path) {
        shots.emplace_back(path, frames());
        return path == "bad.png" ? std::string("cannot write bad.png") : std::string();
    });
    r = runner.run(Script::parse("frames 3\nscreenshot x/a.png\nscreenshot bad.png\nframes 1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message, "script:3: screenshot: cannot write bad.png");
    // The earlier script left the count at 2 and this one adds 3, so both shots see frame 5. The
    // path reaches the function as written, folder included.
    const decltype(shots) want = {{"x/a.png", 5u}, {"bad.png", 5u}};
    EXPECT_EQ(shots, want) << "a screenshot runs no frame";
}
