/*
 * Switches a field's collider on and off and fits it to the field's rectangle.
 */
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"

#include <glm/glm.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/RectTransform.hpp"

void NativeAdDisplayField::SetActive(bool active) {
    if (engine::BoxCollider* collider = boxCollider.get()) collider->setEnabled(active);
}

void NativeAdDisplayField::FitColliderToRect() {
    engine::BoxCollider* collider = boxCollider.get();
    const engine::RectTransform* rect = object().getComponent<engine::RectTransform>();
    if (!collider || !rect) return;
    // The absolute value keeps the collider size positive under a mirrored scale: size 200 by 50
    // with scale -2 by 1 gives extents 200 by 25, so a collider of 400 by 50.
    const glm::vec2 extents = 0.5f * rect->size() * glm::abs(rect->localScale());
    collider->setCentre(glm::vec3(0.0f));
    collider->setSize(glm::vec3(2.0f * extents, 1.0f));
}
