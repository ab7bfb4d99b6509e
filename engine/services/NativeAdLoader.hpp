#pragma once

#include <functional>
#include <memory>

#include "engine/services/AdError.hpp"
#include "engine/services/AdRequest.hpp"
#include "engine/services/NativeAd.hpp"

namespace engine {

// Loads native ads for one ad unit. Its owner holds it; events stop when it is destroyed.
// Contract: main thread; each load answers with loaded or failed at most once, on a later frame
// (or never); clicked comes when a shown ad of this loader is clicked.
class NativeAdLoader {
  public:
    struct Events {
        std::function<void(std::shared_ptr<NativeAd> ad)> loaded{};
        std::function<void(const AdError&)> failed{};
        std::function<void()> clicked{};
    };

    virtual ~NativeAdLoader() = default;

    virtual void setEvents(Events events) = 0;
    virtual void load(const AdRequest& request) = 0;
};

}  // namespace engine
