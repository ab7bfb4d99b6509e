#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"

namespace OrvaneSDK {

// The mediation rewarded ad. The SDK loads rewarded ads by itself; this shows one and answers the
// caller: true exactly when the reward arrives, false when none is available, when showing fails,
// or when the ad closes before its reward (a reward arriving after the close still pays, so that
// caller hears false, then true). Each show pays at most once and no answer is repeated.
class Rewarded : public engine::Component {
  public:
    using AdCallback = std::function<void(bool)>;

    void InitializeRewardedAds();
    void ShowRewarded(AdCallback callBack);

    bool IsInit() const { return _isInit; }

  private:
    void OnRewarded();
    void OnClosed();
    void OnShowFailed();
    void EndShow();

    std::int32_t _retryAttempt = 0;
    // The caller still owed its reward; cleared once it is paid.
    AdCallback _callBack;
    bool _isInit = false;
    // Between a show call and its close or show failure.
    bool _isShowing = false;
    // The stored caller has already heard false (a close before the reward).
    bool _toldFalse = false;
};

}  // namespace OrvaneSDK
