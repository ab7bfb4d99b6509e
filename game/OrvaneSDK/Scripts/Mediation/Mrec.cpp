/*
 * Keeps one ad view loaded and decides when it may be seen. LoadAd makes the view on first use and
 * starts a request; the view's events then lead to OnLoaded, which settles visibility, or to
 * OnLoadFailed, which schedules RetryLoad and so LoadAd again. Requests to show or hide go through
 * ShowMrec, which checks the current screen each time. The view and mrecId carry over from one
 * attempt to the next.
 */
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"

#include <string>
#include <utility>

#include "OrvaneSDK/Scripts/AdNetworkPaidEvent.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/Engine.hpp"
#include "engine/services/AdSize.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

namespace {

const char* PositionText(engine::AdPosition position) {
    switch (position) {
        case engine::AdPosition::Top:
            return "Top";
        case engine::AdPosition::Bottom:
            return "Bottom";
        case engine::AdPosition::Center:
            break;
    }
    return "Center";
}

}  // namespace

// Without a screen manager no screen counts as a match, so the view stays hidden.
bool Mrec::OnMrecScreen() {
    const UIManager* ui = UIManager::instance.get();
    return ui != nullptr &&
           (ui->CurrentScreen == SCREEN_CODE::LOSE || ui->CurrentScreen == SCREEN_CODE::BONUS);
}

void Mrec::LoadAd(std::string id, engine::AdPosition position) {
    const bool on = OV_Data::GetBoolData(engine(), "show_mrec");
    if (!on) {
        OV_Utils::Log("====> load ad mrec: False");
        return;
    }
    mrecId = std::move(id);
    // An existing view is reused as it stands, so a different id or position has no effect on it
    // until DestroyBannerView has run.
    if (!_bannerView) CreateBannerView(mrecId, position);
    OV_Utils::Log("===> MREC Loading banner ad.");
    _bannerView->load(engine::AdRequest{});
    // Hidden while the request runs; OnLoaded decides whether it appears.
    _bannerView->hide();
}

void Mrec::CreateBannerView(std::string_view id, engine::AdPosition position) {
    OV_Utils::Log("===> MREC Creating banner view");
    OV_Utils::Log("===> MREC id " + std::string(id) + " position " + PositionText(position));
    _bannerView =
        engine().services().adNetwork().createBannerView(id, engine::AdSize::mediumRectangle(), position);
    engine::BannerView::Events events;
    // The events hold a handle instead of a bare this, and test it first, so an event arriving
    // after the component is gone does nothing.
    const engine::Handle<Mrec> self(this);
    events.loaded = [self] {
        if (self) self->OnLoaded();
    };
    events.loadFailed = [self](const engine::AdError& error) {
        if (self) self->OnLoadFailed(error);
    };
    events.paid = [self](const engine::AdValue& value) {
        if (self) self->OnPaid(value);
    };
    events.impressionRecorded = [] { OV_Utils::Log("===> MREC Banner view recorded an impression."); };
    events.clicked = [self] {
        OV_Utils::Log("===> MREC Banner view was clicked.");
        // Coming back from the advertiser is no return to the app.
        if (self) MediationManager::IsSkipResumeAds(self->engine()) = true;
    };
    events.opened = [] { OV_Utils::Log("===> MREC Banner view full screen content opened."); };
    events.closed = [] { OV_Utils::Log("===> MREC Banner view full screen content closed."); };
    _bannerView->setEvents(std::move(events));
}

void Mrec::DestroyBannerView() {
    if (!_bannerView) return;
    OV_Utils::Log("Destroying banner view.");
    _bannerView.reset();
}

void Mrec::ShowMrec(bool isEnable, bool isCache) {
    if (!OV_Data::GetBoolData(engine(), "show_mrec")) return;
    // Stored before the view check, so IsShow reports the wish even when there is no view to act
    // on.
    if (isCache) cacheShow = isEnable;
    if (!_bannerView) return;
    if (isEnable && OnMrecScreen())
        _bannerView->show();
    else
        _bannerView->hide();
}

void Mrec::OnLoaded() {
    OV_Utils::Log("===> MREC Banner view loaded an ad with response : " +
                  _bannerView->responseInfo().responseId);
    // This replaces the remembered wish with the screen state: a load finishing on the lose screen
    // sets cacheShow to true, one finishing elsewhere sets it to false.
    ShowMrec(OnMrecScreen(), true);
}

void Mrec::OnLoadFailed(const engine::AdError& error) {
    OV_Utils::Log("===> MREC Banner view failed to load an ad with error : " + error.message,
                  OV_Utils::LogLevel::Warning);
    // Stopping the pending wait first keeps one retry at a time; a second failure restarts the
    // five seconds.
    stopRoutine(_retry);
    _retry = startRoutine(RetryLoad());
}

engine::Routine Mrec::RetryLoad() {
    co_await engine::WaitSeconds{5.0f};
    LoadAd(mrecId, cachePosition);
}

void Mrec::OnPaid(const engine::AdValue& value) {
    // The view may already be destroyed when a payment is reported, so the source is then built
    // from null.
    const auto source =
        AdNetworkPaidEvent::FromResponse(_bannerView ? &_bannerView->responseInfo() : nullptr);
    if (!AdNetworkPaidEvent::Handle(*this, value, source, "MREC"))
        OV_Utils::Log("log ad impression mrec error", OV_Utils::LogLevel::Error);
    OV_Utils::Log("===> MREC Banner view paid " + std::to_string(value.valueMicros) + " " +
                  value.currencyCode + ".");
}

}  // namespace OrvaneSDK
