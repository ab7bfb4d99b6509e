/*
 * Checks the gate between the first remote config signal and the consent flow, and from there to
 * the start of mediation. The chain runs FirebaseManager, fetch signal, CheckQC, UMPManager,
 * MediationManager, and each test blocks or varies one link by queueing an outcome before it is
 * used. How far the chain got is read from the trace, the log and the mediation flag. The stored
 * QC value is tested across launches by opening two engines on the same folder.
 */
#include "OrvaneSDK/Scripts/CheckQC.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Consent/UMPManager.hpp"
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"
#include "engine/services/Services.hpp"

using Consent = engine::SandboxConsent::Outcome::Kind;
using Fetch = engine::SandboxRemoteConfig::FetchOutcome::Kind;

namespace {

// The ads layer's start-up objects of the boot scene, on one data folder (so a second run is the
// next launch).
struct GateRun {
    explicit GateRun(const testing_support::TempFolder& folder, bool enableQC = true)
        : eng{engine::EngineOptions{folder.path()}} {
        eng.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
        // Set up inactive, as a scene sets its fields before the object comes alive.
        engine::SceneObject& object = eng.createObject("CheckQC");
        object.setActive(false);
        // The field is written while the object is inactive, because activation stores it in the
        // preferences; set later, it would miss the seeding.
        object.addComponent<CheckQC>()._isEnableQC = enableQC;
        object.setActive(true);
        eng.createObject("UMPManager").addComponent<UMPManager>();
    }
    engine::SandboxConsent& consent() {
        return dynamic_cast<engine::SandboxConsent&>(eng.services().consent());
    }
    engine::SandboxRemoteConfig& remote() {
        return dynamic_cast<engine::SandboxRemoteConfig&>(eng.services().remoteConfig());
    }
    // Counts starts instead of looking for one, so a consent flow begun twice by two signals is
    // noticed.
    int consentStarts() const {
        int n = 0;
        for (const auto& r : trace.records())
            if (r["kind"] == "service" && r["name"] == "consent" && r["what"] == "started") ++n;
        return n;
    }

    engine::LogCapture log;
    engine::Engine eng;
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
};

}  // namespace

TEST(CheckQCTest, TheSceneValueSeedsHienQcOnTheFirstLaunchOnly) {
    testing_support::TempFolder folder;
    {
        GateRun first(folder, false);
        // The default of -1 tells a stored 0 from a key that is missing.
        EXPECT_EQ(first.eng.prefs().getInt("hien_qc", -1), 0) << "seeded on creation";
        EXPECT_EQ(first.eng.prefs().getInt("remote_check_qc", -1), 1);
        first.backend.runFrame();
        EXPECT_FALSE(OrvaneSDK::OV_Data::GetBoolData(first.eng, "hien_qc"))
            << "not the table's default (true)";
        // The fetch has not begun after one frame, so the outcome can still be queued here. With a
        // fetch that gives no answer, no server value can replace the seeded one.
        first.remote().queueFetch({Fetch::Never});
        first.backend.runFrames(5);
    }
    // The next launch with the other scene value: the stored value stays.
    GateRun second(folder, true);
    EXPECT_EQ(second.eng.prefs().getInt("hien_qc", -1), 0);
    // A folder of its own makes this a first launch again, and here the scene value true is stored
    // as 1.
    testing_support::TempFolder fresh("fresh");
    GateRun other(fresh, true);
    EXPECT_EQ(other.eng.prefs().getInt("hien_qc", -1), 1);
}

TEST(CheckQCTest, OnlyTheFirstFetchSignalStartsTheConsentFlowOnce) {
    for (Fetch first : {Fetch::Ok, Fetch::Fail}) {
        testing_support::TempFolder folder;
        GateRun run(folder);
        run.remote().queueFetch({first});
        std::vector<int> later;
        // A second subscriber sees both signals of a failed first fetch; the gate acts on the first.
        OrvaneSDK::FirebaseManager::OnRemoteConfigFetched(run.eng).add([&](int s) { later.push_back(s); });
        // Subscribed before the first frame, so that no signal is missed.
        run.backend.runFrames(20);
        EXPECT_EQ(later, (first == Fetch::Ok ? std::vector<int>{2} : std::vector<int>{1, 2}));
        // A failed first fetch raises 1 and then 2. A gate that acted on both would count two
        // starts here.
        EXPECT_EQ(run.consentStarts(), 1);
        EXPECT_TRUE(run.log.contains(first == Fetch::Ok ? "CheckQC: remote config signal 2"
                                                        : "CheckQC: remote config signal 1"));
        EXPECT_TRUE(OrvaneSDK::MediationManager::IsInit(run.eng));
    }
}

TEST(CheckQCTest, NoFetchSignalNoConsentAndADeclinedConsentStartsNoMediation) {
    struct Case {
        Fetch fetch;
        Consent consent;
        int consentStarts;
        bool mediation;
    };
    // The first row pairs a missing fetch with a consent that would allow ads, so the fetch alone
    // keeps mediation from starting. In the other rows the fetch succeeds and the consent decides:
    // a declined form stops mediation, an SDK or form error does not.
    const std::vector<Case> cases = {
        {Fetch::Never, Consent::NotRequired, 0, false}, {Fetch::Ok, Consent::FormDecline, 1, false},
        {Fetch::Ok, Consent::FormAccept, 1, true},      {Fetch::Ok, Consent::InfoError, 1, true},
        {Fetch::Ok, Consent::FormError, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.consent));
        testing_support::TempFolder folder;
        GateRun run(folder);
        run.remote().queueFetch({c.fetch});
        run.consent().queueOutcome({c.consent, 1});
        // Two seconds of frames, against a consent answer that takes one second once the flow has
        // started.
        run.backend.runFrames(120);
        EXPECT_EQ(run.consentStarts(), c.consentStarts);
        EXPECT_EQ(OrvaneSDK::MediationManager::IsInit(run.eng), c.mediation);
        // Whatever the outcome, the pause made for the form has been undone by the end.
        EXPECT_EQ(run.eng.clock().timeScale(), 1.0f);
    }
}
