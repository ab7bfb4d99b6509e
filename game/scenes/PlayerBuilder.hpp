#pragma once

#include <string_view>

#include "engine/core/Scene.hpp"

namespace engine {
class SceneObject;
}

class CharacterOutlineFollower;
class ContentLibrary;
class PlayerController;
struct UserSO;

// The player as the game scene holds it: the character (CharacterBuilder) with its controller wired
// to both models' timeline players, their renderers for the skin switch and the rigid body; the
// ragdoll view, with an element on every bone of the first model; and the pose outline's template,
// a copy of the character without physics in a see-through glowing material.
class PlayerBuilder {
  public:
    static constexpr std::string_view kOutlineMaterial = "materials/Outline";
    // Named after the map manager's field that holds the instance.
    static constexpr std::string_view kOutlineName = "_characterOutLine";
    // Body density (kg per cubic unit): the bone elements' masses come from their collider boxes.
    static constexpr float kBoneDensity = 1000.0f;

    // Both must outlive what is built, and the templates made.
    PlayerBuilder(ContentLibrary& library, UserSO& user) : library_(library), user_(user) {}

    // Builds the player on `root`; its components are created when the caller's build ends.
    PlayerController& Build(engine::SceneObject& root) const;
    CharacterOutlineFollower& BuildOutline(engine::SceneObject& root) const;
    engine::Template MakeOutlineTemplate() const;

  private:
    ContentLibrary& library_;
    UserSO& user_;
};
