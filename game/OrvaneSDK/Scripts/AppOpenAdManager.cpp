/*
 * Decides whether an app-open ad covers the loading screen, and ends the game's loading wait
 * afterwards. Init starts the ad network, whose callback requests the ad; OnLoaded stores it with
 * its expiry and passes it to ShowAppOpenAd, and the ad's own events take over from there. Giving
 * up on the ad, as when its load fails, goes through CompleteWait, while an ad that was shown ends
 * the wait from its closed or failed event. Callbacks carry a handle and look the manager up
 * again, since an answer can arrive after it is gone.
 */
#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"

#include <chrono>
#include <exception>
#include <utility>

#include "OrvaneSDK/Scripts/AdNetworkPaidEvent.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"
#include "Scripts/System/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/Services.hpp"

namespace {

constexpr auto kAdLifetime = std::chrono::hours(4);
constexpr const char* kNewUserKey = "IS_NEW_USER";

}  // namespace

void AppOpenAdManager::onCreate() {
    // The ad events registered below change manager and game fields without locks, so they have to
    // arrive on the main thread.
    engine().services().adNetwork().setRaiseAdEventsOnMainThread(true);
    engine().keepAcrossScenes(object());
    checkAOACompleted = false;
}

void AppOpenAdManager::onFocus(bool focused) {
    // Coming back to the app never shows an app-open ad: focus is only remembered.
    _isForeground = focused;
}

// False until a load has succeeded, because _expireTime is still empty. An ad loaded at 10:00 is
// valid up to, but not at, 14:00.
bool AppOpenAdManager::IsAdTimeValid() const {
    return _expireTime && engine().device().now() < *_expireTime;
}

bool AppOpenAdManager::IsAdAvailable() const {
    return _appOpenAd && _appOpenAd->canShow() && IsAdTimeValid();
}

void AppOpenAdManager::Init(bool isLoadAOA) {
    const engine::Platform platform = engine().device().platform();
    // The editor counts as Android, so LoadAppOpenAd asks for AndroidUnitID there.
    _isAndroid = platform == engine::Platform::Android || platform == engine::Platform::Editor;
    engine::Log::info(" AOA: Initializing");
    const bool showMrec = OrvaneSDK::OV_Data::GetBoolData(engine(), "show_mrec");
    // Nothing here needs the ad network this run: no app-open ad, no medium rectangle, no natives.
    if (!showMrec && !isLoadAOA) return;

    engine::Handle<AppOpenAdManager> self(this);
    // Both flags are captured by value, so the callback acts on the same choice that passed the
    // check above, even if the stored "show_mrec" changes before the network is up.
    engine().services().adNetwork().start([self, isLoadAOA, showMrec] {
        AppOpenAdManager* manager = self.get();
        if (!manager) return;
        engine::Log::info(" AOA: Ad network initialized");
        engine::Engine& e = manager->engine();
        if (isLoadAOA) manager->LoadAppOpenAd();
        if (showMrec)
            if (auto* mediation = OrvaneSDK::MediationManager::Instance(e)) mediation->LoadMrec();
        if (auto* native = AdmobNative::Instance(e)) native->Init();
    });
}

void AppOpenAdManager::LoadAppOpenAd() {
    // Dropping the old ad first keeps IsAdAvailable false for the whole load, even if _expireTime
    // from the earlier ad still lies ahead.
    _appOpenAd.reset();
    engine::Log::info(" AOA: Loading the app open ad.");
    std::string unitId = _isAndroid ? AndroidUnitID : IOSUnitID;
    if (unitId.empty()) unitId = _testUnitId;

    engine::Handle<AppOpenAdManager> self(this);
    engine().services().adNetwork().loadAppOpenAd(
        unitId, engine::AdRequest{},
        [self](std::unique_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error) {
            // Ownership of the ad moves to the manager; if the manager is gone, the ad is
            // destroyed with this callback's argument.
            if (AppOpenAdManager* manager = self.get()) manager->OnLoaded(std::move(ad), error);
        });
}

void AppOpenAdManager::OnLoaded(std::unique_ptr<engine::AppOpenAd> ad,
                                const std::optional<engine::AdError>& error) {
    if (!ad) {
        engine::Log::info("AOA: app open ad failed to load an ad with error : " +
                          (error ? error->message : std::string("no ad")));
        CompleteWait();
        return;
    }
    engine::Log::warning("!===> AOA: App open ad loaded with response : " + ad->responseInfo().responseId);
    // The expiry and the ad must both be set before IsAdAvailable is asked below, and the handlers
    // attached before the ad is shown, or its opening could be missed.
    _expireTime = engine().device().now() + kAdLifetime;
    _appOpenAd = std::move(ad);
    RegisterEventHandlers(*_appOpenAd);
    // An ad that arrives while the app is in the background is kept without being shown, and the
    // wait ends.
    if (_isForeground && !_isDisplayed && IsAdAvailable()) {
        ShowAppOpenAd();
        return;
    }
    CompleteWait();
}

