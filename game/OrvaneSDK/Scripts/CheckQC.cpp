/*
 * Links the remote-config outcome to the consent flow and, through it, to the mediation start.
 * onCreate seeds a stored value and subscribes to the fetch signal; the first signal removes the
 * subscription and calls CheckQCState, which gives the consent manager its three callbacks. The
 * signal's number is only logged, so a failed fetch starts the consent flow as well.
 */
#include "OrvaneSDK/Scripts/CheckQC.hpp"

#include <string>

#include "Consent/UMPManager.hpp"
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"

namespace {

constexpr std::string_view kRemoteCheckQC = "remote_check_qc";
constexpr std::string_view kHienQC = "hien_qc";

}  // namespace

void CheckQC::onCreate() {
    engine().keepAcrossScenes(object());
    Instance = this;
    engine::Log::info("AOA start");
    engine::PrefsStore& prefs = engine().prefs();
    // The marker keeps later launches from overwriting a value that a remote fetch has stored
    // since.
    if (prefs.getInt(kRemoteCheckQC, 0) != 1) {
        prefs.setInt(kHienQC, OrvaneSDK::OV_Utils::BoolToInt(_isEnableQC));
        prefs.setInt(kRemoteCheckQC, 1);
    }
    engine::Handle<CheckQC> self(this);
    _subscription = OrvaneSDK::FirebaseManager::OnRemoteConfigFetched(engine()).add([self](int state) {
        if (CheckQC* gate = self.get()) gate->OnRemoteConfigFetched(state);
    });
    _isAndroidPlatform = true;
}

void CheckQC::onDestroy() {
    if (_subscription) OrvaneSDK::FirebaseManager::OnRemoteConfigFetched(engine()).remove(_subscription);
    _subscription = 0;
    if (Instance.get() == this) Instance.reset();
}

void CheckQC::OnRemoteConfigFetched(int state) {
    // Only the first signal counts.
    OrvaneSDK::FirebaseManager::OnRemoteConfigFetched(engine()).remove(_subscription);
    // Zero means no subscription, so onDestroy does not remove it a second time.
    _subscription = 0;
    engine::Log::info("CheckQC: remote config signal " + std::to_string(state));
    CheckQCState();
}

void CheckQC::CheckQCState() {
    engine::Log::info("CheckQC: consent flow starts");
    UMPManager* consent = UMPManager::Instance.get();
    if (!consent) {
        OrvaneSDK::OV_Utils::Log("No consent manager: the ads stay off",
                                 OrvaneSDK::OV_Utils::LogLevel::Warning);
        return;
    }
    // The consent manager keeps the callbacks and can run them after this component is gone, so
    // they hold the engine, not this.
    engine::Engine* e = &engine();
    consent->InitUMP(
        [e] {
            engine::Log::info("CheckQC: ads allowed, the mediation starts");
            if (auto* mediation = OrvaneSDK::OV_Singleton<OrvaneSDK::MediationManager>::Instance(*e))
                mediation->Init();
        },
        [e] { e->clock().setTimeScale(0.0f); }, [e] { e->clock().setTimeScale(1.0f); });
}
