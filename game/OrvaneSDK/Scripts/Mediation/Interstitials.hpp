#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace OrvaneSDK {

// The mediation interstitial: loads continuously once started (at start, after each close or show
// failure, after each load failure with a back-off of 2, 4 ... 64 seconds of game-clock time) and
// shows one when at least "Ads_Interval" seconds of game-clock time have passed since the last
// close (or since its start), or at once for a return to the app.
class Interstitials : public engine::Component {
  public:
    using AdCallback = std::function<void(bool)>;

    void InitializeInterstitialAds();
    // The callback (optional) gets true on the close, false when none is ready or showing fails;
    // at most once per accepted request. A refused request (interval, not started) gets no call.
    void ShowInterstitial(bool isResume, AdCallback callBack);

    void onFrame() override;

    // For the tests and the interval log.
    double TimeInter() const { return _timeInter; }
    std::int32_t RetryAttempt() const { return _retryAttempt; }
    bool IsInit() const { return _isInit; }

  private:
    void OnReady();
    void OnLoadFailed();
    void OnOpened();
    void OnClosed();
    void OnShowFailed();
    void LoadInterstitial();
    engine::Routine ReloadAfter(float seconds);
    // Takes the stored callback out before calling it, so it runs at most once.
    void Answer(bool result);

    std::int32_t _retryAttempt = 0;
    // Game-clock seconds since the last close. A double: a float summing 1/60 s frames drifts
    // below the interval it should reach.
    double _timeInter = 0;
    AdCallback _callBack;
    bool _isInit = false;
    // Between a show call and its close or show failure; a repeated completion finds it false.
    bool _isShowing = false;
    engine::RoutineHandle _reload;
};

}  // namespace OrvaneSDK
