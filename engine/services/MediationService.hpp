#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AdError.hpp"
#include "engine/services/Service.hpp"

namespace engine {

// The ad-mediation SDK: interstitial, rewarded and banner ads from many networks, with an
// impression record for every paid impression.
//
// Contract (every call on the main thread, from game components):
// - Privacy settings (setConsent, setMetaData, setPartnerPrivacy) come before start. start runs
//   `done` at most once, on a later frame (the SDK-start-completed event). Loads and shows asked
//   before start fail; asked after start but before it completed, they wait for it.
// - Events are delivered on the main thread from update(), on a later frame than the call that
//   caused them, never inside it. Each handler set replaces the one before; an unset handler is
//   skipped. Per show: opened at most once, then closed or showFailed at most once, unless a
//   sandbox outcome says otherwise (`twice`).
// - Interstitials load only when asked (loadInterstitial; `ready` or `loadFailed` follows);
//   isInterstitialReady says whether one is loaded and not yet shown. Rewarded ads load by
//   themselves once started; availabilityChanged tells when one is there or gone.
// - showInterstitial / showRewarded take an optional placement name (empty: none).
// - Every paid impression raises the impression listener with its record; revenue is in US dollars.
class MediationService : public Service {
  public:
    struct PartnerPrivacy {
        bool gdprConsent = false;
        std::string gdprConsentMessageVersion;
        bool ccpaConsent = false;
    };
    struct ImpressionData {
        std::string adNetwork;
        std::string instanceName;
        std::string instanceId;
        std::string adUnit;  // the ad-unit kind: "interstitial", "rewarded_video", "banner"
        std::optional<double> revenue;
    };
    struct Reward {
        std::string placement;
        std::string name;
        int amount = 0;
    };
    struct InterstitialEvents {
        std::function<void()> ready{};
        std::function<void(const AdError&)> loadFailed{};
        std::function<void()> opened{};
        std::function<void()> showSucceeded{};
        std::function<void(const AdError&)> showFailed{};
        std::function<void()> clicked{};
        std::function<void()> closed{};
    };
    struct RewardedEvents {
        std::function<void(bool available)> availabilityChanged{};
        std::function<void()> opened{};
        std::function<void(const AdError&)> showFailed{};
        std::function<void(const Reward&)> rewarded{};
        std::function<void()> clicked{};
        std::function<void()> closed{};
    };
    struct BannerEvents {
        std::function<void()> loaded{};
        std::function<void(const AdError&)> loadFailed{};
        std::function<void()> clicked{};
        std::function<void()> screenPresented{};
        std::function<void()> screenDismissed{};
        std::function<void()> leftApplication{};
    };
    enum class BannerSize { Banner, Large, Smart };
    enum class BannerPosition { Top, Bottom };
    using StartCallback = std::function<void()>;
    using ImpressionListener = std::function<void(const ImpressionData&)>;

    virtual void validateIntegration() = 0;
    virtual void setConsent(bool consent) = 0;
    virtual void setMetaData(std::string_view key, std::string_view value) = 0;
    virtual void setPartnerPrivacy(const PartnerPrivacy& privacy) = 0;
    virtual void start(std::string_view appKey, StartCallback done) = 0;
    virtual void setNetworkStateTracking(bool on) = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual void setImpressionListener(ImpressionListener listener) = 0;

    virtual void setInterstitialEvents(InterstitialEvents events) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial(std::string_view placement) = 0;

    virtual void setRewardedEvents(RewardedEvents events) = 0;
    // Not const: asking may be what the sandbox's next outcome answers.
    virtual bool isRewardedAvailable() = 0;
    virtual void showRewarded(std::string_view placement) = 0;

    virtual void setBannerEvents(BannerEvents events) = 0;
    // `adaptive` makes the size follow the screen's width (no custom width).
    virtual void loadBanner(BannerSize size, bool adaptive, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;
};

}  // namespace engine
