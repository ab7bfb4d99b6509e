/*
 * Runs the cycle of loading, showing and reloading the interstitial. ShowInterstitial checks the
 * interval and the readiness, then stores the callback and marks the ad as showing; the service
 * later reports a close or a show failure, which clears the mark, answers the callback and loads
 * the next ad. Requests are ignored until InitializeInterstitialAds has registered the events and
 * started the interval clock.
 */
#include "OrvaneSDK/Scripts/Mediation/Interstitials.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Config.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "Scripts/System/Extensions.hpp"
#include "engine/Engine.hpp"
#include "engine/core/GameClock.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

namespace {

// Narrowing to float before the shortest conversion drops the digits that summing doubles leaves
// behind: 12.300000000000001 prints as 12.3. A float's text fits well within 32 characters, so the
// error code is not read.
std::string ShortText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

// Prefers the manager on the same object and falls back to the singleton; the result may be null,
// so callers test it.
MediationManager* Manager(engine::Component& c) {
    if (auto* m = c.object().getComponent<MediationManager>()) return m;
    return MediationManager::Instance(c.engine());
}

}  // namespace

void Interstitials::InitializeInterstitialAds() {
    engine::MediationService::InterstitialEvents events;
    const engine::Handle<Interstitials> self(this);
    events.ready = [self] {
        if (self) self->OnReady();
    };
    events.loadFailed = [self](const engine::AdError&) {
        if (self) self->OnLoadFailed();
    };
    events.opened = [self] {
        if (self) self->OnOpened();
    };
    events.clicked = [] { OV_Utils::Log("Interstitial clicked"); };
    events.showSucceeded = [] { OV_Utils::Log("Interstitial show succeeded"); };
    events.showFailed = [self](const engine::AdError&) {
        if (self) self->OnShowFailed();
    };
    events.closed = [self] {
        if (self) self->OnClosed();
    };
    engine().services().mediation().setInterstitialEvents(std::move(events));
    OV_Utils::Log("Initialize InterstitialAds");
    _isInit = true;
    LoadInterstitial();
}

void Interstitials::onFrame() {
    if (_isInit) _timeInter += engine().clock().deltaTime();
}

void Interstitials::ShowInterstitial(bool isResume, AdCallback callBack) {
    if (!_isInit) return;
    const std::int32_t interval = OV_Data::GetIntData(engine(), OV_Config::FIREBASE_ADS_INTER_TIME);
    // With an interval of 30 and 18 seconds counted, the request is refused with 12 left and its
    // callback is dropped uncalled. The slack lets a sum pass that only rounding left under the
    // interval.
    if (_timeInter + engine::GameClock::kSlack < interval && !isResume) {
        OV_Utils::Log("Interstitial threshold not reacherd " + ShortText(interval - _timeInter) +
                      " sec left");
        return;
    }
    SDKManager::PushAFEvent(engine(), OV_Config::AF_INTER_ELIGIBLE);
    engine::MediationService& mediation = engine().services().mediation();
    // One on show already owns the stored callback; a second request is answered on its own.
    if (_isShowing || !mediation.isInterstitialReady()) {
        if (callBack) callBack(false);
        OV_Utils::Log("Interstitial Ad not ready");
        return;
    }
    _callBack = std::move(callBack);
    // Both marks are set before the show call, so a failure reported from inside it finds the
    // callback stored and the marks to clear.
    _isShowing = true;
    if (MediationManager* manager = Manager(*this)) manager->ToggleIsShowingAds(true);
    mediation.showInterstitial({});
}

void Interstitials::LoadInterstitial() {
    engine().services().mediation().loadInterstitial();
}

engine::Routine Interstitials::ReloadAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    LoadInterstitial();
}

void Interstitials::OnReady() {
    _retryAttempt = 0;
    SDKManager::PushAFEvent(engine(), OV_Config::AF_INTER_API_CALLED);
}

void Interstitials::OnLoadFailed() {
    _retryAttempt = Extensions::AddClamped(_retryAttempt, 1, 0, std::numeric_limits<std::int32_t>::max());
    // Attempts 1, 2 and 3 wait 2, 4 and 8 seconds; from the sixth on the wait stays at 64.
    const float delay = static_cast<float>(1 << std::min(6, _retryAttempt));
    stopRoutine(_reload);
    _reload = startRoutine(ReloadAfter(delay));
}

void Interstitials::OnOpened() {
    SDKManager::PushAFEvent(engine(), OV_Config::AF_INTER_DISPLAYED);
    // Counted across launches, so it may reach the top of its 32 bits: it stays there.
    const std::int32_t count = Extensions::AddClamped(OV_Data::AFInterDisplayedTime(engine()), 1, 0,
                                                      std::numeric_limits<std::int32_t>::max());
    OV_Data::SetAFInterDisplayedTime(engine(), count);
    OV_Utils::Log("ads inters displayed count " + std::to_string(count));
    // Coming back from the ad is no return to the app.
    MediationManager::IsSkipResumeAds(engine()) = true;
}

void Interstitials::Answer(bool result) {
    // With the member emptied first, a callback that requests another interstitial can store a new
    // callback without having it wiped afterwards.
    AdCallback callBack = std::exchange(_callBack, nullptr);
    if (callBack) callBack(result);
}

void Interstitials::OnClosed() {
    if (!_isShowing) return;  // a repeated close
    _isShowing = false;
    _retryAttempt = 0;
    LoadInterstitial();
    Answer(true);
    // The interval restarts at the close, so the time the ad spent on screen does not count. A
    // show failure leaves the clock alone, and the next request need not wait again.
    _timeInter = 0;
    if (MediationManager* manager = Manager(*this)) manager->ToggleIsShowingAds(false);
}

void Interstitials::OnShowFailed() {
    if (!_isShowing) return;
    _isShowing = false;
    Answer(false);
    if (MediationManager* manager = Manager(*this)) manager->ToggleIsShowingAds(false);
    // The failed ad is used up: without a new load this would be the run's last interstitial.
    LoadInterstitial();
}

}  // namespace OrvaneSDK
