/*
 * Builds one sandbox behind each service interface and passes the frame update on to them. The
 * constructor makes the shared stage first, because several sandboxes keep to it, and the
 * destructor drops the services before it.
 */
#include "engine/services/Services.hpp"

#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/SandboxAttribution.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/SandboxGameAnalytics.hpp"
#include "engine/services/SandboxMediation.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"

namespace engine {

Services::Services(Trace& trace, const GameClock& clock)
    : stage_(std::make_unique<SandboxStage>(trace, clock)) {
    // The interface is spelled out because it is the lookup key. Left to deduction, the key would
    // be the sandbox's own type and get<AnalyticsService>() would throw. The order here is also
    // the update order.
    install<AnalyticsService>(std::make_unique<SandboxAnalytics>(trace, clock));
    install<AttributionService>(std::make_unique<SandboxAttribution>(trace));
    install<GameAnalyticsService>(std::make_unique<SandboxGameAnalytics>(trace));
    install<RemoteConfigService>(std::make_unique<SandboxRemoteConfig>(*stage_));
    install<ConsentService>(std::make_unique<SandboxConsent>(*stage_));
    install<MediationService>(std::make_unique<SandboxMediation>(*stage_));
    install<AdNetworkService>(std::make_unique<SandboxAdNetwork>(*stage_));
}

Services::~Services() {
    // Sandboxes first, while the stage they close their views on is still here.
    services_.clear();
}

void Services::update() {
    // Replacing a service keeps its slot, so an adapter updates at the same point as the sandbox
    // it took over from.
    for (std::size_t i = 0; i < services_.size(); ++i)
        services_[i].second->update();
}

}  // namespace engine
