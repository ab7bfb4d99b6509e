/*
 * Runs the whole content check and turns its result into text and an exit code. The checkers are
 * built on the stack around one Findings object, and what they add to it comes back as lines.
 * Later checkers hold references to earlier ones, so the order of construction matters as well as
 * the order of calls.
 */
#include "checker/ContentChecker.hpp"

#include "checker/CatalogueChecker.hpp"
#include "checker/CharacterChecker.hpp"
#include "checker/ContentFiles.hpp"
#include "checker/Findings.hpp"
#include "checker/MapChecker.hpp"
#include "checker/MediaChecker.hpp"
#include "checker/TrackChecker.hpp"

namespace fs = std::filesystem;

ContentChecker::ContentChecker(fs::path contentDir) : root_(std::move(contentDir)) {}

float ContentChecker::Difficulty(const TrackData& track) {
    return MapChecker::Difficulty(track);
}

std::vector<std::string> ContentChecker::Check() {
    Findings findings;
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // ends in the same single finding as a missing one.
    if (!fs::is_directory(root_, ec)) {
        findings.Add(root_.string(), "$", "not a folder");
        return findings.Lines();
    }
    // In this order: each check leans on what the ones before it loaded (the models, the animation
    // table, the track look).
    ContentFiles files(root_, findings);
    MediaChecker media(files);
    CharacterChecker characters(files, media);
    characters.CheckModels();
    characters.CheckLooks();
    CatalogueChecker catalogues(files, media, characters);
    catalogues.CheckUser();
    TrackChecker tracks(files, media, characters);
    tracks.CheckTrackLook();
    // User() is null when the user asset did not load, and the map check still runs with that.
    MapChecker(files, tracks, catalogues.User()).CheckLayouts();
    catalogues.CheckShop();
    catalogues.CheckSettings();
    catalogues.CheckSounds();
    catalogues.CheckRemoteConfig();
    catalogues.CheckEffects();
    catalogues.CheckWords();
    catalogues.CheckHints();
    return findings.Lines();
}

int ContentChecker::Run(const fs::path& contentDir, std::ostream& out) {
    ContentChecker checker(contentDir);
    const auto lines = checker.Check();
    for (const std::string& line : lines)
        out << line << '\n';
    if (lines.empty()) {
        out << "Content in " << contentDir.string() << ": no problems\n";
        return 0;
    }
    out << "Content in " << contentDir.string() << ": " << lines.size()
        << (lines.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}
