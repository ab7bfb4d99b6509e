/*
 * Drives one banner view through creating, loading, expanding and destroying. After SetLoad has
 * allowed loads, ReloadBanner leads to LoadAd(true), which creates a view if there is none, sends
 * the request and may start ReloadAfter, whose wait leads back to ReloadBanner. The view's events
 * keep isOpen in step with the expanded state; an expansion on a protected screen goes to
 * CheckMrecShow, which swaps the view for a new one loaded small.
 */
#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"

#include <exception>
#include <string>
#include <utility>

#include "OrvaneSDK/Scripts/AdNetworkPaidEvent.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

void AdMobBanner::SetLoad() {
    canShow = true;
}

// Lose and bonus are protected even with the settings open; the settings exception applies only to
// running play. A missing settings panel counts as closed, and without a screen manager nothing is
// protected.
bool AdMobBanner::IsProtectedScreen() const {
    const UIManager* ui = UIManager::instance.get();
    if (!ui) return false;
    if (ui->CurrentScreen == SCREEN_CODE::LOSE || ui->CurrentScreen == SCREEN_CODE::BONUS) return true;
    const bool settingsOpen = ui->settingPanel && ui->settingPanel->activeSelf();
    return ui->beginGame && !settingsOpen;
}

void AdMobBanner::ReloadBanner(bool needCheck) {
    if (!canShow) return;
    if (needCheck && IsProtectedScreen()) return;
    LoadAd(true);
}

void AdMobBanner::CheckMrecShow() {
    if (!isOpen) return;
    // The view is destroyed, not just reloaded, so LoadAd creates a fresh one. The small load also
    // starts no periodic reload.
    DestroyBannerView();
    LoadAd(false);
}

void AdMobBanner::CreateBannerView() {
    engine::Log::info("Creating banner view");
    DestroyBannerView();
    _adUnitId = IsDebug ? std::string(kTestUnitId) : ANDROID_AD_UNIT_ID;
    engine::AdNetworkService& network = engine().services().adNetwork();
    _bannerView =
        network.createBannerView(_adUnitId, network.anchoredAdaptiveBannerSize(), engine::AdPosition::Bottom);
    // The handlers go on before the first load, so its outcome is already reported through them.
    RegisterEventHandlers(*_bannerView);
}

void AdMobBanner::LoadAd(bool isBig) {
    if (!_bannerView) CreateBannerView();
    engine::AdRequest request;
    // The pending reload goes, and with it any late impression still waiting here.
    stopAllRoutines();
    if (isBig) {
        request.extras["collapsible"] = "bottom";
        // A period of zero or less means no periodic reload (not one every frame).
        const std::int32_t period = OV_Data::GetIntData(engine(), "time_reload_collap_ad");
        if (period > 0) startRoutine(ReloadAfter(static_cast<float>(period)));
    }
    if (!isAuto) request.extras["collapsible_request_id"] = engine().device().newGuid();
    engine::Log::info("Loading banner ad.");
    _bannerView->load(request);
}

void AdMobBanner::DestroyBannerView() {
    if (!_bannerView) return;
    engine::Log::info("Destroying banner view.");
    _bannerView.reset();
    // A destroyed view is not expanded; it will never report its collapse.
    isOpen = false;
}

engine::Routine AdMobBanner::ReloadAfter(float seconds) {
    // Real time: the banner refreshes while the game clock is stopped too.
    co_await engine::WaitRealSeconds{seconds};
    // LoadAd(true) starts the next wait, so a reload that goes through schedules its successor. On
    // a protected screen the check returns before that, and no new wait begins until another large
    // load.
    ReloadBanner(true);
}

void AdMobBanner::RegisterEventHandlers(engine::BannerView& view) {
    // The events that use the banner hold a handle and look it up when called, so one arriving
    // after the component is gone does nothing.
    engine::Handle<AdMobBanner> self(this);
    engine::BannerView::Events events;
    events.loaded = [self] {
        AdMobBanner* banner = self.get();
        if (!banner || !banner->_bannerView) return;
        engine::Log::info("Banner view loaded an ad with response : " +
                          banner->_bannerView->responseInfo().responseId);
    };
    events.loadFailed = [](const engine::AdError& error) {
        engine::Log::error("Banner view failed to load an ad with error : " + error.message);
    };
    events.paid = [self](const engine::AdValue& value) {
        if (AdMobBanner* banner = self.get()) banner->HandlePaid(value);
    };
    events.impressionRecorded = [] { engine::Log::info("Banner view recorded an impression."); };
    events.clicked = [] { engine::Log::info("Banner view was clicked."); };
    events.opened = [self] {
        AdMobBanner* banner = self.get();
        if (!banner) return;
        engine::Log::info("________Collap Banner: Banner view full screen content opened.");
        // Set before the check below, because CheckMrecShow returns at once while isOpen is false.
        banner->isOpen = true;
        // Expanded where it must not cover the game: replaced by a small one at once.
        if (banner->IsProtectedScreen()) banner->CheckMrecShow();
    };
    events.closed = [self] {
        AdMobBanner* banner = self.get();
        if (!banner) return;
        engine::Log::info("________Collap Banner: Banner view full screen content closed.");
        banner->isOpen = false;
    };
    view.setEvents(std::move(events));
}

// A standard exception from reading the source or from reporting is treated like a refused report.
// The paid line is logged in either case, with the amount in raw micros.
void AdMobBanner::HandlePaid(const engine::AdValue& value) {
    bool reported = false;
    try {
        const auto source =
            AdNetworkPaidEvent::FromResponse(_bannerView ? &_bannerView->responseInfo() : nullptr);
        reported = AdNetworkPaidEvent::Handle(*this, value, source, "collapsible_banner");
    } catch (const std::exception&) {
        reported = false;
    }
    if (!reported) engine::Log::error("log ad impression collapsible_banner error");
    engine::Log::info(engine::formatText("Banner view paid {0} {1}.",
                                         {std::to_string(value.valueMicros), value.currencyCode}));
}

}  // namespace OrvaneSDK
