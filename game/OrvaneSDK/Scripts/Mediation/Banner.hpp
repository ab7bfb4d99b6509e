#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace OrvaneSDK {

// The mediation banner: an adaptive banner at the manager's banner position, loaded once started
// and again after each load failure with a back-off of 2, 4 ... 64 seconds of game-clock time.
// Presenting a loaded banner is the mediation SDK's business.
class Banner : public engine::Component {
  public:
    void InitializeBannerAds();
    // Display (true) or hide (false), once started.
    void ShowBanner(bool isEnable);

    bool IsInit() const { return _isInit; }
    std::int32_t RetryAttempt() const { return _retryAttempt; }

  private:
    void LoadBanner();
    void OnLoadFailed();
    engine::Routine ReloadAfter(float seconds);

    bool _isInit = false;
    std::int32_t _retryAttempt = 0;
    engine::RoutineHandle _reload;
};

}  // namespace OrvaneSDK
