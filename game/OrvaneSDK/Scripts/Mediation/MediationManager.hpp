#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/services/AdPosition.hpp"
#include "engine/services/AdRevenue.hpp"
#include "engine/services/AnalyticsParameter.hpp"
#include "engine/services/MediationService.hpp"

namespace OrvaneSDK {

class Interstitials;
class Rewarded;
class Banner;
class Mrec;

// Drives the mediation SDK: interstitial, rewarded and mediation-banner ads, paced by the
// "Ads_Interval" rule, plus the medium rectangle through its sibling component. Started once by the
// ads start-up gate when consent allows ads; before that every show request is dropped without a
// callback.
class MediationManager : public OV_Singleton<MediationManager> {
  public:
    // Analytics may never come ready in a session: only the latest impressions wait for it.
    static constexpr std::size_t kMaxQueuedImpressions = 256;

    using AdCallback = std::function<void(bool)>;
    // The mediation SDK's label in the "ad_platform" parameter of its impressions.
    static constexpr std::string_view AD_PLATFORM = "mediation";

    // A full-screen mediation ad is on screen.
    static bool IsShowingAds(engine::Engine& engine);
    // Never set: nothing calls the format-by-format start.
    static bool IsInitialize(engine::Engine& engine);
    // Init() has run.
    static bool IsInit(engine::Engine& engine);
    // Skip the next return-to-app interstitial.
    static bool& IsSkipResumeAds(engine::Engine& engine);
    // Raised when IsShowingAds changes.
    static std::function<void(bool)>& onAdsStateChange(engine::Engine& engine);

    // Scene settings.
    std::string APP_KEY;
    engine::MediationService::BannerPosition _bannerPosition =
        engine::MediationService::BannerPosition::Bottom;
    std::string MREC_ANDROID_ID;
    std::string MREC_IOS_ID;
    engine::AdPosition _mrectPosition = engine::AdPosition::Center;

    engine::MediationService::BannerPosition BANNER_POSITION() const { return _bannerPosition; }
    engine::AdPosition MrectPosition() const { return _mrectPosition; }
    // The iPhone id on an iPhone, the Android id everywhere else.
    const std::string& MREC_ID() const;

    // Starts the mediation (once, from the ads start-up gate when consent allows ads).
    void Init();
    // Loads the medium rectangle when "show_mrec" is on (once the ad network has started).
    void LoadMrec();

    // Interstitial, subject to the interval rule unless isResume. The callback (optional) gets true
    // when the ad closed, false when none was ready or showing failed; it is not called when the
    // request is refused by the interval or comes before the mediation started.
    void ShowInterstitials(bool isResume, AdCallback callBack = {});
    // Rewarded: true exactly when the reward arrives; false when none is available (inside this
    // call), when showing fails, or when the ad closes while the callback is still stored.
    void ShowRewarded(AdCallback callBack);
    // The mediation banner, once it has been started; nothing calls it.
    void ShowBanner(bool isEnable);
    // The medium rectangle, only while the screen manager is on the lose or bonus screen, and only
    // when "hien_qc" allows it.
    void ShowMrec(bool isEnable);
    void HideMrec();
    void ResumeMrec();
    // The medium rectangle is on, and the last request wanted it shown.
    bool GetMrecShow();
    // Both start the mediation banner; nothing calls them.
    void ReloadInitBanner();
    void LoadISBanner();

    // Sets IsShowingAds and raises onAdsStateChange when it changes.
    void ToggleIsShowingAds(bool isShowing);
    // The attribution ad-revenue report of one mediation impression, and one debug line.
    void LogAdRevenue(std::string_view network, engine::AdRevenue::Source mediation, double revenue,
                      std::string_view currency, const engine::AttributionValues& values);

    void onCreate() override;
    void onFocus(bool focused) override;
    void onDestroy() override;

  private:
    void OnFirebaseInitSuccess();
    void OnImpressionData(const engine::MediationService::ImpressionData& data);
    void OnSdkInitializationCompleted();
    // Logs the impression now when analytics is ready, else keeps it for OnFirebaseInitSuccess.
    void LogImpression(engine::AnalyticsParameters parameters);
    engine::Routine ResumeAds();

    // Impressions paid before analytics was ready, in order (at most kMaxQueuedImpressions).
    std::vector<engine::AnalyticsParameters> _listTempImpressionData;
    bool _droppedImpression = false;
    engine::Handle<Interstitials> _interAd;
    engine::Handle<Rewarded> _rewardAd;
    engine::Handle<Banner> _bannerAd;
    engine::Handle<Mrec> _mrecAd;
    engine::RoutineHandle _resumeRoutine;
    int _firebaseSubscription = 0;
};

}  // namespace OrvaneSDK
