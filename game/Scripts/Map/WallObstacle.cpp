#include "Scripts/Map/WallObstacle.hpp"

#include <algorithm>
#include <cmath>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/LossEffects.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace {

// A bar's scale with its two thin axes (all but the longest) multiplied by `factor`.
glm::vec3 Thickened(const glm::vec3& scale, float factor) {
    int longest = 0;
    for (int i = 1; i < 3; ++i)
        if (scale[i] > scale[longest]) longest = i;
    glm::vec3 out = scale * factor;
    out[longest] = scale[longest];
    return out;
}

}  // namespace

bool WallObstacle::Fits(float inputValue) const {
    return std::fabs(inputValue - value) < _minValue - kAllowance;
}

bool WallObstacle::IsWrong(float inputValue) const {
    return std::fabs(inputValue - value) > _minValue + kAllowance;
}

void WallObstacle::onFirstFrame() {
    if (object().childCount() > 0) {
        engine::SceneObject& frame = object().child(0);
        if (auto* renderer = frame.getComponentInChildren<engine::MeshRenderer>(true)) {
            _matOutLine = renderer->sharedMaterial();
            for (engine::MeshRenderer* bar : frame.getComponentsInChildren<engine::MeshRenderer>(true))
                if (bar->sharedMaterial() == _matOutLine)
                    _bars.push_back({bar->object(), bar->transform().localScale()});
        }
    }
    if (MapManager* maps = MapManager::instance.get()) _userSO = maps->userSO;
    ShowFit(false);
}

void WallObstacle::Listen() {
    if (_listening) return;
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onActiveGlassWallComponent.Subscribe(this, "Wake", [this](std::int32_t wallId) {
        if (wallId == idObstacle) setEnabled(true);
    });
    _listening = true;
}

void WallObstacle::onEnabled() {
    Listen();
    _isCollider = false;
    Report();
}

void WallObstacle::onDisabled() {
    ShowFit(false);
    Report(!object().activeInHierarchy());
}

void WallObstacle::onFrame() {
    if (!_userSO) return;
    const bool fit = Fits(_userSO->valueInput);
    if (fit == _fitLook) return;
    ShowFit(fit);
    Report();
}

void WallObstacle::ShowFit(bool fit) {
    _fitLook = fit;
    if (!_matOutLine) return;
    const glm::vec4& color = fit ? kFitColor : kWrongColor;
    _matOutLine->setColor(color);
    _matOutLine->setColor(engine::Material::kEmissionColor, color);
    for (const Bar& bar : _bars)
        if (engine::SceneObject* o = bar.object.get())
            o->transform().setLocalScale(fit ? Thickened(bar.scale, kFitThickness) : bar.scale);
}

void WallObstacle::Arm() {
    const bool hit = _isCollider;
    setEnabled(true);
    _isCollider = hit;
}

void WallObstacle::Report(bool leaving) {
    const bool armed = enabled();
    if (armed == _reportedArmed && _fitLook == _reportedFit) return;
    if (!leaving && !object().activeInHierarchy()) return;
    _reportedArmed = armed;
    _reportedFit = _fitLook;
    engine().trace().record("wall", "id", idObstacle, "armed", armed, "fit", _fitLook);
}

void WallObstacle::onContactBegin(engine::Collider& other) {
    if (!_userSO || other.layer() != kCharacterLayer || _isCollider) return;
    if (!IsWrong(_userSO->valueInput)) return;
    if (EventManager* hub = EventManager::instance.get()) {
        hub->HitObstacleEvent(object().tag());
        hub->LoseEvent();
    }
    engine::Log::info("Lose");
    _isCollider = true;
    if (LossEffects* effects = LossEffects::Find()) effects->GlassHit(*this, other.worldBox().centre());
}
