/*
 * Compares the player's drag value with the wall's own value, to paint the frame each time the
 * verdict changes and to judge a touch by the character. ShowFit stores the verdict and picks the
 * look, ApplyLook paints it, and Report traces changes. The stored verdict survives while the
 * neutral look covers it, so Rest and Arm can repaint without measuring again. The hit flag is
 * separate: a fresh enable clears it, while Arm carries it across.
 */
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
    // A bar of scale (0.1, 2, 0.1) with factor 1.8 becomes (0.18, 2, 0.18). On a tie the earlier
    // axis counts as the longest.
    int longest = 0;
    for (int i = 1; i < 3; ++i)
        if (scale[i] > scale[longest]) longest = i;
    glm::vec3 out = scale * factor;
    out[longest] = scale[longest];
    return out;
}

}  // namespace

bool WallObstacle::Fits(float inputValue) const {
    // Together with IsWrong this leaves a narrow band around the tolerance where neither holds.
    // For a wall at 0.5 with tolerance 0.05, an input of 0.53 fits, 0.58 is wrong, and 0.55 shows
    // red but causes no loss.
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
            // The solid bars are the frame's own children; the dashes and the signs are grouped.
            for (std::size_t i = 0; i < frame.childCount(); ++i) {
                engine::SceneObject& part = frame.child(i);
                auto* bar = part.getComponent<engine::MeshRenderer>();
                // Sharing the outline material marks a child as a solid bar. Its original scale is
                // stored, so thickening always starts from that and never builds up.
                if (bar && bar->sharedMaterial() == _matOutLine)
                    _bars.push_back({part, part.transform().localScale()});
            }
            const auto collect = [&frame](std::string_view name, std::vector<engine::MeshRenderer*>& out) {
                if (engine::SceneObject* group = frame.findChild(name))
                    out = group->getComponentsInChildren<engine::MeshRenderer>(true);
            };
            collect(kDashesName, _dashes);
            collect(kTickName, _tick);
            collect(kCrossName, _cross);
        }
    }
    if (MapManager* maps = MapManager::instance.get()) _userSO = maps->userSO;
    // A look chosen before the material was found was only recorded, so the frame is painted now.
    ShowFit(false);
}

// Subscribes once and tries again at the next enable if the hub was absent. The subscription
// outlasts a disable, which is how a dormant wall can be woken by its number.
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
    // Armed: the verdict shows from now on, misfit until a frame finds the value fitting.
    _resting = false;
    ShowFit(false);
    Report();
}

void WallObstacle::onDisabled() {
    _resting = true;
    ShowFit(false);
    // When the whole object has gone inactive, the leaving flag lets this last change past
    // Report's activity check.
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
    // Resting or disabled outranks the verdict, so a dormant wall stays neutral even if the value
    // fits.
    ApplyLook(_resting || !enabled() ? Look::Neutral : fit ? Look::Fit : Look::Wrong);
}

void WallObstacle::Rest() {
    _resting = true;
    ShowFit(_fitLook);
}

void WallObstacle::ApplyLook(Look look) {
    _look = look;
    if (!_matOutLine) return;
    const glm::vec4& color = look == Look::Fit     ? kFitColor
                             : look == Look::Wrong ? kWrongColor
                                                   : kNeutralColor;
    _matOutLine->setColor(color);
    _matOutLine->setColor(engine::Material::kEmissionColor, look == Look::Neutral ? kNeutralEmission : color);
    // Dashed while wrong, when the wall has dashes to show; solid otherwise.
    const bool dashed = look == Look::Wrong && !_dashes.empty();
    for (const Bar& bar : _bars)
        if (engine::SceneObject* o = bar.object.get()) {
            o->transform().setLocalScale(look == Look::Fit ? Thickened(bar.scale, kFitThickness) : bar.scale);
            if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setVisible(!dashed);
        }
    for (engine::MeshRenderer* r : _dashes)
        r->setVisible(dashed);
    for (engine::MeshRenderer* r : _tick)
        r->setVisible(look == Look::Fit);
    for (engine::MeshRenderer* r : _cross)
        r->setVisible(look == Look::Wrong);
}

void WallObstacle::Arm() {
    // Enabling runs onEnabled, which clears the hit flag, so the flag is saved and put back around
    // it.
    const bool hit = _isCollider;
    setEnabled(true);
    _isCollider = hit;
    // Covers a wall that was resting while already enabled, where onEnabled does not run to end
    // the rest.
    if (_resting) {
        _resting = false;
        ShowFit(_fitLook);
    }
}

void WallObstacle::Report(bool leaving) {
    const bool armed = enabled();
    if (armed == _reportedArmed && _fitLook == _reportedFit) return;
    // A change on an inactive wall is dropped without updating the reported values, so it still
    // counts as new at a later call.
    if (!leaving && !object().activeInHierarchy()) return;
    _reportedArmed = armed;
    _reportedFit = _fitLook;
    engine().trace().record("wall", "id", idObstacle, "armed", armed, "fit", _fitLook);
}

void WallObstacle::onContactBegin(engine::Collider& other) {
    // Once a hit is flagged, further touches do nothing until the flag is cleared.
    if (!_userSO || other.layer() != kCharacterLayer || _isCollider) return;
    if (!IsWrong(_userSO->valueInput)) return;
    // Without a hub no loss is announced, but the hit is still flagged and the effects still play.
    if (EventManager* hub = EventManager::instance.get()) {
        hub->HitObstacleEvent(object().tag());
        hub->LoseEvent();
    }
    engine::Log::info("Lose");
    _isCollider = true;
    if (LossEffects* effects = LossEffects::Find()) effects->GlassHit(*this, other.worldBox().centre());
}
