/*
 * Checks how interstitials are asked for, refused by the interval, shown, answered and loaded
 * again. Most tests run a sandbox mediation with queued outcomes under a simulated clock; the last
 * one fires the ad events by hand to send them in an odd order. The close of a shown ad answers
 * its caller, restarts the interval and asks for the next ad, while a failed show answers false
 * and leaves the interval running. Start makes the first load, so an outcome meant for that load
 * has to be queued before it.
 */
#include "OrvaneSDK/Scripts/Mediation/Interstitials.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/OrvaneSDK/Mediation/MediationWorld.hpp"

using testing_support::MediationWorld;
using Format = MediationWorld::Format;
using Kind = MediationWorld::Kind;
using OrvaneSDK::MediationManager;

namespace {

// The seconds left in the last "threshold not reacherd" line, or -1 without one.
double SecondsLeft(const engine::LogCapture& log) {
    // The misspelling is part of the logged text, so the pattern has to repeat it.
    static const std::regex line("Interstitial threshold not reacherd ([0-9.]+) sec left");
    double left = -1;
    // The log keeps the lines of the whole test; overwriting at each match leaves the latest
    // refusal.
    for (const auto& l : log.lines()) {
        std::smatch m;
        if (std::regex_search(l.text, m, line)) left = std::stod(m[1]);
    }
    return left;
}

}  // namespace

TEST(InterstitialsTest, BeforeInitEveryRequestIsDroppedWithoutACallback) {
    MediationWorld w;
    std::vector<bool> calls;
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    // Not even a false comes back here, unlike a request made after Init with no ad ready.
    w.manager->ShowInterstitials(true, w.Recorder(calls));
    w.manager->ShowRewarded(w.Recorder(calls));
    w.run(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(w.Attribution().empty());
    EXPECT_TRUE(w.ads().empty());
}

TEST(InterstitialsTest, TheIntervalCountsGameTimeSinceTheLastClose) {
    MediationWorld w;
    w.SetInt("Ads_Interval", 0);
    w.Start();
    ASSERT_TRUE(w.Has("interstitial loaded"));
    std::vector<bool> calls;
    w.manager->ShowInterstitials(false, w.Recorder(calls));  // 0: accepted whenever asked
    EXPECT_TRUE(MediationManager::IsShowingAds(w.eng));
    ASSERT_TRUE(w.RunUntil("interstitial closed"));
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(MediationManager::IsShowingAds(w.eng));
    EXPECT_LT(w.inter->TimeInter(), 0.05) << "reset by the close";
    EXPECT_EQ(w.AttributionCount("af_inters_displayed"), 1u);
    EXPECT_EQ(w.eng.prefs().getInt("af_inters_displayed_times"), 1);

    w.SetInt("Ads_Interval", 30);
    // The close left the interval near zero, so 20 s later about 30 - 20 = 10 s are left, or
    // slightly less for the time already counted.
    w.run(20);
    // Events pile up over the test, so refused and accepted requests are told apart by the change
    // from this count.
    const std::size_t eligible = w.AttributionCount("af_inters_ad_eligible");
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    const double left = SecondsLeft(w.log);
    EXPECT_GT(left, 9.9);
    EXPECT_LE(left, 10.0);
    w.run(2);
    EXPECT_EQ(calls.size(), 1u) << "a refused request hears nothing";
    EXPECT_EQ(w.AttributionCount("af_inters_ad_eligible"), eligible);
    EXPECT_FALSE(MediationManager::IsShowingAds(w.eng));

    // The clock stopped (a consent form up): the interval waits with it.
    const double before = w.inter->TimeInter();
    w.eng.clock().setTimeScale(0);
    w.run(15);
    EXPECT_DOUBLE_EQ(w.inter->TimeInter(), before);
    w.eng.clock().setTimeScale(1);

    // Probes both sides of the limit: from 29.9 s at most 0.1 s is left and the request is
    // refused, and from 30 s it is accepted. The 0.11 below allows for rounding.
    w.backend.runUntil([&] { return w.inter->TimeInter() >= 29.9; }, 60 * 60);
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    EXPECT_GT(SecondsLeft(w.log), 0.0);
    EXPECT_LT(SecondsLeft(w.log), 0.11);
    EXPECT_FALSE(MediationManager::IsShowingAds(w.eng)) << "still a fraction short";
    w.backend.runUntil([&] { return w.inter->TimeInter() >= 30.0; }, 60);
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    EXPECT_TRUE(MediationManager::IsShowingAds(w.eng)) << "accepted at 30 s";
    EXPECT_EQ(w.AttributionCount("af_inters_ad_eligible"), eligible + 1);
    ASSERT_TRUE(w.RunUntil("interstitial closed", 3));
    w.run(0.1);
    EXPECT_EQ(calls, (std::vector<bool>{true, true}));
}

TEST(InterstitialsTest, TheDisplayedCountAcrossLaunchesStopsAtTheTopOfItsRange) {
    // Both stored values end at the top: one below it counts up by 1, and the top itself stays, as
    // one more would overflow a signed 32-bit integer.
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    for (const auto& [stored, counted] : {std::pair{kTop - 1, kTop}, std::pair{kTop, kTop}}) {
        SCOPED_TRACE(stored);
        MediationWorld w;
        w.SetInt("Ads_Interval", 0);
        w.eng.prefs().setInt("af_inters_displayed_times", stored);
        w.Start();
        w.manager->ShowInterstitials(false, nullptr);
        ASSERT_TRUE(w.RunUntil("interstitial closed"));
        EXPECT_EQ(w.eng.prefs().getInt("af_inters_displayed_times"), counted);
    }
}

TEST(InterstitialsTest, LoadFailuresBackOffToSixtyFourSecondsAndAReadyEventResetsIt) {
    MediationWorld w;
    // Queued before Start so that the first request already fails; the ninth load finds no queued
    // failure and succeeds.
    for (int i = 0; i < 8; ++i)
        w.sandbox().queueLoad(Format::Interstitial, {Kind::FailLoad});
    w.Start();
    // Game time of each failure and of the request that followed it.
    std::vector<double> failed, requested;
    std::size_t seen = 0;
    // Reads only the records added since the last call and stamps them with the current game time.
    // It runs inside the wait condition to keep the stamps close to the events; called only at the
    // end, it would give them all one time.
    auto note = [&] {
        const auto& records = w.trace.records();
        for (; seen < records.size(); ++seen) {
            const auto& r = records[seen];
            if (r["kind"] != "ad" || r["format"] != "interstitial") continue;
            if (r["what"] == "failed") failed.push_back(w.eng.clock().time());
            if (r["what"] == "requested") requested.push_back(w.eng.clock().time());
        }
    };
    note();
    w.backend.runUntil(
        [&] {
            note();
            return w.Has("interstitial loaded");
        },
        60 * 300);
    ASSERT_EQ(failed.size(), 8u);
    ASSERT_EQ(requested.size(), 9u);
    // The wait doubles from 2 s and stops at 64 s. Together the waits come to 254 s, which the run
    // above has to leave room for.
    const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64, 64};
    // Request 0 is the one made by Start, so the retry for failure i is request i + 1.
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(requested[i + 1] - failed[i], waits[i], 0.05) << "after failure " << i + 1;
    EXPECT_EQ(w.inter->RetryAttempt(), 0) << "reset by the ready event";
    // Nine requests but a single event: the failed tries are not counted.
    EXPECT_EQ(w.AttributionCount("af_inters_api_called"), 1u);

    // The next failure starts again at 2 s.
    w.SetInt("Ads_Interval", 0);
    // This failure is used up by the load that follows the shown ad's close, request index 9. Its
    // retry is index 10, due after 2 s because the ready event cleared the count.
    w.sandbox().queueLoad(Format::Interstitial, {Kind::FailLoad});
    w.manager->ShowInterstitials(false);
    w.backend.runUntil(
        [&] {
            note();
            return failed.size() == 9;
        },
        60 * 5);
    w.backend.runUntil(
        [&] {
            note();
            return requested.size() == 11;
        },
        60 * 5);
    ASSERT_EQ(requested.size(), 11u);
    EXPECT_NEAR(requested[10] - failed[8], 2.0, 0.05);
}

