#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/DataAssets/AnimationAsset.hpp"
#include "Scripts/DataAssets/AnimationName.hpp"
#include "checker/ContentFiles.hpp"
#include "checker/MediaChecker.hpp"
#include "checker/PoseProbe.hpp"
#include "content/CharacterData.hpp"
#include "engine/anim/TimelineAsset.hpp"

// The character and its poses: both models' rigs and limbs, every animation's timeline against
// those bones, and every pose measured on the posed rig (on the ground, each drag value telling
// from the others, a natural stance at the start). Keeps the models and timelines for the
// checks that pose the character against the track.
class CharacterChecker {
  public:
    CharacterChecker(ContentFiles& files, MediaChecker& media);

    void CheckModels();
    // The skins' looks (content/looks/), against the first model's bones.
    void CheckLooks();
    // One entry of the animation table in `fromFile`, at `at`, and the timeline it names.
    void CheckAnimation(const AnimationAsset& entry, std::string_view fromFile, const std::string& at);

    // The models that loaded, in model order.
    std::vector<const CharacterData*> Models() const;
    // The first model, null when it did not load.
    const CharacterData* FirstModel() const;
    // The posed samples of a pose, made on first use; null without the animation or the models.
    const PoseProbe* Probe(AnimationName name);

  private:
    void CheckLimbs(const std::vector<CharacterData::Limb>& limbs,
                    const std::set<std::string, std::less<>>& bones, const std::string& file,
                    const std::string& field);
    void CheckPose(AnimationName name, const engine::TimelineAsset& timeline, const std::string& file);
    const engine::TimelineAsset* Timeline(AnimationName name) const;

    ContentFiles& files_;
    MediaChecker& media_;
    Findings& findings_;
    std::vector<std::optional<CharacterData>> models_;
    std::map<AnimationName, std::shared_ptr<const engine::TimelineAsset>> timelines_;
    std::map<AnimationName, std::unique_ptr<PoseProbe>> probes_;
};
