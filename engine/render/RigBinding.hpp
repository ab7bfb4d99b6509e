#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/LimbPose.hpp"
#include "engine/render/LimbShape.hpp"

namespace engine {

// Limb shapes tied to the bones of a rig: the scene objects below a rig root, found by name
// (the root itself counts). Bones are looked up once and again when one of them is destroyed,
// when the root changes, or while some are missing; a missing bone is logged once.
class RigBinding {
  public:
    const Handle<SceneObject>& root() const { return root_; }
    void setRoot(Handle<SceneObject> root);
    const std::vector<LimbShape>& limbs() const { return limbs_; }
    void setLimbs(std::vector<LimbShape> limbs);
    void addLimb(LimbShape limb);
    // Forgets the bones found so far; for after a rig was rebuilt under the same names.
    void refresh();

    // Appends the world pose of each limb whose bone exists and is active. `owner` is the object
    // of the component using the binding: the rig when no root was set, and named in log lines
    // with `ownerKind`. A root that was set and has been destroyed poses nothing.
    void pose(SceneObject& owner, std::string_view ownerKind, std::vector<LimbPose>& out);
    // The bone a limb was bound to by the last pose(); null when missing or not bound yet.
    SceneObject* boneOf(std::size_t limb) const {
        return limb < bones_.size() ? bones_[limb].get() : nullptr;
    }

  private:
    void bind(SceneObject& root, SceneObject& owner, std::string_view ownerKind);

    Handle<SceneObject> root_;
    std::vector<LimbShape> limbs_;
    Handle<SceneObject> boundRoot_;
    std::vector<Handle<SceneObject>> bones_;
    std::vector<bool> found_;
    std::vector<std::string> reported_;
    bool bound_ = false;
    bool rootSet_ = false;  // a root was given (and may since have been destroyed)
};

}  // namespace engine
