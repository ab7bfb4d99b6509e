#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/MediationService.hpp"
#include "engine/services/SandboxAdOutcome.hpp"
#include "engine/services/SandboxViews.hpp"

namespace engine {

class SandboxFullScreenAd;
class SandboxStage;

// The mediation SDK of every build without a real one, and of the tests. Each format keeps a load
// queue and a show queue of outcomes, first in first out: a load takes the next load outcome
// (default Fill), a show the next show outcome (default Close 1 for interstitials, Reward 1 for
// rewarded ads); the rewarded format's Unavailable is taken by the next availability check.
// Full-screen ads are SandboxFullScreenAd panels; the banner is a box at its position. Every paid
// impression pays 1,000 micro-units of USD (0.001) under the fixed names below.
//
// Records "ad" records (format interstitial, rewarded or banner; what requested, loaded, failed
// with stage, shown, paid, clicked, rewarded, closed, visible, hidden, destroyed; placement when the
// game named one) and "service" records named "mediation": "started", "ready".
class SandboxMediation final : public MediationService {
  public:
    enum class Format { Interstitial, Rewarded, Banner };

    static constexpr std::string_view kAdNetwork = "SandboxNetwork";
    static constexpr double kRevenue = 0.001;

    explicit SandboxMediation(SandboxStage& stage);
    ~SandboxMediation() override;

    void queueLoad(Format format, SandboxAdOutcome outcome) {
        queues_[index(format)].load.push_back(outcome);
    }
    void queueShow(Format format, SandboxAdOutcome outcome) {
        queues_[index(format)].show.push_back(outcome);
    }
    // Acts at once on the format's view on show (the banner's Click); the reason when there is none.
    std::optional<std::string> act(Format format, SandboxAdOutcome::Action action);

    void validateIntegration() override { integrationValidated_ = true; }
    void setConsent(bool consent) override { consent_ = consent; }
    void setMetaData(std::string_view key, std::string_view value) override;
    void setPartnerPrivacy(const PartnerPrivacy& privacy) override { partnerPrivacy_ = privacy; }
    void start(std::string_view appKey, StartCallback done) override;
    void setNetworkStateTracking(bool on) override { networkStateTracking_ = on; }
    void onApplicationPause(bool paused) override { paused_ = paused; }
    void setImpressionListener(ImpressionListener listener) override { impressions_ = std::move(listener); }

    void setInterstitialEvents(InterstitialEvents events) override {
        interstitialEvents_ = std::move(events);
    }
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial(std::string_view placement) override;

    void setRewardedEvents(RewardedEvents events) override { rewardedEvents_ = std::move(events); }
    bool isRewardedAvailable() override;
    void showRewarded(std::string_view placement) override;

    void setBannerEvents(BannerEvents events) override { bannerEvents_ = std::move(events); }
    void loadBanner(BannerSize size, bool adaptive, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;

    void update() override;

    // What the game set, for tests.
    bool integrationValidated() const { return integrationValidated_; }
    std::optional<bool> consent() const { return consent_; }
    const std::map<std::string, std::string, std::less<>>& metaData() const { return metaData_; }
    const std::optional<PartnerPrivacy>& partnerPrivacy() const { return partnerPrivacy_; }
    const std::optional<std::string>& appKey() const { return appKey_; }
    bool networkStateTracking() const { return networkStateTracking_; }
    bool paused() const { return paused_; }

  private:
    struct Queues {
        std::deque<SandboxAdOutcome> load;
        std::deque<SandboxAdOutcome> show;
    };
    struct Pending {
        std::uint64_t askedInFrame = 0;
        double dueRealTime = 0;
        bool needsStart = false;  // waits for the start to complete
        std::function<void()> run;
    };
    struct Banner {
        bool loaded = false;
        bool hidden = false;
        bool paid = false;  // this load's impression
        std::uint64_t load = 0;
        float width = 0;
        float height = 0;
        SandboxViews::Place place = SandboxViews::Place::Bottom;
        std::optional<SandboxViews::Id> view;
    };

    static std::size_t index(Format f) { return static_cast<std::size_t>(f); }
    SandboxAdOutcome take(std::deque<SandboxAdOutcome>& queue, SandboxAdOutcome fallback);
    void later(std::function<void()> run, double delay = 0, bool needsStart = true);
    void impression(std::string_view format, std::string_view placement);
    void showFullScreen(Format format, SandboxAdOutcome outcome, std::string placement);
    void rewardedLoaded();
    void refreshBanner();

    SandboxStage& stage_;
    Queues queues_[3];
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<SandboxFullScreenAd>> shows_;
    bool started_ = false;
    bool startCompleted_ = false;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    bool rewardedOnShow_ = false;
    Banner banner_;
    std::uint64_t bannerLoads_ = 0;

    InterstitialEvents interstitialEvents_;
    RewardedEvents rewardedEvents_;
    BannerEvents bannerEvents_;
    ImpressionListener impressions_;

    bool integrationValidated_ = false;
    std::optional<bool> consent_;
    std::map<std::string, std::string, std::less<>> metaData_;
    std::optional<PartnerPrivacy> partnerPrivacy_;
    std::optional<std::string> appKey_;
    bool networkStateTracking_ = false;
    bool paused_ = false;
};

}  // namespace engine
