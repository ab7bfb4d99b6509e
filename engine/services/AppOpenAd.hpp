#pragma once

#include <functional>
#include <string_view>

#include "engine/services/AdError.hpp"
#include "engine/services/AdResponseInfo.hpp"
#include "engine/services/AdValue.hpp"

namespace engine {

// A loaded app-open ad of the ad network. Its owner holds it; destroying it is the network's
// destroy (its events stop). Contract: main thread; events come on later frames than the call that
// caused them (from the service's update); one show per ad: canShow is false once it was shown.
class AppOpenAd {
  public:
    struct Events {
        std::function<void(const AdValue&)> paid{};
        std::function<void()> impressionRecorded{};
        std::function<void()> clicked{};
        std::function<void()> opened;  // full-screen content opened
        std::function<void()> closed{};
        std::function<void(const AdError&)> failedToOpen{};
    };

    virtual ~AppOpenAd() = default;

    virtual void setEvents(Events events) = 0;
    virtual bool canShow() const = 0;
    // `placement` names where the game shows it (empty: none).
    virtual void show(std::string_view placement) = 0;
    virtual const AdResponseInfo& responseInfo() const = 0;
};

}  // namespace engine
