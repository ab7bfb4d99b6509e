/*
 * Pushes one theme's colours into the engine's main camera, shared render settings and first light
 * found, so the look enabled last wins.
 */
#include "scenes/SceneryLook.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderModel.hpp"

float SceneryLook::SunIntensity(glm::vec3 ambient) {
    // The brightest channel decides: ambient 0.4 gives 0.7, while 0.8 would give 0.3 and is raised
    // to 0.4.
    const float strongest = std::max({ambient.x, ambient.y, ambient.z});
    return std::clamp(kLitSum - strongest, kMinLight, 1.0f);
}

void SceneryLook::onEnabled() {
    if (engine::Camera* camera = engine::Camera::main(engine())) camera->setClearColor(sky_);
    engine::RenderSettings& settings = engine().renderModel().settings();
    settings.ambientColor = ambient_;
    settings.outlineColor = outline_;
    settings.outlineWidth = kOutlineWidth;
    settings.outlineRim = rim_;
    if (engine::Light* sun = engine().findFirst<engine::Light>()) {
        sun->setColor(light_);
        sun->setIntensity(SunIntensity(ambient_));
    }
}
