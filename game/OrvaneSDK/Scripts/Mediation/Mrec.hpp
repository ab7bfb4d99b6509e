#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/services/AdPosition.hpp"
#include "engine/services/BannerView.hpp"

namespace OrvaneSDK {

// The medium rectangle: one banner view of the ad network's medium-rectangle size, loaded once the
// ad network has started, kept hidden, and visible only while the screen manager is on the lose or
// bonus screen and the last request wanted it. Off while "show_mrec" is off. Failed loads retry
// every 5 seconds of game-clock time.
class Mrec : public engine::Component {
  public:
    // The remembered wish to show it.
    bool IsShow() const { return cacheShow; }

    void LoadAd(std::string mrecId, engine::AdPosition position);
    // isCache: the wish is remembered (the screen manager's requests); the connectivity check's
    // hide and resume leave it alone.
    void ShowMrec(bool isEnable, bool isCache);
    void CreateBannerView(std::string_view mrecId, engine::AdPosition position);
    void DestroyBannerView();

    bool cacheShow = false;
    // Where the retry load puts a view it has to make (nothing else writes it).
    engine::AdPosition cachePosition = engine::AdPosition::Top;
    std::string mrecId;

    // For the tests.
    engine::BannerView* View() const { return _bannerView.get(); }

  private:
    void OnLoaded();
    void OnLoadFailed(const engine::AdError& error);
    void OnPaid(const engine::AdValue& value);
    engine::Routine RetryLoad();
    static bool OnMrecScreen();

    std::unique_ptr<engine::BannerView> _bannerView;
    engine::RoutineHandle _retry;
};

}  // namespace OrvaneSDK
