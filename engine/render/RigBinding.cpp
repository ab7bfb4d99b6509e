/*
 * Turns limb shapes into world poses by matching bone names to scene objects under a rig root. The
 * setters only mark the binding stale; the next pose call searches, then reads each bone's current
 * world matrix. bones_ and found_ run parallel to limbs_, so a change to limbs_ must clear bound_.
 */
#include "engine/render/RigBinding.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Depth-first, parent before children, so the first match wins among duplicate names. A destroying
// object is passed over, but its children are still searched.
SceneObject* findBone(SceneObject& o, std::string_view name) {
    if (o.name() == name && !o.destroying()) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* b = findBone(o.child(i), name)) return b;
    return nullptr;
}

}  // namespace

void RigBinding::setRoot(Handle<SceneObject> root) {
    rootSet_ = static_cast<bool>(root);
    root_ = std::move(root);
    bound_ = false;
}

void RigBinding::setLimbs(std::vector<LimbShape> limbs) {
    limbs_ = std::move(limbs);
    refresh();
}

void RigBinding::addLimb(LimbShape limb) {
    limbs_.push_back(std::move(limb));
    bound_ = false;
}

void RigBinding::refresh() {
    bound_ = false;
    reported_.clear();
}

void RigBinding::bind(SceneObject& root, SceneObject& owner, std::string_view ownerKind) {
    boundRoot_ = Handle<SceneObject>(root);
    bones_.assign(limbs_.size(), {});
    found_.assign(limbs_.size(), false);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::string& name = limbs_[i].bone;
        if (SceneObject* b = findBone(root, name)) {
            bones_[i] = Handle<SceneObject>(b);
            found_[i] = true;
        } else if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            reported_.push_back(name);
            Log::warning(formatText("{0} on '{1}': no bone '{2}' under rig '{3}'; its limb is left out",
                                    {ownerKind, owner.name(), name, root.name()}));
        }
    }
    bound_ = true;
}

void RigBinding::pose(SceneObject& owner, std::string_view ownerKind, std::vector<LimbPose>& out) {
    // An empty handle alone can't tell a root never set from one destroyed; rootSet_ can, so a
    // lost rig doesn't fall back to the owner.
    if (rootSet_ && (!root_ || root_->destroying())) return;
    SceneObject& root = rootSet_ ? *root_ : owner;
    bool rebind = !bound_ || boundRoot_.get() != &root;
    // One missing bone repeats the search for all limbs on each call.
    for (std::size_t i = 0; !rebind && i < bones_.size(); ++i)
        rebind = !found_[i] || !bones_[i] || bones_[i]->destroying();
    if (rebind) bind(root, owner, ownerKind);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        SceneObject* bone = bones_[i].get();
        if (!bone || !bone->activeInHierarchy()) continue;
        out.push_back(LimbPose::of(limbs_[i], bone->transform().worldMatrix()));
    }
}

}  // namespace engine
