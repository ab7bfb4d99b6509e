/*
 * Checks the sandbox mediation service, which serves interstitial, rewarded and banner ads, by
 * comparing the order and the frame of each event with exact lists. Outcomes queued per format,
 * with separate queues for loads and shows, decide how an ad behaves; with none queued, a default
 * applies. Interstitials and banners have to be loaded by the test, while the rewarded ad loads
 * itself after the start and again after each close or failed show. Later tests follow the app's
 * focus, which a full-screen ad takes while it is open. Time is counted in frames, 60 to the
 * second.
 */
#include "engine/services/SandboxMediation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/SandboxHarness.hpp"
#include "engine/ui/Text.hpp"

using engine::MediationService;
using engine::SandboxAdOutcome;
using engine::SandboxMediation;
using Format = SandboxMediation::Format;
using Kind = SandboxAdOutcome::Kind;

namespace {

// The game's side as the sandbox sees it: every event heard, with the frame it came in.
class SandboxMediationTest : public ::testing::Test, protected testing_support::SandboxHarness {
  protected:
    // The handlers are set before any test body runs, so events around the start are heard too.
    // Frames are logged as absolute numbers here; tests that want them relative to a show subtract
    // the frame in which they asked.
    SandboxMediationTest() {
        auto note = [this](std::string what) {
            return [this, what] { heard.push_back(what + " @" + std::to_string(frame())); };
        };
        auto noteError = [this](std::string what) {
            return [this, what](const engine::AdError&) {
                heard.push_back(what + " @" + std::to_string(frame()));
            };
        };
        mediation.setInterstitialEvents({note("ready"), noteError("loadFailed"), note("opened"),
                                         note("showSucceeded"), noteError("showFailed"), note("clicked"),
                                         note("closed")});
        // The rewarded ad has no ready event but a changing availability, so one handler logs both
        // directions under two names.
        mediation.setRewardedEvents({[this](bool on) {
                                         heard.push_back(std::string(on ? "available" : "unavailable") +
                                                         " @" + std::to_string(frame()));
                                     },
                                     note("opened"), noteError("showFailed"),
                                     [this](const MediationService::Reward&) {
                                         heard.push_back("rewarded @" + std::to_string(frame()));
                                     },
                                     note("clicked"), note("closed")});
        mediation.setBannerEvents({note("loaded"), noteError("loadFailed"), note("clicked"),
                                   note("presented"), note("dismissed"), note("left")});
        mediation.setImpressionListener([this](const MediationService::ImpressionData& d) {
            impressions.push_back(d);
            heard.push_back("impression @" + std::to_string(frame()));
        });
    }
    // Starts the mediation and lets the rewarded ad come in; the records and events so far are dropped.
    void started() {
        // Start completes on frame 1 and the rewarded ad arrives on frame 2, so the six frames run
        // here leave it ready at frame 6. Many absolute frame numbers below build on that 6.
        mediation.start("app-key", {});
        run(0.1);
        clear();
    }
    // Empties all three logs together. It leaves queued outcomes and loaded ads as they are.
    void clear() {
        trace.clear();
        heard.clear();
        impressions.clear();
    }

    SandboxMediation& mediation = dynamic_cast<SandboxMediation&>(services.mediation());
    std::vector<std::string> heard;
    std::vector<MediationService::ImpressionData> impressions;
};

}  // namespace

