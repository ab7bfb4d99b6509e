/*
 * Decides whether, where and from which side a rig's limbs are drawn, and keeps the renderer
 * enlisted while enabled. Visibility and placement are looked up recursively through leaders, so a
 * chain of leaders must not form a loop.
 */
#include "engine/render/SkinnedRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

bool SkinnedRenderer::visible() const {
    if (!visible_) return false;
    const SkinnedRenderer* leader = leader_.get();
    return !leader || leader == this || leader->visible();
}

const glm::mat4& SkinnedRenderer::drawTransform() const {
    const SkinnedRenderer* leader = leader_.get();
    return leader && leader != this ? leader->drawTransform() : drawTransform_;
}

bool SkinnedRenderer::facesAway(const glm::vec3& eye) const {
    if (front_ == glm::vec3(0.0f)) return false;
    const SceneObject* bone = rig_.boneOf(0);
    if (!bone) return false;
    const glm::mat4& world = bone->transform().worldMatrix();
    // The w of 0 rotates and scales the direction without moving it.
    const glm::vec3 front = glm::vec3(world * glm::vec4(front_, 0.0f));
    const glm::vec3 toEye = eye - glm::vec3(world[3]);
    const float lengths = glm::length(front) * glm::length(toEye);
    // Compares cosines without dividing: with minFacing_ 0.2 and lengths 10, a dot of 1 is below 2
    // and faces away.
    return lengths > 1e-9f && glm::dot(front, toEye) < minFacing_ * lengths;
}

void SkinnedRenderer::posedLimbs(std::vector<LimbPose>& out) {
    rig_.pose(object(), "SkinnedRenderer", out);
}

std::vector<LimbPose> SkinnedRenderer::posedLimbs() {
    std::vector<LimbPose> out;
    posedLimbs(out);
    return out;
}

void SkinnedRenderer::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void SkinnedRenderer::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
