#pragma once

#include <string>

#include "engine/core/Scene.hpp"
#include "scenes/TrackBuilder.hpp"

class ContentLibrary;

// The level templates the map manager pools: a track as TrackBuilder builds it, carrying the
// level's components: LevelBehavior on the root (with the track's speed), a WallObstacle with its
// target value and number on every glass wall, and the lesson's Tutorial_Obstacle beside the
// wall of a tutorial section.
class LevelBuilder {
  public:
    explicit LevelBuilder(ContentLibrary& library) : library_(library) {}

    // Puts the level's components on a built track.
    static void Dress(const BuiltTrack& built, const TrackData& track);
    // A template of the level at a track's content path; the library must outlive it. A missing
    // track builds a bare root with its LevelBehavior (and is logged).
    engine::Template MakeTemplate(std::string trackPath) const;

  private:
    ContentLibrary& library_;
};