TEST_F(SandboxMediationTest, StartCompletesOnALaterFrameAndThenTheRewardedAdLoadsByItself) {
    mediation.setConsent(true);
    mediation.setMetaData("do_not_sell", "false");
    mediation.setPartnerPrivacy({true, "v1.0.0", true});
    mediation.validateIntegration();
    int done = 0;
    mediation.start("app-key", [&] {
        heard.push_back("done @" + std::to_string(frame()));
        ++done;
    });
    // A second start is ignored as a whole: its callback never runs and the app key stays the
    // first one.
    mediation.start("again", [&] { ++done; });
    EXPECT_EQ(done, 0) << "never inside the call";
    EXPECT_FALSE(mediation.isRewardedAvailable());
    run(1);
    EXPECT_EQ(done, 1) << "at most once";
    // The start completes on frame 1, and only then does the rewarded ad begin to load, which
    // takes one more frame.
    EXPECT_EQ(heard, (std::vector<std::string>{"done @1", "available @2"}));
    EXPECT_EQ(service("mediation"), (std::vector<std::string>{"started", "ready"}));
    EXPECT_EQ(ads(), (std::vector<std::string>{"rewarded loaded"}));
    EXPECT_EQ(mediation.appKey(), "app-key");
    EXPECT_EQ(mediation.metaData().at("do_not_sell"), "false");
    EXPECT_TRUE(mediation.partnerPrivacy()->gdprConsent);
    EXPECT_TRUE(mediation.integrationValidated());
}

TEST_F(SandboxMediationTest, LoadsAndShowsBeforeTheStartFailOnALaterFrame) {
    // None of these calls is held back for a later start. Each request is recorded at once, while
    // the failures are all delivered in the next frame, in the order in which they were asked.
    mediation.loadInterstitial();
    mediation.showInterstitial("win");
    mediation.showRewarded("bonus");
    mediation.loadBanner(MediationService::BannerSize::Smart, true, MediationService::BannerPosition::Bottom);
    EXPECT_TRUE(heard.empty());
    backend.runFrame();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"loadFailed @1", "showFailed @1", "showFailed @1", "loadFailed @1"}));
    EXPECT_EQ(ads(), (std::vector<std::string>{"interstitial requested", "banner requested",
                                               "interstitial failed load", "interstitial failed show @win",
                                               "rewarded failed show @bonus", "banner failed load"}));
}

