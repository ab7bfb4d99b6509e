/*
 * Turns a track into a playable level: MakeTemplate gives TrackBuilder a callback, which passes
 * the built track and its data to Dress to add the gameplay components.
 */
#include "scenes/LevelBuilder.hpp"

#include "Scripts/Map/LevelBehavior.hpp"
#include "Scripts/Map/Tutorial_Obstacle.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "Scripts/Map/WoodFitCue.hpp"
#include "content/ContentLibrary.hpp"

void LevelBuilder::Dress(const BuiltTrack& built, const TrackData& track) {
    for (const BuiltSection& section : built.sections) {
        engine::SceneObject* obstacle = section.obstacle.get();
        // Built sections find their data by their own index, not by their place in the list.
        if (!obstacle || section.index >= track.sections.size()) continue;
        const TrackData::Section& data = track.sections[section.index];
        if (engine::SceneObject* sign = section.sign.get())
            sign->addComponent<WoodFitCue>().value = data.value;
        // The sign's cue is added before this check, so a sign on another kind of section still
        // gets its value.
        if (section.kind != TrackData::Kind::Glass && section.kind != TrackData::Kind::Tutorial) continue;
        auto& wall = obstacle->addComponent<WallObstacle>();
        wall.value = data.value;
        wall.idObstacle = data.idObstacle;
        if (section.kind != TrackData::Kind::Tutorial) continue;
        auto& lesson = obstacle->addComponent<Tutorial_Obstacle>();
        // An area needs two numbers: {0.2} is dropped, and {0.2, 0.6, 0.9} gives (0.2, 0.6).
        for (const std::vector<float>& area : data.listOfArea)
            if (area.size() >= 2) lesson.listOfArea.emplace_back(area[0], area[1]);
        lesson.obstacleNumber = data.obstacleNumber;
    }
    if (engine::SceneObject* root = built.root.get())
        root->addComponent<LevelBehavior>()._speed = track.speed;
}

engine::Template LevelBuilder::MakeTemplate(std::string trackPath) const {
    return TrackBuilder(library_).MakeTemplate(
        std::move(trackPath), [](engine::SceneObject& root, const BuiltTrack* built, const TrackData* track) {
            // A missing track still gets its level, so the map manager's rotation keeps working.
            if (!built || !track) {
                root.addComponent<LevelBehavior>();
                return;
            }
            // Dress is static, so the callback captures nothing and doesn't depend on this
            // builder's lifetime.
            Dress(*built, *track);
        });
}
