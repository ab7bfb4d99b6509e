/*
 * Forwards a load to the network, and does nothing when the handle yields none.
 */
#include "engine/services/SandboxNativeAdLoader.hpp"

#include "engine/services/SandboxAdNetwork.hpp"

namespace engine {

void SandboxNativeAdLoader::load(const AdRequest& request) {
    if (SandboxAdNetwork* n = network_.get()) n->loadNative(*this, request);
}

}  // namespace engine
