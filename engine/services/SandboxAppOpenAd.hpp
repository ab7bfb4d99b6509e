#pragma once

#include <string_view>

#include "engine/core/Handle.hpp"
#include "engine/services/AppOpenAd.hpp"

namespace engine {

class SandboxAdNetwork;

// An app-open ad of the sandbox ad network; the network runs its show and raises its events.
class SandboxAppOpenAd final : public AppOpenAd, public Tracked {
  public:
    SandboxAppOpenAd(Handle<SandboxAdNetwork> network, AdResponseInfo info)
        : network_(std::move(network)), info_(std::move(info)) {}
    ~SandboxAppOpenAd() override;

    void setEvents(Events events) override { events_ = std::move(events); }
    bool canShow() const override { return !shown_ && network_; }
    void show(std::string_view placement) override;
    const AdResponseInfo& responseInfo() const override { return info_; }

    // The network's side.
    const Events& events() const { return events_; }
    void markShown() { shown_ = true; }
    // A paid event of the PaidNoInfo outcome finds no serving adapter.
    void forgetAdapter() { info_.loadedAdapter.reset(); }

  private:
    Handle<SandboxAdNetwork> network_;
    AdResponseInfo info_;
    Events events_;
    bool shown_ = false;
};

}  // namespace engine
