/*
 * Collects the scene objects that display a native ad and tells the network once, at the first
 * registration.
 */
#include "engine/services/SandboxNativeAd.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/services/SandboxAdNetwork.hpp"

namespace engine {

// The flag is set before the network is told, so a registration made from within that call cannot
// report again. A null object adds no asset but still shows the ad.
void SandboxNativeAd::registered(SceneObject* object) {
    if (object) assets_.emplace_back(object);
    if (shown_) return;
    shown_ = true;
    if (SandboxAdNetwork* n = network_.get()) n->nativeShown(*this);
}

void SandboxNativeAd::registerAdvertiserText(SceneObject& object) {
    registered(&object);
}

void SandboxNativeAd::registerCallToAction(SceneObject& object) {
    registered(&object);
}

void SandboxNativeAd::registerIcon(SceneObject& object) {
    registered(&object);
}

void SandboxNativeAd::registerImages(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects)
        if (o) assets_.emplace_back(o);
    registered(nullptr);
}

}  // namespace engine
