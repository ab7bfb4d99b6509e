#pragma once

#include <memory>
#include <string>

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "engine/core/Routine.hpp"
#include "engine/services/BannerView.hpp"

namespace OrvaneSDK {

// The collapsible banner at the bottom of the screen: a load may ask for it to open expanded over
// the game, and the player can collapse it. It reloads at screen changes (the screen manager asks),
// on a real-time period from remote config, and reloads small when it expands on a screen where an
// expanded banner must not cover the game.
class AdMobBanner : public OV_Singleton<AdMobBanner> {
  public:
    // The ad network's test unit for adaptive banners, used while IsDebug.
    static constexpr const char* kTestUnitId = "test-adaptive-banner-unit";

    // Used on every platform.
    std::string ANDROID_AD_UNIT_ID;
    std::string IOS_AD_UNIT_ID;
    // False: every request carries a fresh collapsible request id.
    bool isAuto = true;
    bool IsDebug = false;
    std::string _adUnitId;
    // Loads are allowed (set once by the mediation start-up).
    bool canShow = false;
    // The banner is expanded.
    bool isOpen = false;
    std::unique_ptr<engine::BannerView> _bannerView;

    // Allows loads from now on (the mediation start-up calls it).
    void SetLoad();
    // Reloads the banner in its large (collapsible) form; with needCheck it skips the reload while
    // the screen manager is on a protected screen.
    void ReloadBanner(bool needCheck);
    // Collapses an expanded banner (by loading it again in its small form).
    void CheckMrecShow();
    void LoadAd(bool isBig);
    void DestroyBannerView();
    // The lose or bonus screen, or play running with the settings closed: no expanded banner there.
    bool IsProtectedScreen() const;

  private:
    void CreateBannerView();
    void RegisterEventHandlers(engine::BannerView& view);
    void HandlePaid(const engine::AdValue& value);
    engine::Routine ReloadAfter(float seconds);
};

}  // namespace OrvaneSDK
