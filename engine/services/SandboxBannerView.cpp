/*
 * Forwards a banner's load, show, hide and destruction to its ad network through a handle, and
 * does nothing when the handle yields no network.
 */
#include "engine/services/SandboxBannerView.hpp"

#include "engine/services/SandboxAdNetwork.hpp"

namespace engine {

SandboxBannerView::~SandboxBannerView() {
    if (SandboxAdNetwork* n = network_.get()) n->bannerDestroyed(*this);
}

void SandboxBannerView::load(const AdRequest& request) {
    if (SandboxAdNetwork* n = network_.get()) n->loadBanner(*this, request);
}

float SandboxBannerView::height() const {
    // A loaded but hidden banner has no box, so it reports 0.
    return state_.box ? SandboxAdNetwork::boxSize(*this).second : 0.0f;
}

void SandboxBannerView::show() {
    if (SandboxAdNetwork* n = network_.get()) n->showBanner(*this, true);
}

void SandboxBannerView::hide() {
    if (SandboxAdNetwork* n = network_.get()) n->showBanner(*this, false);
}

}  // namespace engine
