/*
 * Checks the manager that starts the mediation and ties its ad formats, analytics and attribution
 * together. Init starts the service, and the completed start decides on the banner. Focus changes
 * are passed to the service, and a return may lead to an interstitial half a second later unless a
 * flag or another ad explains the absence. Impressions go to attribution at once but wait in a
 * bounded queue until analytics is ready. The shared flags are looked up through the engine, so
 * each test works on those of its own world.
 */
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Device.hpp"
#include "game/OrvaneSDK/Mediation/MediationWorld.hpp"

using testing_support::MediationWorld;
using Format = MediationWorld::Format;
using Kind = MediationWorld::Kind;
using OrvaneSDK::MediationManager;

namespace {

// The player leaves the app and comes back.
void LeaveAndReturn(MediationWorld& w) {
    // A frame follows each change, so the loss and the return reach the game as two separate
    // events.
    w.backend.setFocus(false);
    w.backend.runFrame();
    w.backend.setFocus(true);
    w.backend.runFrame();
}

}  // namespace

TEST(MediationManagerTest, InitStartsTheSdkOnceWithItsPrivacySettings) {
    MediationWorld w;
    EXPECT_FALSE(MediationManager::IsInit(w.eng));
    w.Start();
    // Init has already run as part of Start, so this second call must start nothing: the checks
    // below still find one start and one interstitial request.
    w.manager->Init();
    w.run(1);
    EXPECT_TRUE(MediationManager::IsInit(w.eng));
    // A flag apart from IsInit, which is true at this same point; one cannot stand in for the
    // other.
    EXPECT_FALSE(MediationManager::IsInitialize(w.eng));
    engine::SandboxMediation& sdk = w.sandbox();
    EXPECT_TRUE(sdk.integrationValidated());
    EXPECT_EQ(sdk.consent(), true);
    EXPECT_EQ(sdk.metaData().at("do_not_sell"), "false");
    EXPECT_EQ(sdk.metaData().at("is_child_directed"), "false");
    ASSERT_TRUE(sdk.partnerPrivacy());
    EXPECT_TRUE(sdk.partnerPrivacy()->gdprConsent);
    EXPECT_EQ(sdk.partnerPrivacy()->gdprConsentMessageVersion, "v1.0.0");
    EXPECT_TRUE(sdk.partnerPrivacy()->ccpaConsent);
    EXPECT_EQ(sdk.appKey(), "test-app-key");
    EXPECT_TRUE(sdk.networkStateTracking());
    EXPECT_EQ(w.service("mediation"), (std::vector<std::string>{"started", "ready"})) << "once";
    EXPECT_EQ(w.Count("interstitial requested"), 1u);
    for (const char* line : {"Initialize Mediation", "Initialize InterstitialAds", "Initialize RewardedAds",
                             "Init Mediation Completed"})
        EXPECT_TRUE(w.log.contains(std::string("====> Orvane SDK: ") + line)) << line;
}

TEST(MediationManagerTest, TheStartCompletionPicksTheBannerKind) {
    struct Case {
        bool hienQc;
        bool showCollap;
        bool mediationBanner;
    };
    // Of these settings only hien_qc on with show_collap_ad off requests the mediation banner; in
    // the other two cases it is not even initialised.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.hienQc) + " " + std::to_string(c.showCollap));
        MediationWorld w;
        w.SetBool("hien_qc", c.hienQc);
        w.SetBool("show_collap_ad", c.showCollap);
        w.Start();
        EXPECT_EQ(w.banner->IsInit(), c.mediationBanner);
        EXPECT_EQ(w.Has("banner requested"), c.mediationBanner);
    }
}

