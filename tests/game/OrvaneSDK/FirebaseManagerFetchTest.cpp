/*
 * Follows the two-pass remote config fetch of FirebaseManager and checks what ends up in the
 * preferences. Signal 1 reports a failed first pass, signal 2 comes after the second pass has
 * copied its values. A FetchRun subscribes first, the test then sets stored values, served values
 * and fetch outcomes, and start() creates the manager and runs the frames. The tests cover the
 * conversion of served text, failed fetches, the effect of having no subscriber and a missing key
 * table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"
#include "engine/services/Services.hpp"

using OrvaneSDK::FirebaseManager;
using Fetch = engine::SandboxRemoteConfig::FetchOutcome::Kind;

namespace {

// One process run of the analytics manager on its own, with a server and earlier stored values.
struct FetchRun {
    // Subscribing happens before the manager exists, so even the earliest signal is seen. Without
    // a subscriber the manager takes other branches, which is why it can be turned off.
    explicit FetchRun(bool subscribe = true) {
        if (subscribe)
            FirebaseManager::OnRemoteConfigFetched(eng).add([this](int s) { signals.push_back(s); });
    }
    engine::SandboxRemoteConfig& remote() {
        return dynamic_cast<engine::SandboxRemoteConfig&>(eng.services().remoteConfig());
    }
    // The first call creates the component, later calls return the same one. A test may use it to
    // change fields before the first frame.
    FirebaseManager& manager() { return *OrvaneSDK::OV_Singleton<FirebaseManager>::Instance(eng); }
    void start() {
        manager();
        // Ten frames cover the analytics check, both fetch passes and the copy into the
        // preferences.
        backend.runFrames(10);
    }
    bool started(int pass) const {
        for (const auto& r : trace.records())
            if (r["kind"] == "service" && r["name"] == "remote" && r["what"] == "started" &&
                r["pass"] == pass)
                return true;
        return false;
    }

    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    std::vector<int> signals;
};

// The limits at which numbers too large or too small for the stored type are held.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

}  // namespace

TEST(FirebaseManagerFetchTest, TheSecondPassStoresEachKeyByItsTypeAndKeepsWhatHasNoUsableValue) {
    // Each case sets one of wantInt and wantText, and that choice also decides the type of the
    // value stored beforehand.
    struct Case {
        std::string key;
        std::optional<std::string> served;  // none: the server holds no value
        std::optional<std::int32_t> wantInt;
        std::optional<std::string> wantText;
    };
    // Before the run every case's key holds 77 (or "kept").
    const std::vector<Case> cases = {
        {"Ads_Interval", "45", 45, {}},         {"Ads_Interval", "3.9", 3, {}},
        {"Ads_Interval", "-3.9", -3, {}},       {"Ads_Interval", "1e12", kMax, {}},
        {"Ads_Interval", "-1e12", kMin, {}},    {"Ads_Interval", "inf", kMax, {}},
        {"Ads_Interval", "-inf", kMin, {}},     {"Ads_Interval", "1e400", kMax, {}},
        {"Ads_Interval", "nan", 77, {}},        {"Ads_Interval", "thirty", 77, {}},
        {"Ads_Interval", std::nullopt, 77, {}}, {"show_mrec", "true", 1, {}},
        {"show_mrec", "FALSE", 0, {}},          {"show_mrec", "maybe", 77, {}},
        {"show_mrec", std::nullopt, 77, {}},    {"rating_location", "lose_screen", {}, "lose_screen"},
        {"rating_location", "", {}, ""},        {"rating_location", std::nullopt, {}, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " served " + c.served.value_or("(none)"));
        FetchRun run;
        if (c.wantText)
            run.eng.prefs().setString(c.key, "kept");
        else
            run.eng.prefs().setInt(c.key, 77);
        run.remote().serve(c.key, c.served);
        run.start();
        // Stops the test if the second pass did not finish, because a kept value would otherwise
        // look like a correct result.
        ASSERT_EQ(run.signals, std::vector<int>{2});
        if (c.wantInt) {
            EXPECT_EQ(run.eng.prefs().getInt(c.key, -1), *c.wantInt);
        } else {
            EXPECT_EQ(run.eng.prefs().getString(c.key, "?"), *c.wantText);
        }
    }
}

TEST(FirebaseManagerFetchTest, FailedFetchesKeepTheStoredValuesAndStoreOnlyTheInAppDefault) {
    FetchRun run;
    run.eng.prefs().setInt("Ads_Interval", 45);
    run.eng.prefs().setInt("show_mrec", 0);
    run.eng.prefs().setString("rating_location", "lose_screen");
    // One outcome for each pass: the first failure gives signal 1, the second still ends in signal
    // 2.
    run.remote().queueFetch({Fetch::Fail});
    run.remote().queueFetch({Fetch::Fail});
    run.start();
    EXPECT_EQ(run.signals, (std::vector<int>{1, 2}));
    EXPECT_EQ(run.remote().defaults().at("draw_theme"), "1");
    EXPECT_EQ(OrvaneSDK::OV_Data::GetIntData(run.eng, "Ads_Interval"), 45);
    EXPECT_FALSE(OrvaneSDK::OV_Data::GetBoolData(run.eng, "show_mrec"));
    EXPECT_EQ(OrvaneSDK::OV_Data::GetStringData(run.eng, "rating_location"), "lose_screen");
    // draw_theme has an in-app default of "1" and no stored value, so the copy writes 1 even
    // though nothing was fetched. Keys that already hold a value are left alone.
    EXPECT_EQ(run.eng.prefs().getInt("draw_theme", -1), 1);
    EXPECT_FALSE(run.eng.prefs().hasKey("show_native")) << "nothing to store: reads keep the table default";
    EXPECT_TRUE(run.log.contains("====> Orvane SDK: Fetch failed for unknown reason"));
    // The flag means that the fetch sequence is over, not that the server answered.
    EXPECT_TRUE(run.manager().isGetRemoteConfig);
}

TEST(FirebaseManagerFetchTest, TheFetchSignalIsRaisedOnlyWhileItHasSubscribers) {
    struct Case {
        Fetch first;
        bool subscribed;
        std::vector<int> signals;
        bool secondPass;
        bool stored;
        bool isGetRemoteConfig;
    };
    const std::vector<Case> cases = {
        {Fetch::Ok, true, {2}, true, true, true},
        {Fetch::Fail, true, {1, 2}, true, true, true},
        // Nobody to tell at signal 2: the values are stored, the app-open step of state 2 skipped.
        {Fetch::Ok, false, {}, true, true, false},
        // Nobody to tell at signal 1: the first pass ends there, no second pass.
        {Fetch::Fail, false, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first == Fetch::Ok ? "ok" : "fail") + (c.subscribed ? " subscribed" : ""));
        FetchRun run(c.subscribed);
        // Just the first pass gets an outcome here; the second is left to the sandbox's default.
        run.remote().queueFetch({c.first});
        run.start();
        EXPECT_EQ(run.signals, c.signals);
        EXPECT_TRUE(run.started(1));
        EXPECT_EQ(run.started(2), c.secondPass);
        // draw_theme shows whether the copy ran: its in-app default is stored without any served
        // value.
        EXPECT_EQ(run.eng.prefs().hasKey("draw_theme"), c.stored);
        EXPECT_EQ(run.manager().isGetRemoteConfig, c.isGetRemoteConfig);
        EXPECT_FALSE(run.manager().isCheckAOA) << "the mediation has not started";
    }
}

TEST(FirebaseManagerFetchTest, WithoutTheKeyTableTheSecondPassStoresNothingAndSignalsNothing) {
    FetchRun run;
    // The temporary folder holds no key table. It has to be put in place before the first frame,
    // when the manager reads the table for the first time.
    run.manager().resources = engine::Resources(run.tmp.path());
    run.start();
    EXPECT_TRUE(run.started(2));
    // The second fetch does start, but without a table there are no keys to copy, and signal 2 is
    // not raised either.
    EXPECT_TRUE(run.signals.empty());
    EXPECT_EQ(run.log.count(engine::LogLevel::Warning), 2u)
        << "\"Remote Config not set\" at start and at the copy";
    EXPECT_FALSE(run.eng.prefs().hasKey("Ads_Interval"));
}
