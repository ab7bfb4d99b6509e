#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/services/AdNetworkService.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/AttributionService.hpp"
#include "engine/services/ConsentService.hpp"
#include "engine/services/GameAnalyticsService.hpp"
#include "engine/services/MediationService.hpp"
#include "engine/services/RemoteConfigService.hpp"
#include "engine/services/SandboxStage.hpp"
#include "engine/services/Service.hpp"

namespace engine {

class GameClock;
class Trace;

// The outside services of one world, one implementation behind each interface. It starts with the
// sandboxes; a platform build installs its adapters over them before the first scene loads, and no
// game code changes. A new service is an interface with its sandbox, installed here in the
// constructor and, for convenience, given an accessor.
class Services {
  public:
    Services(Trace& trace, const GameClock& clock);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    AnalyticsService& analytics() const { return get<AnalyticsService>(); }
    AttributionService& attribution() const { return get<AttributionService>(); }
    GameAnalyticsService& gameAnalytics() const { return get<GameAnalyticsService>(); }
    RemoteConfigService& remoteConfig() const { return get<RemoteConfigService>(); }
    ConsentService& consent() const { return get<ConsentService>(); }
    MediationService& mediation() const { return get<MediationService>(); }
    AdNetworkService& adNetwork() const { return get<AdNetworkService>(); }

    // What the sandboxes share: their views, the local wall clock, and what covers the game.
    SandboxStage& stage() const { return *stage_; }
    // A full-screen sandbox view (an ad from shown to closed, the consent form) covering the game,
    // described ("the rewarded ad"); none when the game is uncovered. The script runner asks it
    // before a tap.
    std::optional<std::string> coveredBy() const { return stage_->coveredBy(); }

    // The implementation behind an interface.
    template <std::derived_from<Service> Interface>
    Interface& get() const {
        for (const auto& [type, service] : services_)
            if (type == typeid(Interface)) return static_cast<Interface&>(*service);
        throw std::logic_error(std::string("no service is installed for ") + typeid(Interface).name());
    }

    // Puts an implementation behind an interface, replacing the one there (pending completions of
    // the old one are dropped with it). For set-up, before the first frame; never from a completion.
    template <std::derived_from<Service> Interface>
    void install(std::unique_ptr<Interface> service) {
        if (!service) throw std::invalid_argument("Services::install: no service given");
        for (auto& [type, held] : services_)
            if (type == typeid(Interface)) {
                held = std::move(service);
                return;
            }
        services_.emplace_back(typeid(Interface), std::move(service));
    }

    // Once a frame, on the main thread: each service delivers its due completions, in install order.
    void update();

  private:
    // Declared first so it goes last: sandboxes close their views as they go.
    std::unique_ptr<SandboxStage> stage_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

}  // namespace engine
