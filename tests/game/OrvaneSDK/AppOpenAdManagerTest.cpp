/*
 * Runs the app-open ad manager against a sandbox ad network under a simulated clock and checks
 * when its ad may hold, cover or outlast the loading screen. A test queues the outcome of the next
 * load or show, calls Init, lets time pass, then reads the manager's flags, the recorded ad events
 * and the log. Outcomes have to be queued before Init, because that call starts the network and
 * the first request. Later tests move the device date, the platform and the preferences to see how
 * long a held ad stays usable and which unit is requested.
 */
#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "common/AdsWorld.hpp"

using engine::SandboxAdOutcome;
using Format = engine::SandboxAdNetwork::Format;
using Kind = SandboxAdOutcome::Kind;
using testing_support::AdsWorld;

TEST(AppOpenAdManagerTest, TheAdShowsOverTheLoadingScreenHoldsItAndItsCloseEndsTheWait) {
    AdsWorld w(1.0f);
    // The ad stays open for 3 s. The 2.5 s run below ends while it is still up, and the further
    // 1.0 s allowed for the loading takes the total to 3.5 s, past the close.
    w.network().queueShow(Format::AppOpen, {Kind::Close, 3});
    w.aoa().Init(true);
    ASSERT_TRUE(w.backend.runUntil([&] { return w.aoa()._isDisplayed; }, 60));
    EXPECT_FALSE(w.gm().isLoading) << "the bar stops while the ad is up";
    EXPECT_TRUE(OrvaneSDK::MediationManager::IsSkipResumeAds(w.eng));
    // Say the return-to-app check used the flag up meanwhile: the close sets it again.
    OrvaneSDK::MediationManager::IsSkipResumeAds(w.eng) = false;

    // Well past the one-second minimum, the ad still holds the loading screen.
    w.run(2.5);
    EXPECT_FALSE(w.loadingDone());
    // The loading timer is held along with the screen: 2.5 s have gone by, yet it has not reached
    // its one-second limit.
    EXPECT_LT(w.gm()._timer, 1.0f);
    EXPECT_TRUE(w.runUntilLoaded(1.0));
    EXPECT_TRUE(w.aoa().checkAOACompleted);
    EXPECT_TRUE(OrvaneSDK::MediationManager::IsSkipResumeAds(w.eng));
    // Other formats write to the same trace, so only the app-open records are kept. The exact list
    // then fixes their order and shows that none is repeated.
    std::vector<std::string> appOpen;
    for (const auto& a : w.ads())
        if (a.starts_with("app_open")) appOpen.push_back(a);
    EXPECT_EQ(appOpen, (std::vector<std::string>{"app_open requested", "app_open loaded", "app_open shown",
                                                 "app_open paid", "app_open closed"}));
    EXPECT_EQ(w.appOpenUnits(), std::vector<std::string>{"ios-unit"}) << "desktop is not Android";
    EXPECT_EQ(
        w.of("analytics", "ad_impression"),
        std::vector<std::string>{
            R"({"kind":"analytics","name":"ad_impression","params":{"ad_platform":"ad_network",)"
            R"("ad_source":"SandboxAdSource","ad_unit_name":"sandbox-ad-source-1","ad_format":"Open Ads",)"
            R"("value":0.001,"currency":"USD"}})"});
    ASSERT_EQ(w.of("attribution").size(), 1u);
    // The attribution report carries the amount as a string, while the analytics event above
    // carries it as a number.
    EXPECT_NE(w.of("attribution")[0].find(R"("value":"0.001")"), std::string::npos) << w.of("attribution")[0];
    EXPECT_TRUE(w.log.contains("!===> AOA: App open ad paid 1000 USD."));
}

