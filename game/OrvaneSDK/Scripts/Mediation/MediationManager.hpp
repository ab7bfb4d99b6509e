#pragma once

#include <functional>

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"

namespace OrvaneSDK {

// Drives the mediation SDK: interstitial, rewarded and mediation-banner ads, paced by the
// "Ads_Interval" rule, plus the medium rectangle through its sibling component. Started once by the
// ads start-up gate when consent allows ads; before that every show request is dropped without a
// callback.
class MediationManager : public OV_Singleton<MediationManager> {
  public:
    using AdCallback = std::function<void(bool)>;

    // A full-screen mediation ad is on screen.
    static bool IsShowingAds(engine::Engine& engine);
    // Init() has run.
    static bool IsInit(engine::Engine& engine);
    // Skip the next return-to-app interstitial.
    static bool& IsSkipResumeAds(engine::Engine& engine);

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
    // The medium rectangle, only while the screen manager is on the lose or bonus screen, and only
    // when "hien_qc" allows it.
    void ShowMrec(bool isEnable);
    void HideMrec();
    void ResumeMrec();
};

}  // namespace OrvaneSDK
