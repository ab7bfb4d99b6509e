/*
 * Carries one consent request from start to go-ahead through two asynchronous service answers.
 * InitUMP stores the three callbacks and Init sends the request; OnConsentInfoUpdated then asks
 * for the form, and OnConsentFormDone decides whether the go-ahead callback runs. Both answers
 * come back through a Handle, so one that arrives after the component is gone does nothing.
 */
#include "Consent/UMPManager.hpp"

#include <utility>

#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "engine/Engine.hpp"
#include "engine/services/Services.hpp"

using engine::ConsentService;

void UMPManager::onCreate() {
    Instance = this;
    engine().keepAcrossScenes(object());
}

void UMPManager::onDestroy() {
    // Another manager may have taken over Instance, and its entry must survive this one's end.
    if (Instance.get() == this) Instance.reset();
}

void UMPManager::InitUMP(Callback callback, Callback pauseFunc, Callback resumeFunc) {
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    Init();
}

void UMPManager::Init() {
    ConsentService::RequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    if (_isDebug)
        request.debug = ConsentService::DebugSettings{ConsentService::DebugGeography::Eea, _testDeviceIds};
    engine::Handle<UMPManager> self(this);
    engine().services().consent().requestInfoUpdate(
        request, [self](const std::optional<ConsentService::FormError>& error) {
            if (UMPManager* manager = self.get()) manager->OnConsentInfoUpdated(error);
        });
}

void UMPManager::PauseGame() {
    if (_pauseFunc) _pauseFunc();
}

void UMPManager::ResumeGame() {
    if (_resumeFunc) _resumeFunc();
}

void UMPManager::OnConsentInfoUpdated(const std::optional<ConsentService::FormError>& error) {
    if (error) {
        OrvaneSDK::OV_Utils::Log("Consent information update failed: " + error->message,
                                 OrvaneSDK::OV_Utils::LogLevel::Warning);
        if (_callback) _callback();
        return;
    }
    // The pause comes before it is known whether a form is needed; OnConsentFormDone resumes in
    // either case, error or not.
    PauseGame();
    engine::Handle<UMPManager> self(this);
    engine().services().consent().loadAndShowFormIfRequired(
        [self](const std::optional<ConsentService::FormError>& formError) {
            if (UMPManager* manager = self.get()) manager->OnConsentFormDone(formError);
        });
}

void UMPManager::OnConsentFormDone(const std::optional<ConsentService::FormError>& error) {
    ResumeGame();
    if (error)
        OrvaneSDK::OV_Utils::Log("Consent form failed: " + error->message,
                                 OrvaneSDK::OV_Utils::LogLevel::Warning);
    // Without an error and without permission the callback is not run, so the ads stay off.
    if (error || engine().services().consent().canRequestAds()) {
        if (_callback) _callback();
    }
}