TEST(MediationManagerTest, BannerLoadFailuresBackOffAndAClickSkipsTheNextReturn) {
    MediationWorld w;
    w.SetBool("hien_qc", true);
    w.SetBool("show_collap_ad", false);
    w.SetBool("Ads_Resume", true);
    w.SetInt("Ads_Interval", 0);
    // Two failures, then the default success. The first retry is due after 2 s and the second 4 s
    // later: at 1.9 s there is one request, at 2.1 s two, at 5.9 s still two and at 6.2 s three.
    w.sandbox().queueLoad(Format::Banner, {Kind::FailLoad});
    w.sandbox().queueLoad(Format::Banner, {Kind::FailLoad});
    w.Start();
    ASSERT_TRUE(w.Has("banner failed load"));
    EXPECT_EQ(w.banner->RetryAttempt(), 1);
    w.run(1.9);
    EXPECT_EQ(w.Count("banner requested"), 1u);
    w.run(0.2);
    EXPECT_EQ(w.Count("banner requested"), 2u) << "after 2 s";
    w.run(3.8);
    EXPECT_EQ(w.Count("banner requested"), 2u);
    w.run(0.3);
    EXPECT_EQ(w.Count("banner requested"), 3u) << "then after 4 s";
    w.run(0.5);
    ASSERT_TRUE(w.Has("banner visible"));
    EXPECT_EQ(w.banner->RetryAttempt(), 0);

    // A click on the banner can take the player out of the app, so it sets the skip flag. The
    // first return uses the flag up, and the second, with nothing to explain it, shows an
    // interstitial.
    ASSERT_FALSE(w.sandbox().act(Format::Banner, engine::SandboxAdOutcome::Action::Click));
    w.run(0.1);
    EXPECT_TRUE(MediationManager::IsSkipResumeAds(w.eng));
    LeaveAndReturn(w);
    w.run(1);
    EXPECT_EQ(w.Count("interstitial shown"), 0u) << "back from the advertiser";
    EXPECT_FALSE(MediationManager::IsSkipResumeAds(w.eng)) << "cleared for the next return";
    LeaveAndReturn(w);
    w.run(1);
    EXPECT_EQ(w.Count("interstitial shown"), 1u);
}

