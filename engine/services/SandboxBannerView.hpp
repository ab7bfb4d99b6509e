#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/services/AdPosition.hpp"
#include "engine/services/AdSize.hpp"
#include "engine/services/BannerView.hpp"
#include "engine/services/SandboxViews.hpp"

namespace engine {

class SandboxAdNetwork;

// A banner view of the sandbox ad network (adaptive, collapsible or medium rectangle); the network
// loads it, draws its box and raises its events.
class SandboxBannerView final : public BannerView, public Tracked {
  public:
    // What the network keeps of it.
    struct State {
        bool shown = true;  // by show() and hide()
        bool loaded = false;
        bool expanded = false;
        bool collapsibleRequest = false;  // the last load asked for a collapsible banner
        bool paid = false;                // this load's impression
        std::uint64_t load = 0;
        std::optional<SandboxViews::Id> box;  // drawn: loaded and shown
        AdResponseInfo info;
    };

    SandboxBannerView(Handle<SandboxAdNetwork> network, std::string unitId, AdSize size, AdPosition position)
        : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), position_(position) {}
    ~SandboxBannerView() override;

    void setEvents(Events events) override { events_ = std::move(events); }
    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    const AdResponseInfo& responseInfo() const override { return state_.info; }
    float height() const override;

    // The network's side.
    const Events& events() const { return events_; }
    State& state() { return state_; }
    const State& state() const { return state_; }
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

  private:
    Handle<SandboxAdNetwork> network_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    Events events_;
    State state_;
};

}  // namespace engine
