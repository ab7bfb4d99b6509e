#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/AdError.hpp"
#include "engine/services/AdPosition.hpp"
#include "engine/services/AdRequest.hpp"
#include "engine/services/AdSize.hpp"
#include "engine/services/AppOpenAd.hpp"
#include "engine/services/BannerView.hpp"
#include "engine/services/NativeAdLoader.hpp"
#include "engine/services/Service.hpp"

namespace engine {

// The ad network SDK: app-open ads, adaptive and collapsible banners, medium rectangles and native
// ads, each with paid events (value in micro-units and a currency) and response information.
//
// Contract (every call on the main thread, from game components):
// - setRaiseAdEventsOnMainThread(true) comes first; every event and completion then runs on the
//   main thread from update(), on a later frame than the call that caused it, never inside it.
// - start runs `done` at most once, on a later frame. Loads asked before start fail.
// - loadAppOpenAd answers at most once, on a later frame: an ad, or none with an error (or none
//   with no error: the network had no ad). It may never answer.
// - The ad objects are the caller's: destroying one is the network's destroy, after which none of
//   its events run. The caller may be gone when a completion runs; it guards its own callback.
class AdNetworkService : public Service {
  public:
    using StartCallback = std::function<void()>;
    using AppOpenLoadCallback =
        std::function<void(std::unique_ptr<AppOpenAd> ad, const std::optional<AdError>& error)>;

    virtual void setRaiseAdEventsOnMainThread(bool on) = 0;
    virtual void start(StartCallback done) = 0;

    virtual void loadAppOpenAd(std::string_view unitId, const AdRequest& request,
                               AppOpenLoadCallback done) = 0;

    // The anchored adaptive banner size for the current orientation at the screen's full width.
    virtual AdSize anchoredAdaptiveBannerSize() const = 0;
    virtual std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<NativeAdLoader> createNativeAdLoader(std::string_view unitId) = 0;
};

}  // namespace engine