TEST_F(SandboxMediationTest, ALoadAskedBeforeTheStartCompletedWaitsForIt) {
    mediation.start("app-key", {});
    // Start has been called but has not completed, so the load is held instead of failed. It is
    // released on frame 1 and answered on frame 2, ahead of the rewarded ad that loads by itself.
    mediation.loadInterstitial();
    run(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready @2", "available @2"}));
}

TEST_F(SandboxMediationTest, EachInterstitialLoadTakesTheNextLoadOutcome) {
    started();
    struct Case {
        std::optional<SandboxAdOutcome> queued;
        std::vector<std::string> heard;
        std::vector<std::string> records;
        bool ready;
    };
    // A delay is in seconds, so FillAfter 2 answers at 2 x 60 = 120 frames. NoAnswer leaves only
    // the request in the trace: neither handler ever runs.
    const std::vector<Case> cases = {
        {std::nullopt, {"ready @+1"}, {"interstitial requested", "interstitial loaded"}, true},
        {{{Kind::Fill}}, {"ready @+1"}, {"interstitial requested", "interstitial loaded"}, true},
        {{{Kind::FillAfter, 2}}, {"ready @+120"}, {"interstitial requested", "interstitial loaded"}, true},
        {{{Kind::FailLoad}},
         {"loadFailed @+1"},
         {"interstitial requested", "interstitial failed load"},
         false},
        {{{Kind::NoAnswer}}, {}, {"interstitial requested"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.records));
        // Each row gets its own engine and mediation, so an interstitial loaded by one row cannot
        // be ready at the start of the next.
        testing_support::SandboxHarness fresh{"fresh"};
        auto& m = dynamic_cast<SandboxMediation&>(fresh.services.mediation());
        m.start("k", {});
        fresh.run(0.1);
        const std::uint64_t asked = fresh.frame();
        std::vector<std::string> got;
        auto note = [&](std::string what) {
            return [&, what] { got.push_back(what + " @+" + std::to_string(fresh.frame() - asked)); };
        };
        // Set after the six start-up frames and named field by field; the other handlers stay
        // empty because a load alone raises only these two.
        m.setInterstitialEvents(
            {.ready = note("ready"), .loadFailed = [&](const engine::AdError&) { note("loadFailed")(); }});
        fresh.trace.clear();
        if (c.queued) m.queueLoad(Format::Interstitial, *c.queued);
        m.loadInterstitial();
        EXPECT_FALSE(m.isInterstitialReady());
        // 300 frames, well past the slowest answer at 120, so that the NoAnswer row truly shows
        // silence and not just a late reply.
        fresh.run(5);
        EXPECT_EQ(got, c.heard);
        EXPECT_EQ(fresh.ads(), c.records);
        EXPECT_EQ(m.isInterstitialReady(), c.ready);
    }
}

TEST_F(SandboxMediationTest, EachInterstitialShowTakesTheNextShowOutcome) {
    started();
    struct Case {
        std::optional<SandboxAdOutcome> queued;
        std::vector<std::string> heard;  // frames after the show
        std::vector<std::string> records;
    };
    const std::vector<std::string> shown = {"interstitial shown @win", "interstitial paid @win"};
    // Without a time of its own an ad closes after one second, frame 60. Close 2.5 gives 2.5 x 60
    // = 150, and Click is heard halfway through the default second, at 30.
    const std::vector<Case> cases = {
        {std::nullopt,
         {"opened @1", "showSucceeded @1", "impression @1", "closed @60"},
         {"interstitial shown @win", "interstitial paid @win", "interstitial closed @win"}},
        {{{Kind::Close, 2.5}},
         {"opened @1", "showSucceeded @1", "impression @1", "closed @150"},
         {"interstitial shown @win", "interstitial paid @win", "interstitial closed @win"}},
        {{{Kind::Click}},
         {"opened @1", "showSucceeded @1", "impression @1", "clicked @30", "closed @60"},
         {"interstitial shown @win", "interstitial paid @win", "interstitial clicked @win",
          "interstitial closed @win"}},
        {{{Kind::FailShow}}, {"showFailed @1"}, {"interstitial failed show @win"}},
        {{{Kind::NoClose}}, {"opened @1", "showSucceeded @1", "impression @1"}, shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.records));
        mediation.loadInterstitial();
        run(0.1);
        ASSERT_TRUE(mediation.isInterstitialReady());
        clear();
        if (c.queued) mediation.queueShow(Format::Interstitial, *c.queued);
        const std::uint64_t asked = frame();
        mediation.showInterstitial("win");
        EXPECT_FALSE(mediation.isInterstitialReady()) << "one show per load";
        run(5);
        std::vector<std::string> relative;
        // Turns absolute frames into frames since the show. In the first row the show is asked at
        // frame 12, so "opened @13" becomes "opened @1".
        for (const std::string& h : heard) {
            const auto at = h.find('@');
            relative.push_back(h.substr(0, at + 1) + std::to_string(std::stoull(h.substr(at + 1)) - asked));
        }
        EXPECT_EQ(relative, c.heard);
        EXPECT_EQ(ads(), c.records);
        // The list above was compared while the ad was still up, so it has no "closed". The ad
        // must be closed here, or it would still cover the game when the next row asks for its
        // show.
        if (c.queued && c.queued->kind == Kind::NoClose) {
            EXPECT_EQ(services.coveredBy(), "the interstitial ad") << "still on show";
            ASSERT_TRUE(press("TestAdClose"));
            backend.runFrame();
            EXPECT_EQ(ads().back(), "interstitial closed @win");
        }
        EXPECT_FALSE(services.coveredBy());
    }
}

TEST_F(SandboxMediationTest, LoadAndShowQueuesAreSeparateAndAShowWithoutAnAdTakesNoOutcome) {
    started();
    mediation.queueShow(Format::Interstitial, {Kind::FailShow});
    mediation.queueLoad(Format::Interstitial, {Kind::FailLoad});
    mediation.showInterstitial("");  // nothing loaded: fails without taking the queued show
    mediation.loadInterstitial();    // takes FailLoad, not FailShow
    mediation.loadInterstitial();    // the default
    run(0.1);
    mediation.showInterstitial("");  // takes FailShow
    run(0.1);
    // Requests are recorded at once and the answers a frame later in the order asked, so the
    // failed show comes before the failed load. Had the first show used up the queued FailShow,
    // the last entry would be "interstitial shown".
    EXPECT_EQ(ads(), (std::vector<std::string>{"interstitial requested", "interstitial requested",
                                               "interstitial failed show", "interstitial failed load",
                                               "interstitial loaded", "interstitial failed show"}));
}

