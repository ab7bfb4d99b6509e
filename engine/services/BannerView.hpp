#pragma once

#include <functional>

#include "engine/services/AdError.hpp"
#include "engine/services/AdRequest.hpp"
#include "engine/services/AdResponseInfo.hpp"
#include "engine/services/AdValue.hpp"

namespace engine {

// A banner view of the ad network: an adaptive (possibly collapsible) banner or a medium rectangle.
// Its owner holds it; destroying it is the network's destroy (its box goes, its events stop).
//
// Contract: main thread; events come on later frames than the call that caused them. A view is
// shown from its creation until hide(); a loaded view that is shown pays one impression per load.
// A load whose request carries the extra "collapsible" may open expanded (opened), and collapse
// again (closed).
class BannerView {
  public:
    struct Events {
        std::function<void()> loaded{};
        std::function<void(const AdError&)> loadFailed{};
        std::function<void(const AdValue&)> paid{};
        std::function<void()> impressionRecorded{};
        std::function<void()> clicked{};
        std::function<void()> opened;  // full-screen content opened: the banner expanded
        std::function<void()> closed;  // full-screen content closed: it collapsed
    };

    virtual ~BannerView() = default;

    virtual void setEvents(Events events) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Of the last load that filled; no adapter before one.
    virtual const AdResponseInfo& responseInfo() const = 0;
    // How tall the view is drawn now, in canvas units of the 1080x1920 reference (3 for every
    // point): 0 while nothing is on the screen; a collapsible banner is taller while expanded.
    virtual float height() const = 0;
};

}  // namespace engine
