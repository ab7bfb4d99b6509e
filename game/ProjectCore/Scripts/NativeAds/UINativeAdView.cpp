/*
 * Polls for a native ad and fills the view with it once. `Show` combines the caller's wish with
 * the remote switch; while the result is false, `onFrame` hides the panel and asks for nothing.
 * Otherwise it asks `AdmobNative` each frame until an ad comes, fills the fields, sets the paid
 * handler and then `nativeAdLoaded`, which ends the polling. Paid events reach `OnPaidEvent`
 * outside this frame loop.
 */
#include "ProjectCore/Scripts/NativeAds/UINativeAdView.hpp"

#include <string>

#include "OrvaneSDK/Scripts/AdNetworkPaidEvent.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"
#include "common/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/services/NativeAd.hpp"

void UINativeAdView::onCreate() {
    showNative = true;
    nativeAdLoaded = false;
}

void UINativeAdView::onEnabled() {
    Show(true);
}

void UINativeAdView::Show(bool turnOn) {
    // With `turnOn` false the config is not read at all; a stored 1 gives true, any other stored
    // int false.
    showNative = turnOn && OrvaneSDK::OV_Data::GetBoolData(engine(), "show_native");
}

void UINativeAdView::onFrame() {
    if (!showNative) {
        Hide();
        return;
    }
    if (nativeAdLoaded) return;
    AdmobNative* manager = AdmobNative::Instance(engine());
    if (!manager) return;
    nativeAd = manager->GetNativeAd(object(), indexNative);
    // No ad yet is normal while loading: `nativeAdLoaded` stays false, so the next frame asks
    // again.
    if (!nativeAd) return;
    if (root) SetPanelActive(*root, true);
    for (const auto& field : displayFields) {
        if (!field) continue;
        field->OnUpdate(*nativeAd);
        field->Register(*nativeAd);
    }
    // The ad may outlive this view (views share preloaded ads).
    nativeAd->setPaidHandler([self = engine::Handle<UINativeAdView>(this)](const auto& value) {
        if (UINativeAdView* view = self.get()) view->OnPaidEvent(value);
    });
    nativeAdLoaded = true;
}

void UINativeAdView::OnPaidEvent(const std::optional<engine::AdValue>& value) {
    engine::Log::info("Native ads OnPaidEvent: " +
                      (value ? std::to_string(value->valueMicros) : std::string()));
    // An event without a value is logged with an empty amount and goes no further.
    if (!value) return;
    engine::Log::info("Native ads OnPaidEvent call1");
    engine::Log::info("Native ads OnPaidEvent call2");
    // A late impression waits on the native manager: this view may be hidden (by the screens) before
    // analytics is ready, and hiding it would stop the wait and lose the impression.
    AdmobNative* manager = AdmobNative::Instance(engine());
    // The cast gives both branches one type; without a manager the view itself is the waiter.
    engine::Component& waiter = manager ? static_cast<engine::Component&>(*manager) : *this;
    const bool reported = OrvaneSDK::AdNetworkPaidEvent::Handle(
        waiter, *value,
        OrvaneSDK::AdNetworkPaidEvent::Source{std::string(AD_SOURCE_NAME), std::string(AD_SOURCE_ID)},
        AD_FORMAT, "native_ad_impression");
    if (!reported) engine::Log::info("Native ads OnPaidEvent call3");
}

void UINativeAdView::Hide() {
    if (root) SetPanelActive(*root, false);
}
