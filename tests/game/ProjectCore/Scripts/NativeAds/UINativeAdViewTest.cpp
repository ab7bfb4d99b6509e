/*
 * Plays the native ad view through the sandbox ad network and analytics, from the first request to
 * the paid report. A test starts analytics, shows the view, starts the network with the native
 * manager and runs frames; some swap these steps to see what the view does while one is
 * outstanding. Results are read from the root panel, the labels, and the ad, analytics and
 * attribution traces. Table tests build a harness per row, so queued outcomes and traces never
 * carry over.
 */
#include "ProjectCore/Scripts/NativeAds/UINativeAdView.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NativeAdsHarness.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

using Format = engine::SandboxAdNetwork::Format;

namespace {

// Compared as exact text, so the order of the keys counts too. The two literals join into one
// string, shared by the on-time and the late event name.
constexpr const char* kNativeParams =
    R"({"ad_platform":"ad_network","ad_source":"ad_network_direct","ad_unit_name":"5450213213286189855",)"
    R"("ad_format":"Native Ads","value":0.001,"currency":"USD"})";

class UINativeAdViewTest : public ::testing::Test, protected testing_support::NativeAdsHarness {
  protected:
    engine::SceneObject& Root(engine::SceneObject& v) { return *v.findChild("root"); }
    // Searches downwards from the path, so it serves both the headline, whose text is on the
    // object itself, and the button, whose text is on a child. The path must exist, as the result
    // of findChild is not checked.
    std::string Label(engine::SceneObject& v, std::string_view path) {
        return v.findChild(path)->getComponentInChildren<engine::Text>()->text();
    }
    std::vector<std::string> Panels() const { return trace.of("panel"); }
};

}  // namespace

TEST_F(UINativeAdViewTest, AsksEveryFrameUntilAnAdIsThereThenFillsItsFieldsOnce) {
    StartAnalytics();
    engine::SceneObject& v = ShowView();
    // The view is already enabled and running while the manager is not started, so it has to keep
    // asking without failing.
    run(1.0);
    EXPECT_FALSE(Root(v).activeSelf()) << "nothing to show before the manager starts";
    EXPECT_EQ(requests(), 0u) << "the view made no loader of its own";

    StartNetworkAndNatives();
    run(0.2);
    ASSERT_TRUE(Root(v).activeSelf());
    EXPECT_EQ(Label(v, "root/Headline"), "Sandbox native ad");
    EXPECT_EQ(Label(v, "root/CallToAction"), "Install");
    // About 1.91, the sandbox picture's width over its height.
    EXPECT_FLOAT_EQ(v.findChild("root/MainImage")->transform().localScale().x, 1200.0f / 628.0f);
    // The whole list is compared, so a second request, or an ad shown or paid twice, would fail.
    EXPECT_EQ(ads(),
              (std::vector<std::string>{"native requested", "native loaded", "native shown", "native paid"}));
    EXPECT_EQ(events(), std::vector<std::string>{std::string("ad_impression ") + kNativeParams});
    EXPECT_EQ(trace.of("attribution").size(), 1u);
    // A single record means that the root was switched on once, not again on each frame.
    EXPECT_EQ(Panels(), std::vector<std::string>{R"({"kind":"panel","name":"root","active":true})"});

    // Hidden and shown again by the screens: the same ad, not filled or registered again.
    v.setActive(false);
    run(0.1);
    v.setActive(true);
    run(1.0);
    // Still the four entries from before: showing the view again added none.
    EXPECT_EQ(ads().size(), 4u);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(Root(v).activeSelf());
}

TEST_F(UINativeAdViewTest, ShowNativeOffKeepsTheRootHiddenAndTheValueIsReadOnEnable) {
    manager.lstIndex = {};  // the view would need a loader of its own
    StartAnalytics();
    // Has to be set before the view is shown, because the view reads it on being enabled.
    eng.prefs().setInt("show_native", 0);
    StartNetworkAndNatives();
    // The manager is already running here, so the missing request can only come from the setting.
    engine::SceneObject& v = ShowView();
    run(1.0);
    EXPECT_FALSE(Root(v).activeSelf());
    EXPECT_EQ(requests(), 0u);

    eng.prefs().setInt("show_native", 1);
    run(1.0);
    EXPECT_EQ(requests(), 0u) << "an enabled view keeps the value it read when enabled";
    // Off and on again makes the view read the setting afresh, now 1, and only then does a request
    // go out.
    v.setActive(false);
    v.setActive(true);
    run(0.2);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(Root(v).activeSelf());
    // The manager began with an empty lstIndex, so this one entry was added for the view.
    EXPECT_EQ(manager.dicObjBuilder.size(), 1u);

    // Hides the root although its ad is loaded and the setting is on.
    v.getComponent<UINativeAdView>()->Show(false);
    backend.runFrame();
    EXPECT_FALSE(Root(v).activeSelf());
}

