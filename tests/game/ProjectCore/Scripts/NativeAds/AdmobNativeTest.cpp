/*
 * Checks how native ads are loaded and shared among the views that show them. Indices in the
 * preload list get one loader each when the manager starts, and views asking for such an index
 * share its ad; a view asking for another index gets a loader of its own, kept under the view.
 * GetNativeAd gives null until an ad is there, so callers have to ask again later. The tests count
 * the sandbox's requests to prove that asking again never starts a second load.
 */
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NativeAdsHarness.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeBuilder.hpp"
#include "engine/device/Device.hpp"
#include "engine/services/NativeAd.hpp"

namespace {

class AdmobNativeTest : public ::testing::Test, protected testing_support::NativeAdsHarness {
  protected:
    // Indices 0 and 3 are the preload list. The gap lets the tests use numbers in between and
    // beyond as indices that aren't preloaded.
    AdmobNativeTest() : NativeAdsHarness({0, 3}) {}
    engine::SceneObject& view(const std::string& name) { return eng.createObject(name); }
};

}  // namespace

TEST_F(AdmobNativeTest, UnitIdFollowsThePlatformUnlessTestAdsAreAsked) {
    struct Case {
        engine::Platform platform;
        bool test;
        std::string want;
    };
    // The editor shares the Android unit and the desktop shares the iOS one. The last row shows
    // that the test flag overrides the platform.
    for (const Case& c : {Case{engine::Platform::Android, false, "android-unit"},
                          Case{engine::Platform::Editor, false, "android-unit"},
                          Case{engine::Platform::IPhone, false, "ios-unit"},
                          Case{engine::Platform::Desktop, false, "ios-unit"},
                          Case{engine::Platform::IPhone, true, "test-native-unit"}}) {
        // A harness of its own for each row, as the platform and the flag must be set before the
        // start sends the request. With one index in the list exactly one unit is requested.
        testing_support::NativeAdsHarness h({0});
        h.eng.device().setPlatform(c.platform);
        h.manager.isTestAdsUnit = c.test;
        h.StartNetworkAndNatives();
        EXPECT_EQ(h.network.requestedUnits(), std::vector<std::string>{c.want})
            << static_cast<int>(c.platform);
    }
}

