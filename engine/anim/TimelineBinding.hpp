#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.hpp"

namespace engine {

class SceneObject;
class TimelineAsset;

// The bones a timeline asset drives under a root object, found by name once, so that applying a
// time is a few keyframe look-ups and transform writes, without searching or allocating.
class TimelineBinding {
  public:
    // Finds the bone of every track: the first of `root` and its descendants (depth first) with the
    // track's name. Bones not found are reported once, as a warning, and left out. The bones' poses
    // at this moment are kept as their rest pose.
    void bind(const TimelineAsset& asset, SceneObject& root);
    // Puts the bones back to rest (if the timeline was applied) and forgets them.
    void reset();
    bool boundTo(const TimelineAsset* asset, const SceneObject* root) const;
    std::size_t boneCount() const { return bones_.size(); }

    // Writes the asset's pose at `time` (seconds) to the bones that still exist.
    void apply(float time);
    // Bones back to the pose they had when bound.
    void restore();

  private:
    struct Bone {
        Handle<SceneObject> object;
        std::size_t track;
        glm::quat restRotation;
        glm::vec3 restPosition;
    };
    const TimelineAsset* asset_ = nullptr;  // not owned; data assets live for the run
    Handle<SceneObject> root_;
    std::vector<Bone> bones_;
    bool applied_ = false;
};

}  // namespace engine
