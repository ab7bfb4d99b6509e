#pragma once

#include <optional>
#include <string>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "checker/CharacterChecker.hpp"
#include "checker/ContentFiles.hpp"
#include "checker/MediaChecker.hpp"
#include "content/TrackData.hpp"
#include "content/TrackLookData.hpp"

// The tracks a level runs on and the look of their walls: section spacing and numbering, values
// in range, a posing wall's pose on its panel, every wooden obstacle cleared by some point of its
// pose and hit by another (worked out from the rig's bone boxes), the lesson's ranges in step with
// the wall they guard, and the coins on the line a good player follows. A track is checked once.
class TrackChecker {
  public:
    // A wooden obstacle leaves at least this much drag value either side of the level's value.
    static constexpr float kWoodMargin = 0.03f;

    TrackChecker(ContentFiles& files, MediaChecker& media, CharacterChecker& characters);

    // Before the tracks: a wall's pose is measured against the panel this describes.
    void CheckTrackLook();
    void CheckTrack(const std::string& path, const TrackData& track, AnimationName animation);

  private:
    void CheckWood(const std::string& file, const std::string& field, const TrackData::Section& section,
                   AnimationName animation);
    void CheckTutorial(const std::string& file, const std::string& field, const TrackData::Section& section);
    void CheckCoins(const std::string& file, const TrackData& track, bool posing);

    ContentFiles& files_;
    MediaChecker& media_;
    CharacterChecker& characters_;
    Findings& findings_;
    std::optional<TrackLookData> look_;
};
