/*
 * Shows one rewarded ad at a time and turns the mediation service's events into answers for the
 * caller. InitializeRewardedAds must run first, since it registers the events and opens
 * ShowRewarded. A show stores the callback and raises _isShowing; OnRewarded, OnClosed and
 * OnShowFailed then settle the answer, and the last two lower the flag through EndShow.
 */
#include "OrvaneSDK/Scripts/Mediation/Rewarded.hpp"

#include <utility>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Config.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

void Rewarded::InitializeRewardedAds() {
    engine::MediationService::RewardedEvents events;
    const engine::Handle<Rewarded> self(this);
    events.availabilityChanged = [self](bool available) {
        if (!self) return;
        if (available)
            SDKManager::PushAFEvent(self->engine(), OV_Config::AF_REWARD_API_CALLED);
        else
            OV_Utils::Log("Rewarded unavailable");
    };
    events.opened = [self] {
        if (!self) return;
        SDKManager::PushAFEvent(self->engine(), OV_Config::AF_REWARD_DISPLAYED);
        // Coming back from the ad is no return to the app.
        MediationManager::IsSkipResumeAds(self->engine()) = true;
    };
    events.showFailed = [self](const engine::AdError&) {
        if (self) self->OnShowFailed();
    };
    events.rewarded = [self](const engine::MediationService::Reward&) {
        if (self) self->OnRewarded();
    };
    events.clicked = [] { OV_Utils::Log("Rewarded clicked"); };
    events.closed = [self] {
        if (self) self->OnClosed();
    };
    engine().services().mediation().setRewardedEvents(std::move(events));
    OV_Utils::Log("Initialize RewardedAds");
    _isInit = true;
}

void Rewarded::ShowRewarded(AdCallback callBack) {
    // Before initialization the request is dropped and the callback hears nothing.
    if (!_isInit) return;
    SDKManager::PushAFEvent(engine(), OV_Config::AF_REWARD_ELIGIBLE);
    engine::MediationService& mediation = engine().services().mediation();
    // While one is on show it keeps its caller; a second request is answered on its own.
    if (_isShowing || !mediation.isRewardedAvailable()) {
        OV_Utils::Log("Rewarded Ad not ready");
        if (callBack) callBack(false);
        return;
    }
    // This replaces a caller still stored from an earlier closed show, which then hears nothing
    // more.
    _callBack = std::move(callBack);
    _toldFalse = false;
    // Set before showRewarded, because OnClosed and OnShowFailed ignore events while it is false.
    _isShowing = true;
    if (auto* manager = MediationManager::Instance(engine())) manager->ToggleIsShowingAds(true);
    mediation.showRewarded({});
}

void Rewarded::OnRewarded() {
    OV_Utils::Log("On Reward Received");
    // Emptied before the call, so a second reward event finds no caller, and a show started from
    // inside the callback keeps its own stored one.
    AdCallback callBack = std::exchange(_callBack, nullptr);
    if (callBack) callBack(true);
}

void Rewarded::OnClosed() {
    if (!_isShowing) return;  // a repeated close
    // The caller stays stored: a reward may still follow the close.
    if (_callBack && !_toldFalse) {
        _toldFalse = true;
        // The call runs on a copy, so it stays valid if _callBack changes meanwhile. After a
        // reward _callBack is already empty, so reward then close gives just true, while close
        // then reward gives false, then true.
        AdCallback callBack = _callBack;
        callBack(false);
    }
    EndShow();
}

void Rewarded::OnShowFailed() {
    if (!_isShowing) return;
    // No reward follows a failed show.
    AdCallback callBack = std::exchange(_callBack, nullptr);
    if (callBack && !_toldFalse) callBack(false);
    EndShow();
}

void Rewarded::EndShow() {
    _isShowing = false;
    if (auto* manager = MediationManager::Instance(engine())) manager->ToggleIsShowingAds(false);
}

}  // namespace OrvaneSDK
