#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/services/AdNetworkService.hpp"
#include "engine/services/SandboxAdOutcome.hpp"

namespace engine {

class SandboxAppOpenAd;
class SandboxBannerView;
class SandboxFullScreenAd;
class SandboxNativeAd;
class SandboxNativeAdLoader;
class SandboxStage;

// The ad network SDK of every build without a real one, and of the tests. Each format keeps a load
// queue and a show queue of outcomes, first in first out (defaults: Fill, and Close 1 for app-open
// shows). The app-open ad is a SandboxFullScreenAd panel; banner views are boxes of their size at
// their position (the collapsible one taller while expanded); native ads carry their parts for
// the game's own view. Every paid impression pays 1,000 micro-units of USD under the fixed ad
// source below.
//
// Records "ad" records (format app_open, collapsible, mrec or native; what requested, loaded,
// failed with stage, shown, paid, clicked, closed, visible, hidden, expanded, collapsed, destroyed;
// placement when the game named one) and "service" records named "adnetwork": "started", "ready".
class SandboxAdNetwork final : public AdNetworkService, public Tracked {
  public:
    enum class Format { AppOpen, Collapsible, Mrec, Native };

    static constexpr std::string_view kAdSourceName = "SandboxAdSource";
    static constexpr std::string_view kAdSourceId = "sandbox-ad-source-1";
    static constexpr std::int64_t kValueMicros = 1000;
    static constexpr std::string_view kCurrency = "USD";

    explicit SandboxAdNetwork(SandboxStage& stage);
    ~SandboxAdNetwork() override;

    void queueLoad(Format format, SandboxAdOutcome outcome) {
        queues_[index(format)].load.push_back(outcome);
    }
    void queueShow(Format format, SandboxAdOutcome outcome) {
        queues_[index(format)].show.push_back(outcome);
    }
    // Acts at once on the format's view on show (the latest one); the reason when it cannot.
    std::optional<std::string> act(Format format, SandboxAdOutcome::Action action);

    void setRaiseAdEventsOnMainThread(bool on) override { mainThreadEvents_ = on; }
    void start(StartCallback done) override;
    void loadAppOpenAd(std::string_view unitId, const AdRequest& request, AppOpenLoadCallback done) override;
    AdSize anchoredAdaptiveBannerSize() const override;
    std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<NativeAdLoader> createNativeAdLoader(std::string_view unitId) override;
    void update() override;

    bool raisesAdEventsOnMainThread() const { return mainThreadEvents_; }
    // The unit ids the game asked for, in order, for tests: the latest ones (all of them until more
    // than kKeptRequests were asked for, then at least the latest half of that), so a long run
    // holds no more; requestCount() counts every one.
    static constexpr std::size_t kKeptRequests = 256;
    const std::vector<std::string>& requestedUnits() const { return requestedUnits_; }
    std::uint64_t requestCount() const { return requestCount_; }
    // Heap bytes the kept unit ids hold.
    std::size_t heldBytes() const;

    // The ad objects' side.
    void showAppOpen(SandboxAppOpenAd& ad, std::string_view placement);
    void appOpenDestroyed();
    void loadBanner(SandboxBannerView& view, const AdRequest& request);
    void showBanner(SandboxBannerView& view, bool shown);
    void bannerDestroyed(SandboxBannerView& view);
    // The banner's box as drawn, in canvas units: width (0 spans the canvas), height.
    static std::pair<float, float> boxSize(const SandboxBannerView& view);
    void loadNative(SandboxNativeAdLoader& loader, const AdRequest& request);
    void nativeShown(SandboxNativeAd& ad);

  private:
    struct Queues {
        std::deque<SandboxAdOutcome> load;
        std::deque<SandboxAdOutcome> show;
    };
    struct Pending {
        std::uint64_t askedInFrame = 0;
        double dueRealTime = 0;
        std::function<void()> run;
    };

    static std::size_t index(Format f) { return static_cast<std::size_t>(f); }
    static AdValue paidValue();
    static AdResponseInfo servedBy(std::uint64_t load);
    SandboxAdOutcome take(std::deque<SandboxAdOutcome>& queue, SandboxAdOutcome fallback);
    void later(std::function<void()> run, double delay = 0);
    void refresh(SandboxBannerView& view);
    SandboxBannerView* onShow(Format format) const;

    SandboxStage& stage_;
    Queues queues_[4];
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<SandboxFullScreenAd>> shows_;
    std::vector<Handle<SandboxBannerView>> banners_;
    std::vector<Handle<SandboxNativeAd>> natives_;  // shown ones, latest last
    std::vector<std::string> requestedUnits_;
    std::uint64_t requestCount_ = 0;
    void noteRequest(std::string_view unitId);
    std::uint64_t loads_ = 0;
    bool mainThreadEvents_ = false;
    bool started_ = false;
    bool startCompleted_ = false;
};

}  // namespace engine