TEST_F(SandboxMediationTest, AShownAdCoversTheGameAndItsCloseButtonClosesItSooner) {
    started();
    mediation.loadInterstitial();
    run(0.1);
    mediation.showInterstitial("shop");
    EXPECT_FALSE(services.coveredBy()) << "from shown, on a later frame";
    backend.runFrame();
    EXPECT_EQ(services.coveredBy(), "the interstitial ad");
    ASSERT_TRUE(shown("TestAd_interstitial"));
    // The button has to be known to the stage as part of the sandbox's own view and not as one of
    // the game's objects.
    EXPECT_TRUE(services.stage().isSandboxView(*shown("TestAdClose")));
    ASSERT_TRUE(press("TestAdClose"));
    EXPECT_EQ(heard.back().substr(0, 10), "impression")
        << "closed inside the next frame, not inside the press";
    backend.runFrame();
    EXPECT_EQ(heard.back(), "closed @" + std::to_string(frame()));
    EXPECT_FALSE(services.coveredBy());
    EXPECT_FALSE(shown("TestAd_interstitial"));
    // Runs past frame 60, when the ad would have closed by itself, to prove that the earlier press
    // has cancelled that close.
    run(2);
    const std::vector<std::string> records = ads();
    EXPECT_EQ(std::count(records.begin(), records.end(), "interstitial closed @shop"), 1) << "closed once";
}