TEST(InterstitialsTest, AShowFailureAnswersFalseOnceAndLoadsANewOne) {
    MediationWorld w;
    w.SetInt("Ads_Interval", 0);
    w.Start();
    w.sandbox().queueShow(Format::Interstitial, {Kind::FailShow});
    std::vector<bool> calls;
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    ASSERT_TRUE(w.RunUntil("interstitial failed show"));
    w.run(1);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_FALSE(MediationManager::IsShowingAds(w.eng));
    EXPECT_EQ(w.Count("interstitial requested"), 2u) << "a new one after the failure";
    EXPECT_EQ(w.Count("interstitial loaded"), 2u);
    const double sinceClose = w.inter->TimeInter();
    EXPECT_GT(sinceClose, 1.0) << "a failure does not reset the interval";

    // Not ready: the answer comes inside the call. And the next one shows.
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    EXPECT_TRUE(MediationManager::IsShowingAds(w.eng));
    std::vector<bool> second;
    // The first ad is still up and no other is ready, so this caller is told false inside the
    // call. That answer must not reach the first caller, who gets true at the close.
    w.manager->ShowInterstitials(true, w.Recorder(second));
    EXPECT_EQ(second, std::vector<bool>{false}) << "one on show: none ready, answered at once";
    EXPECT_TRUE(w.log.contains("Interstitial Ad not ready"));
    ASSERT_TRUE(w.RunUntil("interstitial closed"));
    w.run(0.5);
    EXPECT_EQ(calls, (std::vector<bool>{false, true})) << "the shown one keeps its own caller";
    EXPECT_EQ(second, std::vector<bool>{false});
}

// A shown ad is finished by its first close: one true and one new load. The second close and the
// late show failure must neither answer nor load again, so the load count stays at 2, one from
// Init and one from the close.
TEST(InterstitialsTest, ARepeatedCloseAnswersAndReloadsOnce) {
    MediationWorld w(std::make_unique<testing_support::ScriptedMediation>());
    w.SetInt("Ads_Interval", 0);
    w.manager->Init();
    testing_support::ScriptedMediation& sdk = w.scripted();
    EXPECT_EQ(sdk.interLoads, 1) << "the first request of the run";
    std::vector<bool> calls;
    w.manager->ShowInterstitials(false, w.Recorder(calls));
    sdk.inter.opened();
    sdk.inter.closed();
    sdk.inter.closed();
    sdk.inter.showFailed({4, "late"});
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(sdk.interLoads, 2);
    EXPECT_FALSE(MediationManager::IsShowingAds(w.eng));

    // A close with no show at all changes nothing either.
    sdk.inter.closed();
    EXPECT_EQ(sdk.interLoads, 2);
}
