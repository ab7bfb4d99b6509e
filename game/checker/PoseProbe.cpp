/*
 * Poses the character models along a timeline and answers two questions: which planks the collider
 * boxes meet, and how much the outline changes between two poses. The constructor builds a poser
 * for each model, then stores the boxes and a silhouette mask of each sample. HitSamples and
 * SilhouetteChange work from those stored samples, while Touches and the other queries pose afresh
 * for the value given. Boxes are gathered from all the models; limbs and silhouettes come from the
 * first one, so the list of models must not be empty.
 */
#include "checker/PoseProbe.hpp"

#include <algorithm>
#include <bit>

#include "content/VectorData.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Capsule2D.hpp"

namespace {

// Further than any limb reaches forwards or back.
constexpr float kSweepReach = 10.0f;

// The grid the silhouettes are drawn on: the whole of a wall panel and a little more.
constexpr float kLeft = -1.8f;
constexpr float kBottom = -0.1f;
// The grid spans 3.6 across and 2.9 up from its lower left corner, so x runs from -1.8 to 1.8 and
// y from -0.1 to 2.8.
constexpr int kColumns = static_cast<int>(3.6f / PoseProbe::kCell);
constexpr int kRows = static_cast<int>(2.9f / PoseProbe::kCell);

std::vector<std::uint64_t> Mask(const std::vector<engine::LimbPose>& limbs) {
    // One bit for each cell, row after row; the 63 rounds up, so 100 cells take two words.
    std::vector<std::uint64_t> bits((kColumns * kRows + 63) / 64, 0);
    for (const engine::LimbPose& l : limbs) {
        // Dropping z flattens the limb onto the plane seen from the front.
        const engine::Capsule2D c{glm::vec2(l.start), glm::vec2(l.end), l.radius};
        const glm::vec2 lo = glm::min(c.a, c.b) - glm::vec2(c.radius);
        const glm::vec2 hi = glm::max(c.a, c.b) + glm::vec2(c.radius);
        // The cells around the limb, cut to the grid: whatever sticks out is left out instead of
        // being written outside the mask.
        const int c0 = std::max(0, static_cast<int>((lo.x - kLeft) / PoseProbe::kCell));
        const int c1 = std::min(kColumns - 1, static_cast<int>((hi.x - kLeft) / PoseProbe::kCell));
        const int r0 = std::max(0, static_cast<int>((lo.y - kBottom) / PoseProbe::kCell));
        const int r1 = std::min(kRows - 1, static_cast<int>((hi.y - kBottom) / PoseProbe::kCell));
        for (int r = r0; r <= r1; ++r)
            for (int col = c0; col <= c1; ++col) {
                // A cell counts as covered when its centre lies in the capsule.
                const glm::vec2 p(kLeft + (static_cast<float>(col) + 0.5f) * PoseProbe::kCell,
                                  kBottom + (static_cast<float>(r) + 0.5f) * PoseProbe::kCell);
                if (c.contains(p)) {
                    const int i = r * kColumns + col;
                    // Cell 130 is bit 2 of word 2. Setting a bit twice changes nothing, so limbs
                    // that overlap are not counted double.
                    bits[static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (i % 64);
                }
            }
    }
    return bits;
}

}  // namespace

PoseProbe::PoseProbe(const std::vector<const CharacterData*>& models, const engine::TimelineAsset& timeline)
    : timeline_(timeline) {
    // The posers have to be in place before the sampling below, since BoxesAt runs through them.
    for (const CharacterData* m : models)
        posers_.push_back(std::make_unique<CharacterPoser>(*m));
    const CharacterPoser& first = *posers_.front();
    std::vector<glm::mat4> pose;
    std::vector<engine::LimbPose> limbs;
    for (int i = 0; i < SampleCount(); ++i) {
        sampleBoxes_.push_back(BoxesAt(SampleValue(i)));
        first.Pose(&timeline_, SampleValue(i) * timeline_.duration(), pose);
        limbs.clear();
        first.Limbs(first.Data().body, pose, limbs);
        first.Limbs(first.Data().detail, pose, limbs);
        sampleMasks_.push_back(Mask(limbs));
    }
}

// The value is a fraction of the timeline: 0.25 on one of 4 s is the pose at 1 s.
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
    // Takes the body limbs alone, whereas the silhouettes made in the constructor hold the detail
    // limbs too.
    posers_.front()->Limbs(posers_.front()->Data().body, pose, limbs);
    return limbs;
}

// The plank as a box centred on z 0 and reaching kSweepReach both ways, so an overlap depends on
// the view from the front; the plank's own depth and z are ignored. `grow` is added on each side:
// a width of 1 with 0.05 gives a half width of 0.55.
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

// The area covered in one sample but not in the other. A limb that moves clear of its old place
// counts twice, where it was and where it is now. A sample outside the stored range throws.
float PoseProbe::SilhouetteChange(int sampleA, int sampleB) const {
    const auto& a = sampleMasks_.at(static_cast<std::size_t>(sampleA));
    const auto& b = sampleMasks_.at(static_cast<std::size_t>(sampleB));
    int cells = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        cells += std::popcount(a[i] ^ b[i]);
    return static_cast<float>(cells) * kCell * kCell;
}