TEST_F(SandboxMediationTest, EachRewardedShowTakesTheNextShowOutcome) {
    struct Case {
        SandboxAdOutcome queued;
        std::vector<std::string> heard;  // frames after the show
    };
    // The next rewarded ad arrives one frame after the close, hence 61. RewardAfterClose adds its
    // delay to the close: 60 + 2 x 60 = 180, by which time the next ad is already available.
    // FailShow raises no "unavailable", yet it uses up the ad, so a new one arrives at frame 2.
    const std::vector<Case> cases = {
        {{Kind::Reward, 1},
         {"unavailable @1", "opened @1", "impression @1", "rewarded @60", "closed @60", "available @61"}},
        {{Kind::Reward, 3},
         {"unavailable @1", "opened @1", "impression @1", "rewarded @180", "closed @180", "available @181"}},
        {{Kind::CloseEarly}, {"unavailable @1", "opened @1", "impression @1", "closed @60", "available @61"}},
        {{Kind::RewardAfterClose, 0},
         {"unavailable @1", "opened @1", "impression @1", "closed @60", "rewarded @60", "available @61"}},
        {{Kind::RewardAfterClose, 2},
         {"unavailable @1", "opened @1", "impression @1", "closed @60", "available @61", "rewarded @180"}},
        {{Kind::Twice},
         {"unavailable @1", "opened @1", "impression @1", "rewarded @60", "rewarded @60", "closed @60",
          "available @61"}},
        {{Kind::FailShow}, {"showFailed @1", "available @2"}},
        {{Kind::NoClose}, {"unavailable @1", "opened @1", "impression @1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heard));
        testing_support::SandboxHarness fresh{"fresh"};
        auto& m = dynamic_cast<SandboxMediation&>(fresh.services.mediation());
        m.start("k", {});
        fresh.run(0.1);
        // Captured by reference and set just before the show, so the handlers made earlier still
        // count from the right frame.
        std::uint64_t asked = 0;
        std::vector<std::string> got;
        auto note = [&](std::string what) {
            return [&, what] { got.push_back(what + " @" + std::to_string(fresh.frame() - asked)); };
        };
        m.setRewardedEvents({[&](bool on) { note(on ? "available" : "unavailable")(); }, note("opened"),
                             [&](const engine::AdError&) { note("showFailed")(); },
                             [&](const MediationService::Reward& r) {
                                 EXPECT_EQ(r.placement, "bonus");
                                 note("rewarded")();
                             },
                             note("clicked"), note("closed")});
        m.setImpressionListener([&](const MediationService::ImpressionData&) { note("impression")(); });
        m.queueShow(Format::Rewarded, c.queued);
        ASSERT_TRUE(m.isRewardedAvailable());
        asked = fresh.frame();
        m.showRewarded("bonus");
        // The query turns false inside the call, while the "unavailable" event is raised only on
        // the next frame.
        EXPECT_FALSE(m.isRewardedAvailable()) << "on show";
        fresh.run(5);
        EXPECT_EQ(got, c.heard);
    }
}

TEST_F(SandboxMediationTest, TheRewardedCloseButtonShowsAfterTheCountdownAndUnavailableIsTakenByTheCheck) {
    started();
    // Unavailable sits in the show queue but is used up by asking isRewardedAvailable, not by
    // showing. The second query therefore reports the loaded ad again, and the show below takes
    // the Reward outcome.
    mediation.queueShow(Format::Rewarded, {Kind::Unavailable});
    mediation.queueShow(Format::Rewarded, {Kind::Reward, 3});
    EXPECT_FALSE(mediation.isRewardedAvailable()) << "the check takes unavailable";
    EXPECT_TRUE(mediation.isRewardedAvailable());
    mediation.showRewarded("continue");
    run(1);
    ASSERT_TRUE(shown("TestAd_rewarded"));
    EXPECT_FALSE(shown("TestAdClose")) << "hidden during the countdown";
    EXPECT_FALSE(press("TestAdClose"));
    const engine::SceneObject* detail = shown("TestAd_rewarded")->findChild("Detail");
    ASSERT_TRUE(detail);
    // After one of the three seconds, two are left. The label counts down to the reward at frame
    // 180.
    EXPECT_EQ(detail->getComponent<engine::Text>()->text(), "Close in 2 s");
    // Brings the total to 186 frames, past the reward and close at 180 and the next ad's arrival
    // at 181, which gives the last record.
    run(2.1);
    EXPECT_EQ(ads(), (std::vector<std::string>{"rewarded shown @continue", "rewarded paid @continue",
                                               "rewarded rewarded @continue", "rewarded closed @continue",
                                               "rewarded loaded"}));
}

TEST_F(SandboxMediationTest, InTheWindowThePlayerClosesTheAdAfterTheRewardCountdown) {
    services.stage().setPlayerCloses(true);
    started();
    mediation.showRewarded("prize");
    run(10);
    // The show is asked at frame 6, so its first events come at 7 and the reward at 6 + 60 = 66.
    // In this mode the countdown still grants the reward, but it no longer closes the ad, even
    // after ten seconds.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"unavailable @7", "opened @7", "impression @7", "rewarded @66"}));
    EXPECT_EQ(services.coveredBy(), "the rewarded ad") << "it waits for the player";
    ASSERT_TRUE(press("TestAdClose"));
    backend.runFrame();
    EXPECT_EQ(heard.back(), "closed @" + std::to_string(frame()));
    EXPECT_FALSE(services.coveredBy());
}

TEST_F(SandboxMediationTest, EveryPaidImpressionPaysAThousandthOfADollarUnderTheSandboxNames) {
    started();
    mediation.loadInterstitial();
    run(0.1);
    mediation.showInterstitial("");
    mediation.showRewarded("");
    mediation.loadBanner(MediationService::BannerSize::Smart, true, MediationService::BannerPosition::Bottom);
    run(2);
    ASSERT_EQ(impressions.size(), 3u);
    std::vector<std::string> units;
    for (const auto& i : impressions) {
        EXPECT_EQ(i.adNetwork, SandboxMediation::kAdNetwork);
        EXPECT_EQ(i.revenue, 0.001);
        EXPECT_FALSE(i.instanceName.empty());
        EXPECT_FALSE(i.instanceId.empty());
        units.push_back(i.adUnit);
    }
    // Sorting makes the check independent of which of the three ads pays first.
    std::sort(units.begin(), units.end());
    EXPECT_EQ(units, (std::vector<std::string>{"banner", "interstitial", "rewarded_video"}));
}

TEST_F(SandboxMediationTest, TheBannerShowsWhenLoadedAndItsClickActsOnTheBannerOnShow) {
    started();
    EXPECT_EQ(mediation.act(Format::Banner, SandboxAdOutcome::Action::Click), "no banner is on show");
    // Spoils the first of the two loads only. Both are answered in the same frame, and the banner
    // appears from the second without any call to displayBanner.
    mediation.queueLoad(Format::Banner, {Kind::FailLoad});
    mediation.loadBanner(MediationService::BannerSize::Smart, true, MediationService::BannerPosition::Bottom);
    mediation.loadBanner(MediationService::BannerSize::Smart, true, MediationService::BannerPosition::Bottom);
    run(0.1);
    ASSERT_TRUE(shown("TestAd_banner"));
    mediation.hideBanner();
    EXPECT_FALSE(shown("TestAd_banner"));
    // Showing the same banner again records "visible" but pays no second time; the trace below has
    // a single "banner paid".
    mediation.displayBanner();
    EXPECT_FALSE(mediation.act(Format::Banner, SandboxAdOutcome::Action::Click));
    EXPECT_EQ(mediation.act(Format::Interstitial, SandboxAdOutcome::Action::Click),
              "the interstitial format has no such action");
    run(0.1);
    mediation.destroyBanner();
    EXPECT_FALSE(shown("TestAd_banner"));
    EXPECT_EQ(ads(),
              (std::vector<std::string>{"banner requested", "banner requested", "banner failed load",
                                        "banner loaded", "banner visible", "banner paid", "banner hidden",
                                        "banner visible", "banner clicked", "banner destroyed"}));
    // The loads are asked at frame 6 and answered at 7, and the impression follows at 8. Six more
    // frames have passed when the click is asked at 12; at 13 it raises both "clicked" and "left",
    // as a tap that leads out of the app would.
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed @7", "loaded @7", "impression @8", "clicked @13",
                                               "left @13"}));
}

