#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "checker/Findings.hpp"
#include "checker/PoseProbe.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "scenes/CharacterData.hpp"
#include "scenes/SceneryData.hpp"
#include "scenes/TrackData.hpp"
#include "scenes/TrackLookData.hpp"

// Loads every content file under a folder and checks its format and the invariants the game
// relies on, returning one "file:field: problem" line per problem (files relative to the folder).
// Among them: the twenty maps of both map assets in enumeration order; an animation entry for
// every animation a map uses and for Pose_01; a clip for every sound; skins and switches in
// enumeration order; sections 10 units apart; values in range; every wooden obstacle cleared by
// some point of its pose and hit by another (worked out from the rig's bone boxes); the lesson's
// ranges in step with the wall they guard. README.md in the content folder lists every rule.
class ContentChecker {
  public:
    explicit ContentChecker(std::filesystem::path contentDir);

    // Every problem found; empty when the content is sound.
    std::vector<std::string> Check();

    // For the command line: prints every problem and a summary to `out`; 0 when sound, 1 otherwise.
    static int Run(const std::filesystem::path& contentDir, std::ostream& out);

    // How hard a map is, from its track and mode; each theme must be harder on average than the one
    // before (tools/map-table prints the same measure).
    static float Difficulty(const TrackData& track, bool posing);

  private:
    template <engine::JsonRecord T>
    std::optional<T> LoadRecord(const std::string& path, std::string_view fromFile,
                                std::string_view fromField);
    std::optional<std::string> ReadText(const std::string& path, std::string_view fromFile,
                                        std::string_view fromField);
    bool Exists(const std::string& relative) const;
    void CheckImage(const std::string& path, std::string_view fromFile, const std::string& fromField);
    void CheckMaterial(const std::string& path, std::string_view fromFile, const std::string& fromField);

    void CheckCharacters();
    void CheckUser();
    void CheckAnimation(const AnimationAsset& entry, const std::string& field);
    void CheckPose(AnimationName name, const engine::TimelineAsset& timeline, const std::string& file);
    void CheckMaps(const std::string& path, std::vector<std::string>& tracksUsed);
    void CheckTrack(const std::string& path, const TrackData& track, AnimationName animation);
    void CheckWood(const std::string& file, const std::string& field, const TrackData::Section& section,
                   AnimationName animation);
    void CheckTutorial(const std::string& file, const std::string& field, const TrackData::Section& section);
    void CheckCoins(const std::string& file, const TrackData& track, bool posing);
    void CheckScenery(const std::string& path, const SceneryData& scenery, ThemeMap theme);
    void CheckShop();
    void CheckSettings();
    void CheckSounds();
    void CheckRemoteConfig();
    void CheckTrackLook();
    void CheckEffects();
    void CheckWords();
    void CheckHints();

    const engine::TimelineAsset* Timeline(AnimationName name) const;
    // The posed samples of a pose, made on first use; null without the animation or the models.
    const PoseProbe* Probe(AnimationName name);
    const AnimationAsset* Entry(AnimationName name) const;
    std::vector<const CharacterData*> Models() const;

    std::filesystem::path root_;
    Findings findings_;
    std::vector<std::optional<CharacterData>> models_;
    std::optional<UserSO> user_;
    std::optional<TrackLookData> look_;
    std::map<AnimationName, std::shared_ptr<const engine::TimelineAsset>> timelines_;
    std::map<AnimationName, std::unique_ptr<PoseProbe>> probes_;
    std::map<std::string, bool> checkedMaterials_;
    std::map<std::string, bool> checkedFiles_;
};
