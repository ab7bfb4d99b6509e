#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/CharacterData.hpp"
#include "content/TrackData.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/physics/OrientedBox.hpp"
#include "engine/render/LimbPose.hpp"
#include "scenes/CharacterPoser.hpp"

// The character posed at drag values of one animation, as the checker measures it: the bone
// colliders of every model (both are always there, shown or hidden), the first model's limbs,
// and tests of wooden planks against them. The character stands at the origin, as in a posing level.
// The sampled drag values are posed once, when the probe is made, and shared by every test.
class PoseProbe {
  public:
    // Drag values are sampled this far apart when the checker looks for clear and hit points.
    static constexpr float kStep = 0.01f;

    PoseProbe(const std::vector<const CharacterData*>& models, const engine::TimelineAsset& timeline);

    // Every model's bone boxes at a drag value.
    std::vector<engine::OrientedBox> BoxesAt(float value) const;
    // The first model's body limbs at a drag value.
    std::vector<engine::LimbPose> LimbsAt(float value) const;
    // The first model's bone matrices at a drag value.
    std::vector<glm::mat4> PoseAt(float value) const;
    const CharacterPoser& FirstModel() const { return *posers_.front(); }

    // The space a plank sweeps as the track carries it over the character: its own box, stretched
    // along z far beyond her, and grown by `grow` on every side. Exact because a plank turns only about z.
    static engine::OrientedBox SweptPlank(const TrackData::WoodBox& box, float grow = 0.0f);
    // Whether any plank touches any bone at the drag value.
    bool Touches(const std::vector<engine::OrientedBox>& planks, float value) const;
    // For every sampled drag value (0, kStep, ... 1): whether the planks touch the character.
    std::vector<bool> HitSamples(const std::vector<engine::OrientedBox>& planks) const;

    // How different two sampled points of the pose look from the front: the area (square units)
    // covered by one silhouette and not the other. The silhouette is the first model's limbs, both
    // renderers, as a posing wall cuts it, drawn on a grid of kCell.
    float SilhouetteChange(int sampleA, int sampleB) const;
    static constexpr float kCell = 0.025f;

    static int SampleCount() { return static_cast<int>(1.0f / kStep + 0.5f) + 1; }
    static float SampleValue(int i) { return static_cast<float>(i) * kStep; }

  private:
    std::vector<std::unique_ptr<CharacterPoser>> posers_;
    const engine::TimelineAsset& timeline_;
    std::vector<std::vector<engine::OrientedBox>> sampleBoxes_;
    std::vector<std::vector<std::uint64_t>> sampleMasks_;
};
