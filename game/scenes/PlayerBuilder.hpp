#pragma once

#include <string_view>

#include "engine/core/Scene.hpp"

namespace engine {
class SceneObject;
}

class ContentLibrary;
class PlayerController;
struct UserSO;

// The player as the game scene holds it: the character (CharacterBuilder) with its controller wired
// to both models' timeline players, their renderers for the skin switch and the rigid body; and the
// ragdoll view, with an element on every bone of the first model.
class PlayerBuilder {
  public:
    // Body density (kg per cubic unit): the bone elements' masses come from their collider boxes.
    static constexpr float kBoneDensity = 1000.0f;

    // Both must outlive what is built.
    PlayerBuilder(ContentLibrary& library, UserSO& user) : library_(library), user_(user) {}

    // Builds the player on `root`; its components are created when the caller's build ends.
    PlayerController& Build(engine::SceneObject& root) const;

  private:
    ContentLibrary& library_;
    UserSO& user_;
};