TEST_F(AdmobNativeTest, PreloadsEveryListedIndexOnceTheNetworkHasStarted) {
    engine::SceneObject& a = view("A");
    EXPECT_EQ(manager.GetNativeAd(a, 0), nullptr);
    EXPECT_EQ(manager.GetNativeAd(a, -1), nullptr);
    // A full second passes so that a request merely put off by the two calls above would show up
    // as well.
    run(1.0);
    EXPECT_EQ(requests(), 0u) << "no loader, preloaded or per view, before the manager has started";

    StartNetworkAndNatives();
    // One request each for indices 0 and 3, sent during the start without waiting for a frame.
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(manager.GetNativeAd(a, 0), nullptr) << "still loading";
    run(0.1);
    EXPECT_EQ(ads(), (std::vector<std::string>{"native requested", "native requested", "native loaded",
                                               "native loaded"}));
    const auto zero = manager.GetNativeAd(a, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(manager.GetNativeAd(view("B"), 0), zero) << "views of one index share its ad";
    EXPECT_NE(manager.GetNativeAd(a, 3), zero);
    EXPECT_EQ(requests(), 2u);
    // Neither the early calls nor those for preloaded indices may leave a loader behind for a
    // view.
    EXPECT_TRUE(manager.dicObjBuilder.empty());
}

TEST_F(AdmobNativeTest, AViewOutsideThePreloadListGetsOneLoaderOfItsOwn) {
    StartNetworkAndNatives();
    engine::SceneObject& a = view("A");
    engine::SceneObject& b = view("B");
    EXPECT_EQ(manager.GetNativeAd(a, -1), nullptr);
    EXPECT_EQ(manager.GetNativeAd(a, 7), nullptr) << "keyed by the view, whatever its index";
    EXPECT_EQ(manager.GetNativeAd(b, 5), nullptr);
    // Two preloads plus one loader for each view. The second call for A finds the loader made by
    // the first, although it names index 7 and not -1.
    EXPECT_EQ(requests(), 4u);
    run(0.1);
    const auto ofA = manager.GetNativeAd(a, -1);
    ASSERT_NE(ofA, nullptr);
    EXPECT_NE(manager.GetNativeAd(b, 5), ofA);
    EXPECT_NE(manager.GetNativeAd(a, 0), ofA) << "a preloaded index is served from the preload";
    EXPECT_EQ(requests(), 4u);
    EXPECT_EQ(manager.dicObjBuilder.size(), 2u);
}

TEST_F(AdmobNativeTest, FailuresRetryAfterTwoFourSixSecondsAndASuccessResetsTheCount) {
    // Cut to one index before the start, so the three queued failures all hit the same loader.
    manager.lstIndex = {0};
    for (int i = 0; i < 3; ++i)
        network.queueLoad(engine::SandboxAdNetwork::Format::Native, {Kind::FailLoad});
    StartNetworkAndNatives();
    NativeBuilder& builder = *manager.dicIntBuilder.at(0);
    // The first request goes out during the start, so the current time stands for it.
    std::vector<double> askedAt{eng.clock().time()};
    // The waits add up to 2 + 4 + 6 = 12 seconds, so the limit of 30 only ends the loop if the
    // retries stop coming.
    while (requests() < 4 && eng.clock().time() < 30.0) {
        backend.runFrame();
        EXPECT_TRUE(builder.NativeLoading) << "a retry wait counts as loading";
        if (requests() > askedAt.size()) askedAt.push_back(eng.clock().time());
    }
    ASSERT_EQ(askedAt.size(), 4u);
    const double frame = 1.0 / 60.0;
    // Gap i is 2 * i seconds plus one frame for the failure to arrive, so about 2.017, 4.017 and
    // 6.017. The tolerance of 1.5 frames is 0.025 seconds.
    for (std::size_t i = 1; i < askedAt.size(); ++i)
        EXPECT_NEAR(askedAt[i] - askedAt[i - 1], 2.0 * static_cast<double>(i) + frame, 1.5 * frame) << i;
    // Still 3 although the fourth request is out: sending doesn't reset the count, only a
    // successful load does.
    EXPECT_EQ(builder.retry, 3);
    run(0.1);
    EXPECT_NE(builder.Native, nullptr);
    EXPECT_EQ(builder.retry, 0);
    EXPECT_FALSE(builder.NativeLoading);
    run(20.0);
    EXPECT_EQ(requests(), 4u) << "a loaded ad is kept for good";
    EXPECT_TRUE(log.contains("==> native: AdmobNative - HandleNativeAdFailedToLoad - ios-unit - reson:"));
}

TEST_F(AdmobNativeTest, ARepeatedIndexAndASecondStartAreSkippedWithAWarning) {
    manager.lstIndex = {1, 1, 2};
    StartNetworkAndNatives();
    // The second start has to return before it walks the list. Otherwise index 1 would be reported
    // again and there would be more than the two warnings counted below.
    manager.Init();
    EXPECT_EQ(requests(), 2u);
    EXPECT_TRUE(manager.dicIntBuilder.contains(1));
    EXPECT_TRUE(manager.dicIntBuilder.contains(2)) << "the indices after the repeat still load";
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("==> Native ad: preload index 1 is listed twice"));
    EXPECT_TRUE(log.contains("==> Native ad: already started"));
}

TEST_F(AdmobNativeTest, TheDisableRegistryReportsAnActiveObject) {
    engine::SceneObject& blocker = view("Blocker");
    EXPECT_FALSE(manager.HasDisable());
    manager.AddDisable(blocker);
    EXPECT_TRUE(manager.HasDisable());
    // An inactive object stays registered but no longer counts, so HasDisable depends on the
    // current state of the object and not on the list alone.
    blocker.setActive(false);
    EXPECT_FALSE(manager.HasDisable());
    // Made active again first, so that the false after Remove comes from the removal and not from
    // the object being inactive.
    blocker.setActive(true);
    manager.Remove(blocker);
    EXPECT_FALSE(manager.HasDisable());
    EXPECT_TRUE(manager.LstObjDisAble().empty());
}
