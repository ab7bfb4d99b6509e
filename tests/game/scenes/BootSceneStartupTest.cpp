/*
 * Boots the game headless once per row of a table of service behaviours, from answers that never
 * come to errors and late replies, and requires loading to end and the time scale to be 1 each
 * time. A row's function queues its outcomes on the sandbox services of a fresh engine, then the
 * boot scene is loaded and the headless backend steps frames until the game manager reports that
 * loading is done. Engine, backend and data folder are built anew for each row, so no queued
 * outcome or stored file carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/System/GameManager.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"
#include "engine/services/Services.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using Analytics = engine::SandboxAnalytics::Outcome::Kind;
using Consent = engine::SandboxConsent::Outcome::Kind;
using Fetch = engine::SandboxRemoteConfig::FetchOutcome::Kind;

// A row of the table: the label shown with a failure, and the function that queues the outcomes. A
// function that queues nothing leaves the sandboxes at their defaults.
struct ServiceOutcomes {
    std::string name;
    std::function<void(engine::Services&)> queue;
};

// Gets at the sandbox type behind a service reference, where the queue calls are. The cast is to a
// reference, so a service of another type throws std::bad_cast instead of giving a null.
template <typename Sandbox>
Sandbox& As(auto& service) {
    return dynamic_cast<Sandbox&>(service);
}

}  // namespace

// Whatever the outside services do, the boot scene's loading ends, and the game clock runs after.
TEST(BootSceneStartupTest, TheLoadingEndsAndTheClockRunsWhateverTheServicesDo) {
    const std::vector<ServiceOutcomes> setups = {
        {"defaults", [](engine::Services&) {}},
        {"analytics never",
         [](engine::Services& s) {
             As<engine::SandboxAnalytics>(s.analytics()).queueOutcome({Analytics::Never});
         }},
        {"analytics unavailable",
         [](engine::Services& s) {
             As<engine::SandboxAnalytics>(s.analytics()).queueOutcome({Analytics::Unavailable});
         }},
        {"analytics late",
         [](engine::Services& s) {
             As<engine::SandboxAnalytics>(s.analytics()).queueOutcome({Analytics::Late, 3});
         }},
        {"fetch never",
         [](engine::Services& s) {
             As<engine::SandboxRemoteConfig>(s.remoteConfig()).queueFetch({Fetch::Never});
         }},
        {"fetch late",
         [](engine::Services& s) {
             As<engine::SandboxRemoteConfig>(s.remoteConfig()).queueFetch({Fetch::Late, 3});
         }},
        {"fetch fail then never",
         [](engine::Services& s) {
             auto& remote = As<engine::SandboxRemoteConfig>(s.remoteConfig());
             // The outcomes are queued in the order they are to be used: the first fetch fails,
             // and a second one gets no answer.
             remote.queueFetch({Fetch::Fail});
             remote.queueFetch({Fetch::Never});
         }},
        {"consent never",
         [](engine::Services& s) { As<engine::SandboxConsent>(s.consent()).queueOutcome({Consent::Never}); }},
        {"consent info error",
         [](engine::Services& s) {
             As<engine::SandboxConsent>(s.consent()).queueOutcome({Consent::InfoError});
         }},
        {"consent form error",
         [](engine::Services& s) {
             As<engine::SandboxConsent>(s.consent()).queueOutcome({Consent::FormError});
         }},
        {"consent accepted",
         [](engine::Services& s) {
             As<engine::SandboxConsent>(s.consent()).queueOutcome({Consent::FormAccept, 3});
         }},
        {"consent declined",
         [](engine::Services& s) {
             As<engine::SandboxConsent>(s.consent()).queueOutcome({Consent::FormDecline, 3});
         }},
    };
    engine::LogCapture log;
    for (const ServiceOutcomes& setup : setups) {
        SCOPED_TRACE(setup.name);
        testing_support::TempFolder data;
        engine::Engine eng{engine::EngineOptions{data.path(), 1}};
        // Queued before loadScene, so the outcome is in place before the boot scene can ask for
        // it.
        setup.queue(eng.services());
        RegisterGameScenes(eng, std::make_shared<ContentLibrary>());
        eng.loadScene(kBootSceneIndex);
        engine::HeadlessBackend backend(eng);
        // One second of loading, plus a consent form's three real seconds at most.
        const bool loaded = backend.runUntil(
            [] {
                // The instance can still be null while the scene starts; that counts as not loaded
                // yet.
                const GameManager* gm = GameManager::instance.get();
                return gm && gm->IsLoadingDone();
            },
            engine::HeadlessBackend::framesIn(4.5));
        // EXPECT and not ASSERT, which would leave the test here and skip the rows after this one.
        EXPECT_TRUE(loaded);
        backend.runFrames(300);
        EXPECT_EQ(eng.clock().timeScale(), 1.0f);
    }
}
