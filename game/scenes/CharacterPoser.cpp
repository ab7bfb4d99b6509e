/*
 * Computes poses of a character model as plain matrices. The constructor turns the data into a
 * bone list with parent indices and one collider box per bone; Pose then fills a matrix for each
 * bone, and ColliderBoxes and Limbs use those matrices to place boxes and limbs. The matrices must
 * come from the same model, since they are matched by bone index. The data is held by reference
 * and must outlive the poser.
 */
#include "scenes/CharacterPoser.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/VectorData.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/core/Transform.hpp"

CharacterPoser::CharacterPoser(const CharacterData& data) : data_(data) {
    bones_.reserve(data.bones.size());
    for (const CharacterData::Bone& b : data.bones) {
        Bone bone;
        bone.name = b.name;
        // Searches only the bones added so far, so a parent's index is always lower than its
        // child's, or -1 for the root. Pose depends on this.
        bone.parent = BoneIndex(b.parent);
        bone.position = ToVec3(b.position);
        bone.rotation = engine::Transform::quatFromEuler(ToVec3(b.rotation));
        bones_.push_back(std::move(bone));
    }
    colliders_.assign(bones_.size(), ColliderBox{});
    for (const CharacterData::Limb& limb : data.body.limbs) {
        const int i = BoneIndex(limb.bone);
        // If several body limbs name the same bone, the last one sets its box.
        if (i >= 0) colliders_[static_cast<std::size_t>(i)] = ColliderOf(limb);
    }
}

int CharacterPoser::BoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

void CharacterPoser::Pose(const engine::TimelineAsset* timeline, float time,
                          std::vector<glm::mat4>& out) const {
    out.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& bone = bones_[i];
        glm::vec3 position = bone.position;
        glm::quat rotation = bone.rotation;
        if (timeline) {
            if (const auto* track = timeline->track(bone.name)) {
                // A sampled key replaces the rest value and is not added to it; a channel without
                // a result keeps the rest value.
                if (auto r = timeline->sampleRotation(*track, time)) rotation = *r;
                if (auto p = timeline->samplePosition(*track, time)) position = *p;
            }
        }
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
        // The parent's matrix is already final here because parents come earlier in the list.
        out[i] = bone.parent >= 0 ? out[static_cast<std::size_t>(bone.parent)] * local : local;
    }
}

CharacterPoser::ColliderBox CharacterPoser::ColliderOf(const CharacterData::Limb& limb) {
    const engine::LimbShape shape = limb.ToShape();
    const float axisLength = glm::length(shape.axis);
    // An axis of almost no length would divide by zero, so it falls back to the bone's y axis.
    const glm::vec3 dir = axisLength > 1e-6f ? shape.axis / axisLength : glm::vec3(0.0f, 1.0f, 0.0f);
    const float radius = std::max(shape.radius, 0.0f);
    const float length = std::max(shape.length, 0.0f);
    // A capsule's caps reach a radius past its segment; a box ends with it.
    const float along = shape.kind == engine::LimbShape::Kind::Capsule ? length + 2.0f * radius : length;
    ColliderBox box;
    box.centre = shape.offset + dir * (length * 0.5f);
    const glm::vec3 a = glm::abs(dir);
    // Twice the radius across, `along` on the axis. For a capsule along y with radius 0.1 and
    // length 0.3, `along` is 0.5 and the size is (0.2, 0.5, 0.2). The absolute direction keeps the
    // size positive when the axis points backwards.
    box.size = glm::vec3(2.0f * radius) + a * (along - 2.0f * radius);
    return box;
}

// Bones without a box are skipped, so a position in `out` is not a bone index.
void CharacterPoser::ColliderBoxes(const std::vector<glm::mat4>& pose, const glm::mat4& model,
                                   std::vector<engine::OrientedBox>& out) const {
    out.clear();
    for (std::size_t i = 0; i < bones_.size() && i < pose.size(); ++i) {
        const ColliderBox& c = colliders_[i];
        if (c.size == glm::vec3(0.0f)) continue;
        out.push_back(engine::OrientedBox::fromLocal(model * pose[i], c.centre, c.size));
    }
}

// Appends without clearing `out`, so the limbs of several renderers can be gathered in one list;
// the caller clears it between poses. Limbs on unknown bones are left out.
void CharacterPoser::Limbs(const CharacterData::Renderer& renderer, const std::vector<glm::mat4>& pose,
                           std::vector<engine::LimbPose>& out) const {
    for (const CharacterData::Limb& limb : renderer.limbs) {
        const int i = BoneIndex(limb.bone);
        if (i < 0 || static_cast<std::size_t>(i) >= pose.size()) continue;
        out.push_back(engine::LimbPose::of(limb.ToShape(), pose[static_cast<std::size_t>(i)]));
    }
}
