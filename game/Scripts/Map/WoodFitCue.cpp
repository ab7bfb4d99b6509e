/*
 * Shows a tick or a cross according to how near the drag value is to this section's value, and
 * hides both when the section is not the one to judge. Each frame derives the look afresh from the
 * manager, the level's section list and the drag value, and repaints only on a change.
 */
#include "Scripts/Map/WoodFitCue.hpp"

#include <cmath>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Map/LevelBehavior.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

void WoodFitCue::onFirstFrame() {
    const auto collect = [this](const char* name, std::vector<engine::MeshRenderer*>& out) {
        if (engine::SceneObject* group = object().findChild(name))
            out = group->getComponentsInChildren<engine::MeshRenderer>(true);
    };
    collect(kTickName, _tick);
    collect(kCrossName, _cross);
    // Both looks colour this one material, taken from the tick. Without a tick, only visibility
    // changes.
    if (!_tick.empty()) _material = _tick.front()->sharedMaterial();
    ApplyLook(Look::Neutral);
}

void WoodFitCue::onDisabled() {
    // No frame updates run while disabled, so a sign left showing would stay.
    ApplyLook(Look::Neutral);
}

bool WoodFitCue::Armed() const {
    const MapManager* maps = MapManager::instance.get();
    // A pause also clears canMove, so the sign disappears until the track moves again.
    if (!maps || !maps->canMove) return false;
    // Its object sits on the section, whose parent is the track's root.
    engine::SceneObject* section = object().parent();
    engine::SceneObject* root = section ? section->parent() : nullptr;
    const LevelBehavior* level = root ? root->getComponent<LevelBehavior>() : nullptr;
    return level && !level->_listChildsTrans.empty() && level->_listChildsTrans.front().get() == section;
}

void WoodFitCue::onFrame() {
    const MapManager* maps = MapManager::instance.get();
    const UserSO* user = maps ? maps->userSO : nullptr;
    Look look = Look::Neutral;
    // With value 0.4 and tolerance 0.05, an input of 0.43 gives the tick and 0.47 the cross.
    if (user && Armed()) look = std::fabs(user->valueInput - value) < _minValue ? Look::Fit : Look::Wrong;
    if (look != _look) ApplyLook(look);
}

void WoodFitCue::ApplyLook(Look look) {
    _look = look;
    // Neutral hides every stroke, so the old colour can stay.
    if (_material && look != Look::Neutral) {
        const glm::vec4& color = look == Look::Fit ? WallObstacle::kFitColor : WallObstacle::kWrongColor;
        _material->setColor(color);
        _material->setColor(engine::Material::kEmissionColor, color);
    }
    for (engine::MeshRenderer* r : _tick)
        r->setVisible(look == Look::Fit);
    for (engine::MeshRenderer* r : _cross)
        r->setVisible(look == Look::Wrong);
}
