/*
 * Keeps a light enlisted in the world's RenderModel from onEnabled to onDisabled and reads its
 * direction from its transform.
 */
#include "engine/render/Light.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

void Light::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void Light::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
