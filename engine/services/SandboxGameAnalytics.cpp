/*
 * Records the start of the game-analytics service and does nothing else.
 */
#include "engine/services/SandboxGameAnalytics.hpp"

#include "engine/core/Trace.hpp"

namespace engine {

void SandboxGameAnalytics::initialize() {
    trace_.record("service", "name", "gameanalytics", "what", "started");
}

}  // namespace engine
