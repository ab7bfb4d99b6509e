/*
 * Forwards the ad's show and its destruction to the network, and does nothing when the handle
 * yields no network.
 */
#include "engine/services/SandboxAppOpenAd.hpp"

#include "engine/services/SandboxAdNetwork.hpp"

namespace engine {

SandboxAppOpenAd::~SandboxAppOpenAd() {
    if (SandboxAdNetwork* n = network_.get()) n->appOpenDestroyed();
}

void SandboxAppOpenAd::show(std::string_view placement) {
    if (SandboxAdNetwork* n = network_.get()) n->showAppOpen(*this, placement);
}

}  // namespace engine
