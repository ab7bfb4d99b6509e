/*
 * Checks that a new engine comes with sandbox versions of its services and that one of them can be
 * replaced without touching the others. The test first looks at the concrete type behind each
 * service, then installs a counting analytics service and runs frames to see that the engine
 * drives it.
 */
#include "engine/services/Services.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/SandboxAttribution.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/SandboxGameAnalytics.hpp"
#include "engine/services/SandboxMediation.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"

namespace {

// What a platform adapter looks like from the engine's side.
class FakeAnalytics final : public engine::AnalyticsService {
  public:
    // The counter belongs to the test and is held by reference, because the test gives the object
    // away on install and could not read a count kept inside it. It must outlive the last update.
    explicit FakeAnalytics(int& updates) : updates_(updates) {}
    void checkDependencies(DependencyCallback) override {}
    void logEvent(std::string_view, const engine::AnalyticsParameters&) override {}
    void setSessionTimeout(std::chrono::seconds) override {}
    void update() override { ++updates_; }

  private:
    int& updates_;
};

}  // namespace

TEST(Services, AWorldStartsWithTheSandboxesAndTakesAnAdapterInTheirPlace) {
    // Declared before the engine so that the folder is removed only after the engine using it is
    // gone.
    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::Services& services = eng.services();
    // A pointer cast gives null for a different type instead of throwing, so each service can be
    // checked separately.
    EXPECT_NE(dynamic_cast<engine::SandboxAnalytics*>(&services.analytics()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxAttribution*>(&services.attribution()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxGameAnalytics*>(&services.gameAnalytics()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxRemoteConfig*>(&services.remoteConfig()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxConsent*>(&services.consent()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxMediation*>(&services.mediation()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxAdNetwork*>(&services.adNetwork()), nullptr);
    EXPECT_NE(services.stage().views(), nullptr) << "the engine gives the sandboxes their views";

    int updates = 0;
    // The interface named in the template argument picks which service is replaced.
    services.install<engine::AnalyticsService>(std::make_unique<FakeAnalytics>(updates));
    EXPECT_NE(dynamic_cast<FakeAnalytics*>(&services.analytics()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SandboxAttribution*>(&services.attribution()), nullptr) << "others stay";
    engine::HeadlessBackend(eng).runFrames(3);
    EXPECT_EQ(updates, 3) << "the engine updates the installed service once a frame";
}
