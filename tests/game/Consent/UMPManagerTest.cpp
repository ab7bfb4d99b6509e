/*
 * Runs the consent flow of UMPManager against the sandbox consent service in a headless engine and
 * checks which callbacks come back, in which order, and what the game clock does meanwhile. A test
 * queues an outcome or sets the component's fields first, then calls start(), then steps the
 * frames by hand. The callbacks append words to one list, so a single comparison covers both the
 * choice and the order of pause, resume and ads.
 */
#include "Consent/UMPManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/Services.hpp"

using Outcome = engine::SandboxConsent::Outcome;

namespace {

// The member order matters: the engine is built from the folder's path and the backend from the
// engine, and destruction runs the other way round, so the folder outlives both.
struct ConsentRun {
    ConsentRun() {
        ump = &eng.createObject("UMPManager").addComponent<UMPManager>();
        backend.runFrame();
    }
    engine::SandboxConsent& consent() {
        return dynamic_cast<engine::SandboxConsent&>(eng.services().consent());
    }
    // The flow with the game's pause and resume: the game clock's time scale 0 and 1.
    void start() {
        // The time scale is read at the moment of the call. Ads started before the resume would be
        // listed as "ads while paused", which no expected list holds.
        ump->InitUMP([this] { calls.push_back(eng.clock().timeScale() == 0 ? "ads while paused" : "ads"); },
                     [this] {
                         calls.push_back("pause");
                         eng.clock().setTimeScale(0);
                     },
                     [this] {
                         calls.push_back("resume");
                         eng.clock().setTimeScale(1);
                     });
    }

    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    UMPManager* ump = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST(UMPManagerTest, EachConsentOutcomeResumesTheGameAndStartsAdsOnlyWhenAllowed) {
    struct Case {
        Outcome::Kind outcome;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {Outcome::Kind::NotRequired, {"pause", "resume", "ads"}},
        {Outcome::Kind::FormAccept, {"pause", "resume", "ads"}},
        {Outcome::Kind::FormDecline, {"pause", "resume"}},
        // The consent SDK failed: ads start without asking, and the game was never paused.
        {Outcome::Kind::InfoError, {"ads"}},
        {Outcome::Kind::FormError, {"pause", "resume", "ads"}},
        {Outcome::Kind::Never, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        ConsentRun run;
        // The 2 is the delay in seconds. At 60 frames a second the answer is due after about 120
        // frames, and the 240 frames below leave room for it.
        run.consent().queueOutcome({c.outcome, 2});
        run.start();
        bool pausedWhileShown = true;
        for (int i = 0; i < 240; ++i) {
            run.backend.runFrame();
            // Looked at after each frame, because the checks after the loop see just the final
            // state. A case that shows no form leaves the flag true.
            if (run.consent().formShown() && run.eng.clock().timeScale() != 0) pausedWhileShown = false;
        }
        EXPECT_EQ(run.calls, c.calls);
        EXPECT_TRUE(pausedWhileShown) << "the game clock stands while a form is up";
        EXPECT_FALSE(run.consent().formShown());
        EXPECT_EQ(run.eng.clock().timeScale(), 1.0f) << "the game clock runs again";
    }
}

TEST(UMPManagerTest, AFormKeepsTheGameClockStoppedUntilItIsAnswered) {
    ConsentRun run;
    run.consent().queueOutcome({Outcome::Kind::FormAccept, 2});
    run.start();
    run.backend.runFrames(3);
    ASSERT_TRUE(run.consent().formShown());
    const double gameTime = run.eng.clock().time();
    // 103 frames are about 1.7 s, still short of the 2 s answer; the 30 frames further down pass
    // it.
    run.backend.runFrames(100);
    EXPECT_EQ(run.eng.clock().time(), gameTime);
    EXPECT_EQ(run.calls, std::vector<std::string>{"pause"});
    run.backend.runFrames(30);
    EXPECT_EQ(run.calls, (std::vector<std::string>{"pause", "resume", "ads"}));
    EXPECT_GT(run.eng.clock().time(), gameTime);
}

TEST(UMPManagerTest, TheDebugRequestCarriesTheEeaGeographyAndTheTestDevices) {
    for (bool debug : {false, true}) {
        ConsentRun run;
        run.ump->_isDebug = debug;
        // The ids are set in both rounds, so the round with debug off shows that they alone add no
        // debug block to the request.
        run.ump->_testDeviceIds = {"A1B2", "C3D4"};
        run.start();
        // No frame has run since start(), so the request has to reach the service within the
        // InitUMP call itself.
        const auto& request = run.consent().lastParameters();
        ASSERT_TRUE(request.has_value());
        EXPECT_FALSE(request->tagForUnderAgeOfConsent);
        EXPECT_EQ(request->debug.has_value(), debug);
        if (debug) {
            EXPECT_EQ(request->debug->geography, engine::ConsentService::DebugGeography::Eea);
            EXPECT_EQ(request->debug->testDeviceHashedIds, (std::vector<std::string>{"A1B2", "C3D4"}));
        }
    }
}