TEST_F(UINativeAdViewTest, PaidEventsAreReportedOnlyWithAValueAndLateOnesUnderTheNativeName) {
    struct Case {
        std::string name;
        // When analytics becomes ready; the default is in time.
        engine::SandboxAnalytics::Outcome analytics;
        Kind load;
        bool hideView;  // the screens hide the view while the impression waits
        std::vector<std::string> want;
        std::size_t attribution;
    };
    // An impression paid before analytics is ready is held back and then sent under this name
    // instead of "ad_impression".
    const std::string late = std::string("native_ad_impression ") + kNativeParams;
    const std::vector<Case> cases = {
        {"ready", {}, Kind::Fill, false, {std::string("ad_impression ") + kNativeParams}, 1},
        {"late", {AnalyticsKind::Late, 3.0}, Kind::Fill, false, {late}, 1},
        {"late, view hidden", {AnalyticsKind::Late, 3.0}, Kind::Fill, true, {late}, 1},
        {"no value", {}, Kind::PaidNone, false, {}, 0},
    };
    for (const Case& c : cases) {
        testing_support::NativeAdsHarness h;
        h.StartAnalytics(c.analytics);
        // Queued before the network starts, since the start leads straight to the load that uses
        // it.
        h.network.queueLoad(Format::Native, {c.load});
        engine::SceneObject& v = h.ShowView();
        h.StartNetworkAndNatives();
        h.run(0.2);
        // Holds for the "no value" row too: the paid event does arrive there, and only the report
        // is left out.
        ASSERT_EQ(h.ads().back(), "native paid") << c.name;
        if (c.hideView) v.setActive(false);
        h.run(1.0);
        if (c.analytics.kind == AnalyticsKind::Late) {
            // The late rows become ready after 3.0 and only 0.2 + 1.0 has run, so nothing may be
            // out yet. The 8.0 that follows goes well past that point.
            EXPECT_TRUE(h.events().empty()) << c.name;
        }
        h.run(8.0);
        // One entry at most, so a late impression is not also sent under the usual name.
        EXPECT_EQ(h.events(), c.want) << c.name;
        EXPECT_EQ(h.trace.of("attribution").size(), c.attribution) << c.name;
        EXPECT_TRUE(h.log.contains("Native ads OnPaidEvent: ")) << c.name;
        // This second log line belongs to the reporting path, so it must appear exactly when
        // attribution does.
        EXPECT_EQ(h.log.contains("Native ads OnPaidEvent call2"), c.attribution == 1) << c.name;
    }
}

TEST_F(UINativeAdViewTest, AClickOnTheAdSkipsTheNextResumeAd) {
    StartAnalytics();
    ShowView();
    StartNetworkAndNatives();
    run(0.2);
    // The flag has to be clear beforehand, or the check at the end would prove nothing about the
    // click.
    ASSERT_FALSE(OrvaneSDK::MediationManager::IsSkipResumeAds(eng));
    ASSERT_EQ(network.act(Format::Native, engine::SandboxAdOutcome::Action::Click), std::nullopt);
    run(0.1);
    EXPECT_EQ(ads().back(), "native clicked");
    EXPECT_TRUE(OrvaneSDK::MediationManager::IsSkipResumeAds(eng));
}

TEST_F(UINativeAdViewTest, SandboxAdsWithMissingPartsAreShownWithFiniteSizes) {
    struct Case {
        Kind load;
        std::string headline;
        std::string cta;
        float scale;
    };
    // An ad without text keeps its picture and so the scale of about 1.91; the two without a
    // usable picture stay at 1.
    for (const Case& c : {Case{Kind::NoImage, "Sandbox native ad", "Install", 1.0f},
                          Case{Kind::ZeroHeight, "Sandbox native ad", "Install", 1.0f},
                          Case{Kind::EmptyText, "Ad Network", "Ad Network", 1200.0f / 628.0f}}) {
        testing_support::NativeAdsHarness h;
        h.StartAnalytics();
        h.network.queueLoad(Format::Native, {c.load});
        engine::SceneObject& v = h.ShowView();
        h.StartNetworkAndNatives();
        h.run(0.2);
        ASSERT_TRUE(v.findChild("root")->activeSelf()) << static_cast<int>(c.load);
        EXPECT_EQ(v.findChild("root/Headline")->getComponent<engine::Text>()->text(), c.headline);
        EXPECT_EQ(v.findChild("root/CallToAction/txtContent")->getComponent<engine::Text>()->text(), c.cta);
        const float scale = v.findChild("root/MainImage")->transform().localScale().x;
        EXPECT_TRUE(std::isfinite(scale));
        EXPECT_FLOAT_EQ(scale, c.scale) << static_cast<int>(c.load);
    }
}
