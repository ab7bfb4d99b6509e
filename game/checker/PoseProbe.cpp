#include "checker/PoseProbe.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "scenes/VectorData.hpp"

namespace {

// Further than any limb reaches forwards or back.
constexpr float kSweepReach = 10.0f;

}  // namespace

PoseProbe::PoseProbe(const std::vector<const CharacterData*>& models, const engine::TimelineAsset& timeline)
    : timeline_(timeline) {
    for (const CharacterData* m : models)
        posers_.push_back(std::make_unique<CharacterPoser>(*m));
    for (int i = 0; i < SampleCount(); ++i) {
        sampleBoxes_.push_back(BoxesAt(SampleValue(i)));
        sampleLimbs_.push_back(LimbsAt(SampleValue(i)));
    }
}

std::vector<glm::mat4> PoseProbe::PoseAt(float value) const {
    std::vector<glm::mat4> pose;
    posers_.front()->Pose(&timeline_, value * timeline_.duration(), pose);
    return pose;
}

std::vector<engine::OrientedBox> PoseProbe::BoxesAt(float value) const {
    std::vector<engine::OrientedBox> all;
    std::vector<engine::OrientedBox> one;
    std::vector<glm::mat4> pose;
    for (const auto& poser : posers_) {
        poser->Pose(&timeline_, value * timeline_.duration(), pose);
        poser->ColliderBoxes(pose, glm::mat4(1.0f), one);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

std::vector<engine::LimbPose> PoseProbe::LimbsAt(float value) const {
    std::vector<engine::LimbPose> limbs;
    const auto pose = PoseAt(value);
    posers_.front()->Limbs(posers_.front()->Data().body, pose, limbs);
    return limbs;
}

engine::OrientedBox PoseProbe::SweptPlank(const TrackData::WoodBox& box, float grow) {
    const glm::vec3 c = ToVec3(box.center);
    const glm::vec3 half = glm::abs(ToVec3(box.size)) * 0.5f + glm::vec3(grow);
    const glm::quat roll = engine::Transform::quatFromEuler(glm::vec3(0.0f, 0.0f, box.roll));
    return engine::OrientedBox(glm::vec3(c.x, c.y, 0.0f), roll * glm::vec3(half.x, 0.0f, 0.0f),
                               roll * glm::vec3(0.0f, half.y, 0.0f), glm::vec3(0.0f, 0.0f, kSweepReach));
}

bool PoseProbe::Touches(const std::vector<engine::OrientedBox>& planks, float value) const {
    const auto boxes = BoxesAt(value);
    for (const engine::OrientedBox& plank : planks)
        for (const engine::OrientedBox& bone : boxes)
            if (plank.overlaps(bone)) return true;
    return false;
}

std::vector<bool> PoseProbe::HitSamples(const std::vector<engine::OrientedBox>& planks) const {
    std::vector<bool> hits(sampleBoxes_.size());
    for (std::size_t i = 0; i < sampleBoxes_.size(); ++i)
        for (const engine::OrientedBox& plank : planks)
            for (const engine::OrientedBox& bone : sampleBoxes_[i])
                if (!hits[i] && plank.overlaps(bone)) hits[i] = true;
    return hits;
}

float PoseProbe::SilhouetteShift(int sampleA, int sampleB) const {
    const auto& la = sampleLimbs_.at(static_cast<std::size_t>(sampleA));
    const auto& lb = sampleLimbs_.at(static_cast<std::size_t>(sampleB));
    float shift = 0.0f;
    for (std::size_t i = 0; i < la.size() && i < lb.size(); ++i) {
        shift = std::max(shift, glm::length(glm::vec2(la[i].start - lb[i].start)));
        shift = std::max(shift, glm::length(glm::vec2(la[i].end - lb[i].end)));
    }
    return shift;
}