// Every outcome of the ad network ends the loading wait well before the loading's own 30 s, except
// an ad that opens and never closes.
TEST(AppOpenAdManagerTest, EveryOutcomeEndsTheLoadingWaitButAnAdThatNeverCloses) {
    struct Case {
        const char* name;
        // An unset load or show queues nothing, which leaves that step to the sandbox's default
        // outcome.
        std::optional<SandboxAdOutcome> load;
        std::optional<SandboxAdOutcome> show;
        bool showOpenAds;
        bool ends;
        bool shown;
        // App-open requests in all. A failed show asks for a new ad, which makes 2; a failed load
        // stays at 1.
        int requests;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"closed", std::nullopt, SandboxAdOutcome{Kind::Close, 2}, true, true, true, 1,
         " AOA: App open ad full screen content closed."},
        {"fill_after", SandboxAdOutcome{Kind::FillAfter, 3}, std::nullopt, true, true, true, 1,
         " AOA: Showing app open ad."},
        {"fail_load", SandboxAdOutcome{Kind::FailLoad}, std::nullopt, true, true, false, 1,
         "AOA: app open ad failed to load an ad with error : the sandbox had no app-open ad to fill"},
        {"no_ad", SandboxAdOutcome{Kind::NoAd}, std::nullopt, true, true, false, 1,
         "AOA: app open ad failed to load an ad with error : "},
        {"fail_show", std::nullopt, SandboxAdOutcome{Kind::FailShow}, true, true, false, 2,
         " AOA: App open ad failed to open full screen content with error : "},
        {"paid_noinfo", std::nullopt, SandboxAdOutcome{Kind::PaidNoInfo}, true, true, true, 1,
         "Log add impression error: loadedAdapterResponseInfo null"},
        {"show_open_ads off", std::nullopt, std::nullopt, false, true, false, 1,
         "!===> AOA: App open ad loaded"},
        {"no_close", std::nullopt, SandboxAdOutcome{Kind::NoClose}, true, false, true, 1,
         " AOA: App open ad full screen content opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        if (c.load) w.network().queueLoad(Format::AppOpen, *c.load);
        if (c.show) w.network().queueShow(Format::AppOpen, *c.show);
        if (!c.showOpenAds) w.eng.prefs().setInt("show_open_ads", 0);
        w.aoa().Init(true);
        // 10 s is far below the loading's own limit, so an end within it comes from the ad's
        // outcome. With no_close the wait is still on after 10 s and the call returns false.
        EXPECT_EQ(w.runUntilLoaded(10.0), c.ends);
        w.run(1.0);  // a reload after a failed show answers, and is only held
        // The flag tells that the ad was displayed and is not cleared by the close: in the closed
        // case the ad is gone by now and the flag is still true.
        EXPECT_EQ(w.aoa()._isDisplayed, c.shown);
        EXPECT_EQ(w.adRecorded("app_open shown"), c.shown);
        EXPECT_EQ(w.appOpenRequests(), static_cast<std::size_t>(c.requests));
        EXPECT_EQ(w.aoa().checkAOACompleted, c.ends);
        EXPECT_TRUE(w.log.contains(c.logged)) << c.logged;
    }
}

// The payment event arrives without adapter details. It must leave exactly one error in the log
// and no report in either service, and it must not keep the close from ending the loading.
TEST(AppOpenAdManagerTest, PaidWithoutAdapterInfoReportsNothingAndTheAdStillCloses) {
    AdsWorld w;
    w.network().queueShow(Format::AppOpen, {Kind::PaidNoInfo});
    w.aoa().Init(true);
    ASSERT_TRUE(w.runUntilLoaded(5.0));
    EXPECT_TRUE(w.adRecorded("app_open paid"));
    EXPECT_TRUE(w.of("analytics", "ad_impression").empty());
    EXPECT_TRUE(w.of("attribution").empty());
    EXPECT_EQ(w.log.count(engine::LogLevel::Error), 1u);
}

// The loading ends by its own timer after 1 s, the ad fills at 3 s, and the two runs together
// reach at most 4.5 s. The late ad is kept available instead of covering the game.
TEST(AppOpenAdManagerTest, AnAdFilledAfterTheLoadingEndedIsHeldAndNeverShown) {
    AdsWorld w(1.0f);
    w.network().queueLoad(Format::AppOpen, {Kind::FillAfter, 3});
    w.aoa().Init(true);
    ASSERT_TRUE(w.runUntilLoaded(1.5)) << "the loading's own timer ends it";
    w.run(3.0);
    EXPECT_TRUE(w.log.contains(" AOA: Loading done, cancel AOA"));
    EXPECT_TRUE(w.adRecorded("app_open loaded"));
    EXPECT_FALSE(w.adRecorded("app_open shown"));
    EXPECT_TRUE(w.aoa().IsAdAvailable());
    EXPECT_TRUE(w.aoa().checkAOACompleted);
}

