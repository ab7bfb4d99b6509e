/*
 * Connects a timeline asset to scene objects: bind() pairs tracks with bones and records their
 * rest pose, apply() writes sampled values to them, and restore() or reset() undoes that. applied_
 * records whether there is a written pose to undo. Bones are held by handle and looked up again on
 * each use, so those that are gone are skipped.
 */
#include "engine/anim/TimelineBinding.hpp"

#include <string>

#include "engine/anim/TimelineAsset.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace {

SceneObject* findBone(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        SceneObject& child = root.child(i);
        // A child being destroyed is passed over with everything below it, so a live bone of the
        // same name elsewhere can be found instead.
        if (child.destroying()) continue;
        if (SceneObject* found = findBone(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void TimelineBinding::bind(const TimelineAsset& asset, SceneObject& root) {
    // Must come before the poses are read below: if the same bones are still posed by an earlier
    // apply(), that pose would otherwise be recorded as their rest pose.
    reset();
    asset_ = &asset;
    root_ = Handle<SceneObject>(root);
    const auto& tracks = asset.tracks();
    bones_.reserve(tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        SceneObject* bone = findBone(root, tracks[i].bone);
        if (!bone) {
            Log::warning(formatText("Timeline: no bone '{0}' under '{1}'; its track is left out",
                                    {tracks[i].bone, root.name()}));
            continue;
        }
        bones_.push_back(Bone{Handle<SceneObject>(bone), i, bone->transform().localRotation(),
                              bone->transform().localPosition()});
    }
}

void TimelineBinding::reset() {
    // restore() needs asset_ and bones_, so it runs before they are cleared.
    restore();
    asset_ = nullptr;
    root_.reset();
    bones_.clear();
}

bool TimelineBinding::boundTo(const TimelineAsset* asset, const SceneObject* root) const {
    // The asset_ test keeps an unbound binding from matching a null asset.
    return asset_ && asset_ == asset && root_.get() == root;
}

void TimelineBinding::apply(float time) {
    if (!asset_) return;
    const auto& tracks = asset_->tracks();
    for (const Bone& bone : bones_) {
        SceneObject* o = bone.object.get();
        if (!o || bone.track >= tracks.size()) continue;
        const TimelineAsset::Track& track = tracks[bone.track];
        if (auto r = asset_->sampleRotation(track, time)) o->transform().setLocalRotation(*r);
        if (auto p = asset_->samplePosition(track, time)) o->transform().setLocalPosition(*p);
    }
    applied_ = true;
}

void TimelineBinding::restore() {
    if (!applied_ || !asset_) return;
    // Only what the tracks animate goes back: the rest is someone else's to set.
    const auto& tracks = asset_->tracks();
    for (const Bone& bone : bones_) {
        SceneObject* o = bone.object.get();
        if (!o || bone.track >= tracks.size()) continue;
        if (!tracks[bone.track].rotations.empty()) o->transform().setLocalRotation(bone.restRotation);
        if (!tracks[bone.track].positions.empty()) o->transform().setLocalPosition(bone.restPosition);
    }
    // A second restore() now does nothing, so it cannot overwrite later changes to the bones. The
    // binding itself stays, and apply() can be called again.
    applied_ = false;
}

}  // namespace engine