TEST_F(SandboxMediationTest, AShowAskedInsideAnEventStartsOnTheNextFrame) {
    started();
    std::vector<std::uint64_t> at;
    // These handlers replace the fixture's interstitial ones. They call back into the mediation
    // from inside its own event delivery, which must neither recurse nor lose the new request.
    MediationService::InterstitialEvents events;
    events.ready = [&] {
        at.push_back(frame());
        mediation.showInterstitial("");
    };
    events.opened = [&] {
        at.push_back(frame());
        mediation.loadInterstitial();
    };
    events.closed = [&] { at.push_back(frame()); };
    mediation.setInterstitialEvents(events);
    mediation.loadInterstitial();
    run(1.2);
    // The chain goes ready, opened, ready: with the load asked at frame 6 these fall on 7, 8 and
    // 9. More entries may follow, since each ready asks for another show, so only the first three
    // are checked.
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[1], at[0] + 1) << "opened the frame after the ready that showed it";
    EXPECT_EQ(at[2], at[1] + 1) << "the next ready the frame after the opened that loaded it";
}

namespace {

// Hears the app's focus as every component does.
class FocusListener : public engine::Component {
  public:
    // Must point to a live vector before the first focus change, because onFocus writes through
    // it. The tests hand it the fixture's own log, which puts focus changes and ad events into one
    // order.
    std::vector<std::string>* heard = nullptr;
    void onFocus(bool focused) override {
        heard->push_back(std::string(focused ? "focus on" : "focus off") + " @" +
                         std::to_string(engine().clock().frameCount()));
    }
};

}  // namespace