// The fill at 2 s comes after the one-second loading, so the ad is held unshown. Asking for it
// while fresh leaves the request count at 1. Once the date is five hours on, past the four-hour
// limit, the same call makes a second request and shows nothing.
TEST(AppOpenAdManagerTest, AHeldAdOlderThanFourHoursIsReloadedInsteadOfShown) {
    AdsWorld w(1.0f);
    w.network().queueLoad(Format::AppOpen, {Kind::FillAfter, 2});
    w.aoa().Init(true);
    w.run(3.0);
    ASSERT_TRUE(w.aoa().IsAdAvailable());
    w.aoa().ShowAppOpenAd();
    EXPECT_EQ(w.appOpenRequests(), 1u) << "fresh: shown or cancelled, not reloaded";

    w.backend.setStartDate(std::chrono::system_clock::time_point(
        std::chrono::seconds(engine::HeadlessBackend::kDefaultStartEpochSeconds) + std::chrono::hours(5)));
    w.run(0.1);
    EXPECT_FALSE(w.aoa().IsAdTimeValid());
    w.aoa().ShowAppOpenAd();
    EXPECT_EQ(w.appOpenRequests(), 2u);
    EXPECT_FALSE(w.adRecorded("app_open shown"));
}

TEST(AppOpenAdManagerTest, FourHoursOfFreshnessHoldAtTheFarEndOfTheDeviceDate) {
    using namespace std::chrono;
    using Time = engine::Device::Clock::time_point;
    struct Case {
        const char* name;
        Time start;
        microseconds later;  // how far the date jumps once the ad is in
        bool fresh;
    };
    // The date stops at kLatestDate, which caps the age. From five hours before it, a jump of 5 h
    // gives an age of 5 h, over the limit. From three hours before it, even the largest jump gives
    // about 3 h, still fresh. From the very end the date cannot move on, so the age stays near
    // zero.
    const Case cases[] = {
        {"set to the end of time", Time::max(), hours(5), true},
        {"five hours before the latest date", engine::Device::kLatestDate - hours(5), hours(5), false},
        {"three hours before the latest date", engine::Device::kLatestDate - hours(3), microseconds::max(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(1.0f);
        w.backend.setStartDate(c.start);
        w.network().queueLoad(Format::AppOpen, {Kind::FillAfter, 2});
        w.aoa().Init(true);
        w.run(3.0);
        ASSERT_TRUE(w.aoa().IsAdAvailable()) << "fresh when it has just loaded";
        w.backend.jumpDate(c.later);
        w.run(0.1);
        EXPECT_EQ(w.aoa().IsAdTimeValid(), c.fresh);
    }
}

// Either the show_mrec preference or the isLoadAOA argument is enough to start the network, and
// each leads only to its own request. Android and Editor use the Android unit, Desktop the iOS
// one.
TEST(AppOpenAdManagerTest, TheNetworkStartsOnlyWhenSomethingNeedsItAndTheUnitFollowsThePlatform) {
    struct Case {
        bool showMrec;
        bool isLoadAOA;
        engine::Platform platform;
        const char* androidUnit;
        std::vector<std::string> started;
        std::vector<std::string> requested;
        bool mrec;
    };
    const std::vector<Case> cases = {
        {false, false, engine::Platform::Desktop, "android-unit", {}, {}, false},
        {true, false, engine::Platform::Desktop, "android-unit", {"started", "ready"}, {}, true},
        {false, true, engine::Platform::Desktop, "android-unit", {"started", "ready"}, {"ios-unit"}, false},
        {true, true, engine::Platform::Android, "android-unit", {"started", "ready"}, {"android-unit"}, true},
        {false,
         true,
         engine::Platform::Editor,
         "android-unit",
         {"started", "ready"},
         {"android-unit"},
         false},
        {false, true, engine::Platform::Android, "", {"started", "ready"}, {"test-app-open-unit"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.showMrec) + std::to_string(c.isLoadAOA) +
                     std::to_string(static_cast<int>(c.platform)) + c.androidUnit);
        AdsWorld w;
        w.eng.prefs().setInt("show_mrec", c.showMrec ? 1 : 0);
        w.eng.device().setPlatform(c.platform);
        w.aoa().AndroidUnitID = c.androidUnit;
        // Preference, platform and unit id are set first because Init makes the choices checked
        // below.
        w.aoa().Init(c.isLoadAOA);
        w.run(0.5);
        EXPECT_EQ(w.service("adnetwork"), c.started);
        EXPECT_EQ(w.appOpenUnits(), c.requested);
        EXPECT_EQ(w.adRecorded("mrec requested"), c.mrec);
        EXPECT_EQ(w.adRecorded("native requested"), !c.started.empty())
            << "the native preload follows the start";
        EXPECT_TRUE(w.log.contains(" AOA: Initializing"));
    }
}

// Init is not called here: main-thread delivery has to be asked for before it, ahead of the first
// ad event.
TEST(AppOpenAdManagerTest, OnCreationAdEventsAreAskedOnTheMainThread) {
    AdsWorld w;
    EXPECT_TRUE(w.network().raisesAdEventsOnMainThread());
}
