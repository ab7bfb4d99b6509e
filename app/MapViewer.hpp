#pragma once

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "app/MapViewRequest.hpp"
#include "engine/core/Handle.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/SceneryBuilder.hpp"
#include "scenes/TrackBuilder.hpp"

class ContentLibrary;

namespace engine {
class Engine;
class Camera;
class Light;
}  // namespace engine

namespace glasswalk {

// A still view of one map for designers: the theme's scenery, the level's track at its start,
// the character in the user's skin at the drag value (walking: at its x; posing: posed at
// value x duration), the game's main camera and the theme's light.
// No game managers run, so nothing moves but the walk cycle.
class MapViewer {
  public:
    struct View {
        engine::Handle<engine::Camera> camera;
        engine::Handle<engine::Light> light;
        BuiltScenery scenery;
        BuiltTrack track;
        BuiltCharacter character;
        AnimationName animation = AnimationName::Walk;
        PlayerState state = PlayerState::WalkState;
        float value = 0.5f;
    };

    // Builds the view into the engine's active scene. Every asset it needs is read and checked
    // first: a missing or damaged one, or a value outside 0..1, throws std::runtime_error naming
    // it, with nothing built.
    // The library must outlive the built objects (the timeline player keeps its asset).
    static View Build(engine::Engine& engine, ContentLibrary& library, const MapViewRequest& request);
};

}  // namespace glasswalk
