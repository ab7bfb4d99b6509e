/*
 * Follows SDKManager from its creation to its first frame and checks what it passes to the
 * attribution and analytics services. The host is handed over before any frame runs, while the
 * services start only with the frame. The trace shows what the services received and the log shows
 * what was announced; the two are compared separately because one PushAFEvent overload sends
 * without logging.
 */
#include "OrvaneSDK/Scripts/SDKManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/OV_Config.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SandboxAttribution.hpp"
#include "engine/services/Services.hpp"

using OrvaneSDK::SDKManager;

namespace {

class SDKManagerTest : public ::testing::Test {
  protected:
    engine::SandboxAttribution& attribution() {
        // Casting to a reference throws std::bad_cast if the engine runs another attribution
        // service, so a test stops there instead of reading a wrong object.
        return dynamic_cast<engine::SandboxAttribution&>(eng.services().attribution());
    }

    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    // Attaches to the engine's trace, so it has to be declared after the engine and goes away
    // before it.
    testing_support::TraceCapture trace{eng.trace()};
};

}  // namespace

TEST_F(SDKManagerTest, SetsTheHostOnCreationAndSurvivesSceneChanges) {
    eng.registerScene(0, "Boot", [](engine::Engine& e, engine::Scene&) {
        // The host is assigned after addComponent has returned, yet it must be the one in effect
        // once loadScene is done. The manager therefore can't hand it over while it is being
        // added.
        e.createObject("SDKManager").addComponent<SDKManager>().hostName = "hosts.example.invalid";
    });
    eng.registerScene(1, "Other", [](engine::Engine&, engine::Scene&) {});
    eng.loadScene(0);
    EXPECT_EQ(attribution().hostPrefix(), "");
    EXPECT_EQ(attribution().hostName(), "hosts.example.invalid") << "the scene's setting";
    SDKManager* placed = eng.findFirst<SDKManager>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(OrvaneSDK::OV_Singleton<SDKManager>::Instance(eng), placed);
    // The second scene creates nothing, so a manager found there is the old one, kept alive by
    // sitting in the persistent scene.
    eng.loadScene(1);
    backend.runFrame();
    EXPECT_EQ(eng.findFirst<SDKManager>(), placed) << "kept across the scene change";
    EXPECT_EQ(placed->object().scene(), &eng.persistentScene());
}

TEST_F(SDKManagerTest, StartsGameAnalyticsAndAdRevenueBeforeItsFirstFrame) {
    OrvaneSDK::OV_Singleton<SDKManager>::Instance(eng);
    EXPECT_FALSE(attribution().hostName().empty()) << "a default host";
    // Creating the manager starts nothing yet; both records must come from the single frame that
    // follows.
    EXPECT_TRUE(trace.records().empty());
    backend.runFrame();
    // Whole vectors are compared, so the order counts as well: game analytics first, then
    // attribution.
    EXPECT_EQ(trace.of("service"),
              (std::vector<std::string>{R"({"kind":"service","name":"gameanalytics","what":"started"})",
                                        R"({"kind":"service","name":"attribution","what":"started"})"}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "====> Orvane SDK: Game analytics started");
    EXPECT_EQ(log.lines()[1].text, "====> Orvane SDK: Attribution ad revenue started");
    EXPECT_EQ(log.count(engine::LogLevel::Info), 2u);
}

TEST_F(SDKManagerTest, PushAFEventLogsOneLineAndTheOverloadWithValuesNone) {
    // PushAFEvent is static and takes the engine, so the test needs neither a manager of its own
    // nor a frame for the event to arrive.
    SDKManager::PushAFEvent(eng, OrvaneSDK::OV_Config::AF_INTER_DISPLAYED);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "====> Orvane SDK: af_sendEvent af_inters_displayed");
    log.clear();
    SDKManager::PushAFEvent(eng, "af_completed_level_3", {{"level", "3"}, {"mode", "walk"}});
    EXPECT_TRUE(log.lines().empty());
    // Both events reach the service although only the first was logged. The one without values
    // carries an empty object.
    EXPECT_EQ(
        trace.of("attribution"),
        (std::vector<std::string>{
            R"({"kind":"attribution","name":"af_inters_displayed","values":{}})",
            R"({"kind":"attribution","name":"af_completed_level_3","values":{"level":"3","mode":"walk"}})"}));
}
