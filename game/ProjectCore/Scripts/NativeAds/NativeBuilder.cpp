/*
 * Requests one native ad for the unit `ID`, keeps it, and tries again after failures. `LoadAd`
 * makes a loader whose events come back to the handlers here: success stores the ad, failure has
 * `AdmobNative` call `ReLoad` after a delay. `NativeLoading` ties the steps together: it stays set
 * through the retry wait, so a `LoadAd` call from outside does nothing meanwhile.
 */
#include "ProjectCore/Scripts/NativeAds/NativeBuilder.hpp"

#include <limits>
#include <utility>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"
#include "Scripts/System/Extensions.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/AdError.hpp"
#include "engine/services/AdRequest.hpp"
#include "engine/services/NativeAd.hpp"
#include "engine/services/NativeAdLoader.hpp"
#include "engine/services/Services.hpp"

NativeBuilder::NativeBuilder(engine::Engine& engine, std::string id) : ID(std::move(id)), engine_(engine) {}

// Defined here because the header only forward-declares `NativeAdLoader`, and `unique_ptr` needs
// the complete type to delete it.
NativeBuilder::~NativeBuilder() = default;

void NativeBuilder::LoadAd() {
    if (NativeLoading) return;
    loader_ = engine_.services().adNetwork().createNativeAdLoader(ID);
    loader_->setEvents({
        [this](std::shared_ptr<engine::NativeAd> ad) { HandleNativeAdLoaded(std::move(ad)); },
        [this](const engine::AdError& error) { HandleNativeAdFailedToLoad(error); },
        [this] { HandleNativeAdClicked(); },
    });
    loader_->load(engine::AdRequest{});
    NativeLoading = true;
    engine::Log::info("Native ads loading " + ID);
}

void NativeBuilder::ReLoad() {
    // Cleared first: after a failure it is still set, and `LoadAd` would return at once.
    NativeLoading = false;
    Native.reset();
    LoadAd();
}

void NativeBuilder::HandleNativeAdLoaded(std::shared_ptr<engine::NativeAd> ad) {
    Native = std::move(ad);
    retry = 0;
    NativeLoading = false;
    engine::Log::info("Native ads loaded");
}

void NativeBuilder::HandleNativeAdFailedToLoad(const engine::AdError& error) {
    // On the third failure in a row `retry` goes from 2 to 3, so the wait below is 6 seconds.
    retry = Extensions::AddClamped(retry, 1, 0, std::numeric_limits<std::int32_t>::max());
    engine::Log::info("==> native: AdmobNative - HandleNativeAdFailedToLoad - " + ID +
                      " - reson:" + error.message);
    // The loader is replaced by the reload, so the reload never runs inside its own event.
    if (AdmobNative* owner = AdmobNative::Instance(engine_))
        owner->ReloadAd(
            [self = std::weak_ptr<NativeBuilder*>(self_)] {
                if (const auto builder = self.lock()) (*builder)->ReLoad();
            },
            static_cast<float>(retry) * 2.0f);
}

void NativeBuilder::HandleNativeAdClicked() {
    OrvaneSDK::MediationManager::IsSkipResumeAds(engine_) = true;
}
