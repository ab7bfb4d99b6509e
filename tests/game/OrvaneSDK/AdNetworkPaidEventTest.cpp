/*
 * Checks how a paid ad event is split in two: the revenue goes to attribution during the call,
 * while the analytics impression is retried with growing waits until FirebaseManager is ready.
 * Both are read back from the harness trace as whole JSON lines, so field order and number format
 * count too. The other tests cover the refusal of an event without a source and the text form of
 * amounts.
 */
#include "OrvaneSDK/Scripts/AdNetworkPaidEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "common/SandboxHarness.hpp"
#include "engine/services/SandboxAnalytics.hpp"

using OrvaneSDK::AdNetworkPaidEvent;

namespace {

// An empty component, enough to be the owner that Handle asks for.
struct Shower : engine::Component {};

}  // namespace

TEST(AdNetworkPaidEventTest, RevenueGoesAtOnceAndTheImpressionWaitsDoublingUntilAnalyticsIsReady) {
    testing_support::SandboxHarness w;
    // Queued before the first frame, in which FirebaseManager asks for analytics; the answer then
    // comes about 5 s later.
    dynamic_cast<engine::SandboxAnalytics&>(w.services.analytics())
        .queueOutcome({engine::SandboxAnalytics::Outcome::Kind::Late, 5.0});
    w.eng.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
    Shower& owner = w.eng.createObject("Shower").addComponent<Shower>();
    w.run(0.1);
    ASSERT_FALSE(OrvaneSDK::FirebaseManager::IsReady(w.eng));

    // The amount is in millionths of the currency unit: 1,234,567 becomes 1.234567. Attribution
    // carries it twice, as the number "revenue" and as the text "value", whereas the analytics
    // event has a number in "value".
    const engine::AdValue paid{1'234'567, "EUR", engine::AdValue::Precision::Precise};
    EXPECT_TRUE(AdNetworkPaidEvent::Handle(owner, paid, AdNetworkPaidEvent::Source{"Src", "src-1"},
                                           "Native Ads", "native_ad_impression"));
    EXPECT_EQ(
        w.trace.of("attribution"),
        std::vector<std::string>{
            R"({"kind":"attribution","name":"ad_revenue","values":{"monetization_network":"Src",)"
            R"("mediation":"adnetwork","revenue":1.234567,"currency":"EUR","additional":{)"
            R"("ad_platform":"ad_network","ad_source":"Src","ad_unit_name":"src-1","ad_format":"Native Ads",)"
            R"("value":"1.234567","currency":"EUR"}}})"});
    // Leaves out the usage-time event of FirebaseManager, which shares the analytics kind.
    auto impressions = [&] {
        std::vector<std::string> out;
        for (const auto& r : w.trace.records())
            if (r["kind"] == "analytics" && r["name"] != "session_2m") out.push_back(r.dump());
        return out;
    };
    // Waits of 2 s (not ready yet at 2.1), then 4 s: logged at 6.1 s, under the late name.
    w.run(5.9);
    EXPECT_TRUE(impressions().empty());
    // The clock goes from 6.0 s to 6.2 s, across the retry at 6.1 s. Analytics has been ready
    // since about 5 s, so the impression follows the retry times and not the moment of readiness.
    w.run(0.2);
    EXPECT_EQ(impressions(),
              std::vector<std::string>{
                  R"({"kind":"analytics","name":"native_ad_impression","params":{"ad_platform":"ad_network",)"
                  R"("ad_source":"Src","ad_unit_name":"src-1","ad_format":"Native Ads","value":1.234567,)"
                  R"("currency":"EUR"}})"});
}

TEST(AdNetworkPaidEventTest, WithoutASourceNothingIsSentAndTheReasonIsGiven) {
    testing_support::SandboxHarness w;
    Shower& owner = w.eng.createObject("Shower").addComponent<Shower>();
    std::string failure;
    EXPECT_FALSE(
        AdNetworkPaidEvent::Handle(owner, {1000, "USD"}, std::nullopt, "MREC", "ad_impression", &failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_TRUE(w.trace.of("attribution").empty());
    // A null response and a response without adapter info both give no source, which is the value
    // Handle refused above.
    EXPECT_EQ(AdNetworkPaidEvent::FromResponse(nullptr), std::nullopt);
    const engine::AdResponseInfo noAdapter{"r", std::nullopt};
    EXPECT_EQ(AdNetworkPaidEvent::FromResponse(&noAdapter), std::nullopt);
}

TEST(AdNetworkPaidEventTest, ValuesAsTextAreTheShortestDecimal) {
    // Padding to six decimals would turn 0.001 into "0.001000", and exponent form would turn
    // 0.000001, one millionth, into "1e-06"; neither is accepted.
    const std::vector<std::pair<double, std::string>> cases = {{0.001, "0.001"},     {1.234567, "1.234567"},
                                                               {2.5, "2.5"},         {0.000001, "0.000001"},
                                                               {12345.5, "12345.5"}, {0, "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AdNetworkPaidEvent::DecimalText(value), text);
}
