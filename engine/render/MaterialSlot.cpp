/*
 * Holds a renderer's material and swaps it for a private copy the first time instance() is called;
 * forDrawing() falls back to a single default material built on first use.
 */
#include "engine/render/MaterialSlot.hpp"

namespace engine {

void MaterialSlot::setShared(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Makes the next instance() call copy the new material; otherwise edits would reach its other
    // users.
    instanced_ = false;
}

const std::shared_ptr<Material>& MaterialSlot::instance() {
    if (!instanced_) {
        if (material_) {
            auto copy = std::make_shared<Material>(*material_);
            copy->setName(material_->name() + " (Instance)");
            material_ = std::move(copy);
        } else {
            material_ = std::make_shared<Material>("Default (Instance)");
        }
        instanced_ = true;
    }
    return material_;
}

std::shared_ptr<const Material> MaterialSlot::forDrawing() const {
    if (material_) return material_;
    return defaultMaterial();
}

const std::shared_ptr<const Material>& MaterialSlot::defaultMaterial() {
    static const std::shared_ptr<const Material> fallback = std::make_shared<const Material>("Default");
    return fallback;
}

}  // namespace engine
