#pragma once

#include <string>

#include "engine/core/Handle.hpp"
#include "engine/services/NativeAdLoader.hpp"

namespace engine {

class SandboxAdNetwork;

// A native-ad loader of the sandbox ad network; the network answers its loads and raises its events.
class SandboxNativeAdLoader final : public NativeAdLoader, public Tracked {
  public:
    SandboxNativeAdLoader(Handle<SandboxAdNetwork> network, std::string unitId)
        : network_(std::move(network)), unitId_(std::move(unitId)) {}

    void setEvents(Events events) override { events_ = std::move(events); }
    void load(const AdRequest& request) override;

    // The network's side.
    const Events& events() const { return events_; }
    const std::string& unitId() const { return unitId_; }

  private:
    Handle<SandboxAdNetwork> network_;
    std::string unitId_;
    Events events_;
};

}  // namespace engine
