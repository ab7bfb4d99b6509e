#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/Banner.hpp"
#include "OrvaneSDK/Scripts/Mediation/Interstitials.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"
#include "OrvaneSDK/Scripts/Mediation/Rewarded.hpp"
#include "common/SandboxHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxMediation.hpp"

namespace testing_support {

// A mediation service whose events the test delivers itself, in any order and as often as it
// likes: what a misbehaving SDK could do that the sandbox's outcomes do not.
class ScriptedMediation final : public engine::MediationService {
  public:
    void validateIntegration() override {}
    void setConsent(bool) override {}
    void setMetaData(std::string_view, std::string_view) override {}
    void setPartnerPrivacy(const PartnerPrivacy&) override {}
    void start(std::string_view, StartCallback done) override { startDone = std::move(done); }
    void setNetworkStateTracking(bool) override {}
    void onApplicationPause(bool) override {}
    void setImpressionListener(ImpressionListener listener) override { impression = std::move(listener); }
    void setInterstitialEvents(InterstitialEvents events) override { inter = std::move(events); }
    void loadInterstitial() override { ++interLoads; }
    bool isInterstitialReady() const override { return interReady; }
    void showInterstitial(std::string_view) override {
        ++interShows;
        interReady = false;
    }
    void setRewardedEvents(RewardedEvents events) override { rewarded = std::move(events); }
    bool isRewardedAvailable() override { return rewardedAvailable; }
    void showRewarded(std::string_view) override { ++rewardedShows; }
    void setBannerEvents(BannerEvents events) override { banner = std::move(events); }
    void loadBanner(BannerSize, bool, BannerPosition) override { ++bannerLoads; }
    void displayBanner() override {}
    void hideBanner() override {}
    void destroyBanner() override {}

    StartCallback startDone;
    ImpressionListener impression;
    InterstitialEvents inter;
    RewardedEvents rewarded;
    BannerEvents banner;
    int interLoads = 0;
    int interShows = 0;
    int rewardedShows = 0;
    int bannerLoads = 0;
    bool interReady = true;
    bool rewardedAvailable = true;
};

// A headless world with the analytics manager (for the key table) and the mediation manager's
// object with its four ad components, as the boot scene has them; the sandboxes behind them.
class MediationWorld : public SandboxHarness {
  public:
    using Format = engine::SandboxMediation::Format;
    using Kind = engine::SandboxAdOutcome::Kind;

    // A test that delivers events by hand passes its own mediation service (ScriptedMediation).
    explicit MediationWorld(std::unique_ptr<engine::MediationService> mediation = nullptr) {
        if (mediation) services.install<engine::MediationService>(std::move(mediation));
        eng.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
        engine::SceneObject& o = eng.createObject("MediationManager");
        inter = &o.addComponent<OrvaneSDK::Interstitials>();
        rewarded = &o.addComponent<OrvaneSDK::Rewarded>();
        banner = &o.addComponent<OrvaneSDK::Banner>();
        mrec = &o.addComponent<OrvaneSDK::Mrec>();
        manager = &o.addComponent<OrvaneSDK::MediationManager>();
        manager->APP_KEY = "test-app-key";
        manager->MREC_ANDROID_ID = "test-mrec";
        // The key table is loaded before the first frame; analytics is ready on the next.
        backend.runFrame();
    }

    ScriptedMediation& scripted() { return dynamic_cast<ScriptedMediation&>(services.mediation()); }
    engine::SandboxMediation& sandbox() {
        return dynamic_cast<engine::SandboxMediation&>(services.mediation());
    }
    engine::SandboxAdNetwork& network() {
        return dynamic_cast<engine::SandboxAdNetwork&>(services.adNetwork());
    }

    void SetInt(std::string_view key, int value) { eng.prefs().setInt(key, value); }
    void SetBool(std::string_view key, bool value) { eng.prefs().setInt(key, value ? 1 : 0); }

    bool Has(const std::string& adLine) const {
        for (const std::string& line : ads())
            if (line == adLine) return true;
        return false;
    }
    std::size_t Count(const std::string& adLine) const {
        std::size_t n = 0;
        for (const std::string& line : ads())
            n += line == adLine ? 1 : 0;
        return n;
    }
    // Runs until one more such ad record appears (at most `seconds`); true when it did.
    bool RunUntil(const std::string& adLine, double seconds = 10) {
        const std::size_t before = Count(adLine);
        return backend.runUntil([&] { return Count(adLine) > before; },
                                engine::HeadlessBackend::framesIn(seconds));
    }
    // Init, then the SDK's start completion and the first ads it offers.
    void Start() {
        manager->Init();
        backend.runUntil([&] { return service("mediation").size() == 2; }, 60);
        backend.runFrames(3);
    }

    // The attribution events sent, by name (ad-revenue reports as "ad_revenue").
    std::vector<std::string> Attribution() const {
        std::vector<std::string> out;
        for (const auto& r : trace.records())
            if (r["kind"] == "attribution") out.push_back(r["name"].get<std::string>());
        return out;
    }
    std::size_t AttributionCount(std::string_view name) const {
        std::size_t n = 0;
        for (const std::string& a : Attribution())
            n += a == name ? 1 : 0;
        return n;
    }

    // A callback that notes every call.
    std::function<void(bool)> Recorder(std::vector<bool>& calls) {
        return [&calls](bool result) { calls.push_back(result); };
    }

    engine::LogCapture log;
    OrvaneSDK::Interstitials* inter = nullptr;
    OrvaneSDK::Rewarded* rewarded = nullptr;
    OrvaneSDK::Banner* banner = nullptr;
    OrvaneSDK::Mrec* mrec = nullptr;
    OrvaneSDK::MediationManager* manager = nullptr;
};

}  // namespace testing_support