// As a phone's ad activity does: the focus goes once the game has heard the ad open and comes back
// once it has heard it close, in the same frames; an ad that fails to show takes none.
TEST_F(SandboxMediationTest, AFullScreenAdTakesTheFocusWhileItShowsAndGivesItBackAsItCloses) {
    started();
    eng.createObject("Listener").addComponent<FocusListener>().heard = &heard;
    struct Case {
        Format format;
        SandboxAdOutcome outcome;
        std::vector<std::string> heard;  // frames after the show
    };
    // The position of the focus entries matters as much as their frames: "focus off" follows the
    // opening events but comes before the impression, and "focus on" directly follows "closed". In
    // the last row the reward is due at 60 + 0.5 x 60 = 90, after the focus is back.
    const std::vector<Case> cases = {
        {Format::Interstitial,
         {Kind::Close, 1},
         {"opened @1", "showSucceeded @1", "focus off @1", "impression @1", "closed @60", "focus on @60"}},
        {Format::Interstitial, {Kind::FailShow}, {"showFailed @1"}},
        {Format::Rewarded,
         {Kind::Reward, 1},
         {"unavailable @1", "opened @1", "focus off @1", "impression @1", "rewarded @60", "closed @60",
          "focus on @60"}},
        {Format::Rewarded,
         {Kind::RewardAfterClose, 0.5},
         {"unavailable @1", "opened @1", "focus off @1", "impression @1", "closed @60", "focus on @60",
          "rewarded @90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heard));
        if (c.format == Format::Interstitial) {
            mediation.loadInterstitial();
            run(0.1);
        }
        clear();
        mediation.queueShow(c.format, c.outcome);
        const std::uint64_t asked = frame();
        if (c.format == Format::Interstitial) {
            mediation.showInterstitial("win");
        } else {
            mediation.showRewarded("bonus");
        }
        // 120 frames take in the late reward at 90 and also the next rewarded ad at 61, which the
        // following row relies on, as it loads none itself.
        run(2);
        std::vector<std::string> relative;
        for (const std::string& h : heard) {
            const auto at = h.find('@');
            // Matches only at the start of the entry, so "unavailable", which merely contains the
            // word, is kept.
            if (h.rfind("available", 0) == 0) continue;  // the next rewarded ad loading
            relative.push_back(h.substr(0, at + 1) + std::to_string(std::stoull(h.substr(at + 1)) - asked));
        }
        EXPECT_EQ(relative, c.heard);
        EXPECT_TRUE(eng.focused());
        const bool opened = c.outcome.kind != Kind::FailShow;
        EXPECT_EQ(trace.of("focus"), opened ? (std::vector<std::string>{R"({"kind":"focus","on":false})",
                                                                        R"({"kind":"focus","on":true})"})
                                            : std::vector<std::string>{});
    }
}

// While the ad has the focus the app has none to gain or lose: the window's focus changes are kept
// and count once the ad has closed.
TEST_F(SandboxMediationTest, TheWindowsFocusCountsOnlyOnceTheAdHasGivenTheFocusBack) {
    started();
    eng.createObject("Listener").addComponent<FocusListener>().heard = &heard;
    mediation.loadInterstitial();
    run(0.1);
    // With NoClose the ad cannot end by itself while the window's focus is being changed; only the
    // press further down closes it.
    mediation.queueShow(Format::Interstitial, {Kind::NoClose});
    mediation.showInterstitial("win");
    backend.runFrame();
    ASSERT_FALSE(eng.focused());
    clear();
    // Gains and then loses the window's focus under the open ad. Neither change may reach the
    // listener, and only the last state, out of focus, counts when the ad closes.
    backend.setFocus(true);
    backend.runFrame();
    backend.setFocus(false);
    backend.runFrame();
    ASSERT_TRUE(press("TestAdClose"));
    backend.runFrame();
    EXPECT_FALSE(eng.focused()) << "the window is still out of focus";
    // The close would normally be followed by "focus on"; here it stands alone because the window
    // has no focus to give back.
    EXPECT_EQ(heard, std::vector<std::string>{"closed @" + std::to_string(frame())});
    backend.setFocus(true);
    backend.runFrame();
    EXPECT_TRUE(eng.focused());
    EXPECT_EQ(heard.back(), "focus on @" + std::to_string(frame()));
    // One record for the whole stretch since the clear: the two changes made under the ad left no
    // trace, and the closing ad added none.
    EXPECT_EQ(trace.of("focus"), std::vector<std::string>{R"({"kind":"focus","on":true})"});
}
