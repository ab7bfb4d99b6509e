#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "content/TrackData.hpp"

// Loads every content file under a folder and checks its format and the invariants the game
// relies on, returning one "file:field: problem" line per problem (files relative to the folder).
// Among them: the twenty maps of both map assets in enumeration order; an animation entry for
// every animation a map uses and for Pose_01; a clip for every sound; skins and switches in
// enumeration order; sections 10 units apart; values in range; every wooden obstacle cleared by
// some point of its pose and hit by another (worked out from the rig's bone boxes); the lesson's
// ranges in step with the wall they guard. README.md in the content folder lists every rule.
// The checks themselves live in one class per kind of content (MapChecker, TrackChecker,
// CharacterChecker, CatalogueChecker, MediaChecker), reading through ContentFiles.
class ContentChecker {
  public:
    explicit ContentChecker(std::filesystem::path contentDir);

    // Every problem found; empty when the content is sound.
    std::vector<std::string> Check();

    // For the command line: prints every problem and a summary to `out`; 0 when sound, 1 otherwise.
    static int Run(const std::filesystem::path& contentDir, std::ostream& out);

    // How hard a map is: the share of first attempts a middling player loses; each theme must be
    // harder on average than the one before (tools/map-table prints the same measure).
    static float Difficulty(const TrackData& track);

  private:
    std::filesystem::path root_;
};