void AppOpenAdManager::ShowAppOpenAd() {
    engine::PrefsStore& prefs = engine().prefs();
    // CheckAOARemoteConfig uses the same key and stores 1 before it asks for an ad, so a load
    // started from there passes over this branch.
    if (prefs.getInt(kNewUserKey, 0) == 0) {
        prefs.setInt(kNewUserKey, 1);
        if (!OrvaneSDK::OV_Data::GetBoolData(engine(), "show_open_ads_first_open")) {
            EndLoadingWait();
            return;
        }
    }
    if (!OrvaneSDK::OV_Data::GetBoolData(engine(), "show_open_ads")) {
        CompleteWait();
        return;
    }
    if (!(IsAdAvailable() && IsAdTimeValid())) {
        if (IsAdTimeValid()) {
            engine::Log::warning("!===> AOA: App open ad is not ready yet.");
            return;
        }
        // No ad, or a stale one.
        LoadAppOpenAd();
        // The wait stays open: OnLoaded either comes back here with the new ad or ends the wait
        // itself.
        return;
    }
    engine::Log::info(" AOA: Showing app open ad.");
    GameManager* game = GameManager::instance.get();
    // Only a running loading screen may be covered. The wait is not ended here, because the closed
    // or failed event does that; with loading already over, the ad stays held.
    if (game && game->isLoading) {
        _appOpenAd->show("");
        return;
    }
    engine::Log::info(" AOA: Loading done, cancel AOA");
    CompleteWait();
}

void AppOpenAdManager::RegisterEventHandlers(engine::AppOpenAd& ad) {
    engine::Handle<AppOpenAdManager> self(this);
    engine::AppOpenAd::Events events;
    events.paid = [self](const engine::AdValue& value) {
        if (AppOpenAdManager* manager = self.get()) manager->HandlePaid(value);
    };
    events.impressionRecorded = [] { engine::Log::info(" AOA: App open ad recorded an impression."); };
    events.clicked = [] { engine::Log::info(" AOA: App open ad was clicked."); };
    events.opened = [self] {
        AppOpenAdManager* manager = self.get();
        if (!manager) return;
        engine::Log::info(" AOA: App open ad full screen content opened.");
        manager->_isDisplayed = true;
        manager->_isShowing = true;
        // The focus change of the ad must not bring a return-to-app interstitial.
        OrvaneSDK::MediationManager::IsSkipResumeAds(manager->engine()) = true;
        // The loading bar stops while the ad is up; the wait ends when it closes.
        if (GameManager* game = GameManager::instance.get()) game->isLoading = false;
    };
    events.closed = [self] {
        AppOpenAdManager* manager = self.get();
        if (!manager) return;
        engine::Log::info(" AOA: App open ad full screen content closed.");
        manager->_isShowing = false;
        OrvaneSDK::MediationManager::IsSkipResumeAds(manager->engine()) = true;
        manager->checkAOACompleted = true;
        // Called directly rather than through CompleteWait: the opened event has cleared
        // isLoading, so CompleteWait would skip the call and the loading would not be closed.
        manager->EndLoadingWait();
    };
    events.failedToOpen = [self](const engine::AdError& error) {
        AppOpenAdManager* manager = self.get();
        if (!manager) return;
        engine::Log::warning(" AOA: App open ad failed to open full screen content with error : " +
                             error.message);
        manager->_isShowing = false;
        // The new ad is only held: the wait ends now, so it is never shown.
        manager->LoadAppOpenAd();
        manager->checkAOACompleted = true;
        manager->EndLoadingWait();
    };
    ad.setEvents(std::move(events));
}

// Reports the revenue of the held ad, with its loaded adapter as the source. Exceptions stop here,
// so a failed report is only logged and does not reach the ad network's callback. The last log
// line prints raw micros: 1.5 currency units appear as 1500000.
void AppOpenAdManager::HandlePaid(const engine::AdValue& value) {
    try {
        const auto source =
            OrvaneSDK::AdNetworkPaidEvent::FromResponse(_appOpenAd ? &_appOpenAd->responseInfo() : nullptr);
        if (!source) {
            engine::Log::error("Log add impression error: loadedAdapterResponseInfo null");
        } else {
            std::string failure;
            if (!OrvaneSDK::AdNetworkPaidEvent::Handle(*this, value, source, "Open Ads", "ad_impression",
                                                       &failure))
                engine::Log::error("Log add impression error:" + failure);
        }
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Log add impression error:") + e.what());
    }
    engine::Log::info(engine::formatText("!===> AOA: App open ad paid {0} {1}.",
                                         {std::to_string(value.valueMicros), value.currencyCode}));
}

void AppOpenAdManager::EndLoadingWait() {
    if (GameManager* game = GameManager::instance.get()) game->EndLoading();
}

// The flag is set in either case, but EndLoading is called only while isLoading is true, so a wait
// that is already over is not ended again.
void AppOpenAdManager::CompleteWait() {
    checkAOACompleted = true;
    GameManager* game = GameManager::instance.get();
    if (game && game->isLoading) EndLoadingWait();
}
