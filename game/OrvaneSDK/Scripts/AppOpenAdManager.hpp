#pragma once

#include <memory>
#include <optional>
#include <string>

#include "OrvaneSDK/Scripts/Singleton.hpp"
#include "engine/device/Device.hpp"
#include "engine/services/AppOpenAd.hpp"

// Shows at most one app-open ad per process, only while the loading screen is up, and starts the
// ad network SDK (which the medium rectangle and the native ads need). Every outcome of the ad ends
// the game manager's loading wait; an ad on screen holds it until it closes.
class AppOpenAdManager : public Singleton<AppOpenAdManager> {
  public:
    // The ad network's test unit for app-open ads, asked for when the platform's own id is empty.
    std::string _testUnitId = "test-app-open-unit";
    std::string AndroidUnitID;
    std::string IOSUnitID;
    // The loaded ad goes stale 4 hours after its load.
    std::optional<engine::Device::Clock::time_point> _expireTime;
    std::unique_ptr<engine::AppOpenAd> _appOpenAd;
    bool _isAndroid = false;
    // An app-open ad has opened in this process.
    bool _isDisplayed = false;
    // The app-open wait is over.
    bool checkAOACompleted = false;
    bool _isForeground = true;

    bool IsAdAvailable() const;
    bool IsAdTimeValid() const;
    // The ad is on the screen: from its opening to its close.
    bool IsShowingAd() const { return _isShowing; }

    // Starts the ad network and what depends on it; with isLoadAOA it also loads and shows an
    // app-open ad over the loading screen. Called only by the app-open decision.
    void Init(bool isLoadAOA);
    void LoadAppOpenAd();
    // Shows the held ad while the loading screen is up; otherwise ends the wait.
    void ShowAppOpenAd();

    void onCreate() override;
    void onFocus(bool focused) override;

  private:
    bool _isShowing = false;

    void OnLoaded(std::unique_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error);
    void RegisterEventHandlers(engine::AppOpenAd& ad);
    void HandlePaid(const engine::AdValue& value);
    // The end of the game manager's loading wait: the loading closes once the scene is in.
    void EndLoadingWait();
    // The wait is over; ends it unless the loading has already stopped.
    void CompleteWait();
};
