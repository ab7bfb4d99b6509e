/*
 * Sends events, service starts and an ad revenue report through the engine's services and compares
 * the whole trace with the expected JSON. Records are compared as dumped text, so their order and
 * the order of the keys inside them count as well as the values.
 */
#include "engine/services/SandboxAttribution.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/services/Services.hpp"

TEST(SandboxAttribution, EventsStartsAndReportsBecomeTraceRecords) {
    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    testing_support::TraceCapture trace{eng.trace()};
    engine::Services& services = eng.services();

    services.attribution().sendEvent("af_completed_level_3", {});
    // The record keeps zeta before alpha, the order given, instead of sorting the keys.
    services.attribution().sendEvent("af_custom", {{"zeta", "1"}, {"alpha", "two"}});
    services.attribution().startAdRevenue();
    services.gameAnalytics().initialize();
    engine::AdRevenue revenue;
    revenue.monetizationNetwork = "SandboxNetwork";
    // Appears in the record as the mediation value adnetwork.
    revenue.source = engine::AdRevenue::Source::AdNetwork;
    // Comes out as a bare number, while the value entry in additional is text and keeps its
    // quotes.
    revenue.revenue = 0.001;
    revenue.currency = "USD";
    revenue.additional = {{"ad_format", "MREC"}, {"value", "0.001"}};
    services.attribution().reportAdRevenue(revenue);

    std::vector<std::string> records;
    for (const auto& r : trace.records())
        records.push_back(r.dump());
    EXPECT_EQ(records, (std::vector<std::string>{
                           R"({"kind":"attribution","name":"af_completed_level_3","values":{}})",
                           R"({"kind":"attribution","name":"af_custom","values":{"zeta":"1","alpha":"two"}})",
                           R"({"kind":"service","name":"attribution","what":"started"})",
                           R"({"kind":"service","name":"gameanalytics","what":"started"})",
                           R"({"kind":"attribution","name":"ad_revenue","values":{"monetization_network":)"
                           R"("SandboxNetwork","mediation":"adnetwork","revenue":0.001,"currency":"USD",)"
                           R"("additional":{"ad_format":"MREC","value":"0.001"}}})",
                       }));
}
