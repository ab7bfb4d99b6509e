#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/CharacterData.hpp"
#include "engine/physics/OrientedBox.hpp"
#include "engine/render/LimbPose.hpp"

namespace engine {
class TimelineAsset;
}

// The pose of a character model worked out from its data, without building scene objects: the
// bones' model-space matrices at a time of a timeline, the limbs drawn there and the bones'
// collider boxes. It follows the rules of the built rig (a bone's local placement is its rest
// placement with the timeline's keys written over it), so the content checker and the walls'
// cut-outs see exactly what the physics will.
class CharacterPoser {
  public:
    // A bone collider: a box in the bone's own space.
    struct ColliderBox {
        glm::vec3 centre{0.0f};
        glm::vec3 size{0.0f};
    };

    // Bones whose parent is unknown or listed after them hang from the model root.
    explicit CharacterPoser(const CharacterData& data);

    std::size_t BoneCount() const { return bones_.size(); }
    const std::string& BoneName(std::size_t index) const { return bones_[index].name; }
    // -1 when there is no bone of that name.
    int BoneIndex(std::string_view name) const;
    const CharacterData& Data() const { return data_; }

    // Model-space matrix of every bone, in the order of the data; `timeline` null gives the rest pose.
    void Pose(const engine::TimelineAsset* timeline, float time, std::vector<glm::mat4>& out) const;

    // The box around a bone's body limb: the capsule's or box's extent along its axis and across.
    // The axis must run along one of the bone's axes for the box to fit the limb.
    static ColliderBox ColliderOf(const CharacterData::Limb& limb);
    // The collider of each bone (in data order); a bone without a body limb has a zero box.
    const std::vector<ColliderBox>& Colliders() const { return colliders_; }
    // The bones' collider boxes under `model` (the model root's world matrix).
    void ColliderBoxes(const std::vector<glm::mat4>& pose, const glm::mat4& model,
                       std::vector<engine::OrientedBox>& out) const;
    // The limbs of one of the model's renderers at the pose, in model space.
    void Limbs(const CharacterData::Renderer& renderer, const std::vector<glm::mat4>& pose,
               std::vector<engine::LimbPose>& out) const;

  private:
    struct Bone {
        std::string name;
        int parent = -1;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    const CharacterData& data_;
    std::vector<Bone> bones_;
    std::vector<ColliderBox> colliders_;
};
