#include "engine/render/Light.hpp"

#include "engine/Engine.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

void Light::onEnabled() {
    engine().renderModel().enlist(*this);
}

void Light::onDisabled() {
    engine().renderModel().delist(*this);
}

}  // namespace engine
