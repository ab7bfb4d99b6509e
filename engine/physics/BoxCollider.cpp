/*
 * A box shape kept in local space and turned into a world box from the current transform on every
 * request.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

BoxCollider::BoxCollider(const glm::vec3& centre, const glm::vec3& size, bool trigger)
    : centre_(centre), size_(glm::abs(size)) {
    setTrigger(trigger);
}

OrientedBox BoxCollider::worldBox() const {
    return OrientedBox::fromLocal(transform().worldMatrix(), centre_, size_);
}

}  // namespace engine
