#pragma once

#include <string>
#include <vector>

#include "Scripts/DataAssets/AnimationAsset.hpp"
#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/ThemeMap.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "checker/ContentFiles.hpp"
#include "checker/TrackChecker.hpp"
#include "content/SceneryData.hpp"
#include "content/TrackData.hpp"

// Both map assets: the twenty maps of each in enumeration order, every level's animation in the
// animation table and its track laid out for it, the first map a walking lesson, the themes'
// sceneries, difficulty rising from theme to theme (and no map much harder than a later theme's), and no
// track shared between the two assets. Each track found goes on to the track checks.
class MapChecker {
  public:
    // `user`: the user asset with the animation table, null when it did not load.
    MapChecker(ContentFiles& files, TrackChecker& tracks, const UserSO* user);

    void CheckLayouts();

    // How hard a map is: the share of first attempts a middling player loses, from the time each
    // section leaves her to reach its value.
    static float Difficulty(const TrackData& track);

  private:
    void CheckMaps(const std::string& path, std::vector<std::string>& tracksUsed);
    void CheckScenery(const std::string& path, const SceneryData& scenery, ThemeMap theme);
    const AnimationAsset* Entry(AnimationName name) const;

    ContentFiles& files_;
    TrackChecker& tracks_;
    Findings& findings_;
    const UserSO* user_;
};