TEST(MediationManagerTest, ReturningToTheAppShowsAnInterstitialOnlyWhenNothingExplainsTheAbsence) {
    struct Case {
        const char* name;
        bool adsResume;
        std::function<void(MediationWorld&)> script;
        std::size_t shown;  // interstitials shown in all
    };
    const std::vector<Case> cases = {
        {"a plain return ignores the interval", true, [](MediationWorld& w) { LeaveAndReturn(w); }, 1},
        {"Ads_Resume off", false, [](MediationWorld& w) { LeaveAndReturn(w); }, 0},
        {"two returns within the wait are one", true,
         [](MediationWorld& w) {
             LeaveAndReturn(w);
             // 0.2 s is inside the half-second wait, so the second return comes while the first is
             // still pending and must not add an ad.
             w.run(0.2);
             LeaveAndReturn(w);
         },
         1},
        {"back after a rewarded ad closed", true,
         [](MediationWorld& w) {
             w.manager->ShowRewarded([](bool) {});
             // Focus comes back only after the ad has closed, so a check of whether an ad is
             // showing could not tell this return from a plain one.
             w.backend.setFocus(false);
             // A failed ASSERT in a lambda leaves only the lambda; the checks in the loop still
             // run for that case.
             ASSERT_TRUE(w.RunUntil("rewarded closed"));
             w.backend.setFocus(true);
         },
         0},
        {"focus back before the rewarded ad's close", true,
         [](MediationWorld& w) {
             w.manager->ShowRewarded([](bool) {});
             w.run(0.2);
             LeaveAndReturn(w);
             ASSERT_TRUE(w.RunUntil("rewarded closed"));
         },
         0},
        {"back after an interstitial closed", true,
         [](MediationWorld& w) {
             // The one interstitial counted for this case is this one; the return after it adds
             // none.
             w.manager->ShowInterstitials(true);
             w.backend.setFocus(false);
             ASSERT_TRUE(w.RunUntil("interstitial closed"));
             w.backend.setFocus(true);
         },
         1},
        {"a rewarded ad started during the wait", true,
         [](MediationWorld& w) {
             LeaveAndReturn(w);
             // The rewarded ad starts while the return is still waiting, so the pending
             // interstitial has to give way when its time comes, and the return after the close
             // shows none either.
             w.run(0.2);
             w.manager->ShowRewarded([](bool) {});
             ASSERT_TRUE(w.RunUntil("rewarded closed"));
             w.backend.runFrame();
             LeaveAndReturn(w);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediationWorld w;
        // With an interval of 1000 s, an interstitial seen in these cases was let through without
        // it: a return does not check the interval, and neither does ShowInterstitials(true).
        w.SetInt("Ads_Interval", 1000);
        w.SetBool("Ads_Resume", c.adsResume);
        w.Start();
        ASSERT_TRUE(w.Has("rewarded loaded"));
        c.script(w);
        // 3 s outlasts both the half-second wait and the ad that may follow, so the showing flag
        // is down again by the checks.
        w.run(3);
        EXPECT_EQ(w.Count("interstitial shown"), c.shown);
        EXPECT_FALSE(MediationManager::IsShowingAds(w.eng));
        if (c.shown == 1) {
            EXPECT_LT(w.inter->TimeInter(), 3.5) << "its close resets the interval";
        }
        EXPECT_FALSE(w.sandbox().paused());
    }
}

TEST(MediationManagerTest, FocusIsPassedOnAndAReturnWaitsHalfASecond) {
    MediationWorld w;
    w.SetBool("Ads_Resume", true);
    w.Start();
    w.backend.setFocus(false);
    w.backend.runFrame();
    EXPECT_TRUE(w.sandbox().paused());
    w.backend.setFocus(true);
    w.backend.runFrame();
    EXPECT_FALSE(w.sandbox().paused());
    // 0.45 s is just short of the wait, and the next 0.1 s takes it to 0.55 s, just past it.
    w.run(0.45);
    EXPECT_EQ(w.AttributionCount("af_inters_ad_eligible"), 0u);
    w.run(0.1);
    EXPECT_EQ(w.AttributionCount("af_inters_ad_eligible"), 1u);
}

TEST(MediationManagerTest, TheShowingFlagRaisesItsCallbackOnlyOnAChange) {
    MediationWorld w;
    std::vector<bool> raised;
    MediationManager::onAdsStateChange(w.eng) = w.Recorder(raised);
    // The method sets the value it is given and does not flip it, so the repeated calls change
    // nothing and raise nothing.
    w.manager->ToggleIsShowingAds(true);
    w.manager->ToggleIsShowingAds(true);
    w.manager->ToggleIsShowingAds(false);
    w.manager->ToggleIsShowingAds(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST(MediationManagerTest, ImpressionsWaitForAnalyticsAndTheRevenueReportDoesNot) {
    MediationWorld w(std::make_unique<testing_support::ScriptedMediation>());
    // No frame runs after Init, so analytics is not ready yet and the impressions below have to
    // wait for it.
    w.manager->Init();
    ASSERT_FALSE(OrvaneSDK::FirebaseManager::IsReady(w.eng));
    testing_support::ScriptedMediation& sdk = w.scripted();
    sdk.impression({"NetA", "Inst A", "id-a", "interstitial", 0.25});
    sdk.impression({"NetB", "Inst B", "id-b", "banner", std::nullopt});  // no figure: dropped
    sdk.impression({"NetC", "Inst C", "id-c", "rewarded_video", 0.5});
    EXPECT_TRUE(w.trace.of("analytics").empty());
    EXPECT_EQ(
        w.trace.of("attribution"),
        (std::vector<std::string>{
            R"({"kind":"attribution","name":"ad_revenue","values":{"monetization_network":"NetA","mediation":"mediation","revenue":0.25,"currency":"USD","additional":{"ad_unit":"id-a"}}})",
            R"({"kind":"attribution","name":"ad_revenue","values":{"monetization_network":"NetC","mediation":"mediation","revenue":0.5,"currency":"USD","additional":{"ad_unit":"id-c"}}})"}))
        << "reported at once";

    // One frame makes analytics ready and sends the two waiting impressions.
    w.backend.runFrame();
    ASSERT_TRUE(OrvaneSDK::FirebaseManager::IsReady(w.eng));
    const std::vector<std::string> queued = {
        R"({"kind":"analytics","name":"ad_impression","params":{"ad_platform":"mediation","ad_source":"NetA","ad_unit_name":"Inst A","ad_format":"interstitial","currency":"USD","value":0.25}})",
        R"({"kind":"analytics","name":"ad_impression","params":{"ad_platform":"mediation","ad_source":"NetC","ad_unit_name":"Inst C","ad_format":"rewarded_video","currency":"USD","value":0.5}})"};
    EXPECT_EQ(w.trace.of("analytics"), queued) << "in order, once analytics is ready";

    sdk.impression({"NetD", "Inst D", "id-d", "interstitial", 1.0});
    // Several frames, so that a queue which kept its entries would send them again and push the
    // total past 3.
    w.backend.runFrames(3);
    ASSERT_EQ(w.trace.of("analytics").size(), 3u) << "the queue was emptied; a ready one goes at once";
    EXPECT_NE(w.trace.of("analytics")[2].find("\"ad_source\":\"NetD\""), std::string::npos);
}

TEST(MediationManagerTest, OnlyTheLatestImpressionsWaitForAnAnalyticsThatIsLate) {
    MediationWorld w(std::make_unique<testing_support::ScriptedMediation>());
    w.manager->Init();
    ASSERT_FALSE(OrvaneSDK::FirebaseManager::IsReady(w.eng));
    // 44 more than the queue holds: entries 0 to 43 are pushed out, Net44 becomes the first one
    // sent, and the last one paid is still the last one sent.
    const std::size_t paid = MediationManager::kMaxQueuedImpressions + 44;
    for (std::size_t i = 0; i < paid; ++i)
        w.scripted().impression({"Net" + std::to_string(i), "Inst", "id", "interstitial", 0.25});
    w.backend.runFrame();
    ASSERT_TRUE(OrvaneSDK::FirebaseManager::IsReady(w.eng));
    const auto sent = w.trace.of("analytics");
    ASSERT_EQ(sent.size(), MediationManager::kMaxQueuedImpressions);
    EXPECT_NE(sent.front().find("\"ad_source\":\"Net44\""), std::string::npos) << "the oldest are dropped";
    EXPECT_NE(sent.back().find("\"ad_source\":\"Net" + std::to_string(paid - 1) + "\""), std::string::npos);
}

TEST(MediationManagerTest, ItsObjectSurvivesSceneChangesWithItsComponents) {
    testing_support::SandboxHarness h;
    h.eng.registerScene(0, "Boot", [](engine::Engine& e, engine::Scene&) {
        // Created by a scene's own builder, so that the next scene load would destroy the object
        // if nothing moved it out.
        engine::SceneObject& o = e.createObject("MediationManager");
        o.addComponent<MediationManager>();  // siblings found on creation, whatever the order
        o.addComponent<OrvaneSDK::Interstitials>();
        o.addComponent<OrvaneSDK::Rewarded>();
        o.addComponent<OrvaneSDK::Banner>();
        o.addComponent<OrvaneSDK::Mrec>();
    });
    h.eng.registerScene(1, "Other", [](engine::Engine&, engine::Scene&) {});
    h.eng.loadScene(0);
    MediationManager* placed = h.eng.findFirst<MediationManager>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(MediationManager::Instance(h.eng), placed);
    // The other scene creates nothing, so a manager found after this load is the one carried over.
    h.eng.loadScene(1);
    h.backend.runFrame();
    EXPECT_EQ(h.eng.findFirst<MediationManager>(), placed);
    EXPECT_EQ(placed->object().scene(), &h.eng.persistentScene());
    // Init is left until after the change, to show that the manager still reaches its sibling
    // components.
    placed->Init();
    EXPECT_TRUE(h.eng.findFirst<OrvaneSDK::Interstitials>()->IsInit());
    EXPECT_TRUE(h.eng.findFirst<OrvaneSDK::Rewarded>()->IsInit());
}

TEST(MediationManagerTest, TheMediumRectangleIdFollowsThePlatform) {
    for (const auto& [platform, id] :
         std::vector<std::pair<engine::Platform, std::string>>{{engine::Platform::IPhone, "ios-unit"},
                                                               {engine::Platform::Android, "android-unit"},
                                                               {engine::Platform::Desktop, "android-unit"}}) {
        MediationWorld w;
        w.eng.device().setPlatform(platform);
        w.manager->MREC_ANDROID_ID = "android-unit";
        w.manager->MREC_IOS_ID = "ios-unit";
        // Of these platforms only the iPhone gets the iOS id. Desktop takes the Android one, the
        // reverse of the app-open manager, which uses its iOS unit there.
        EXPECT_EQ(w.manager->MREC_ID(), id);
    }
}
