#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "content/CharacterData.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedRenderer.hpp"

class ContentLibrary;

class Wardrobe;

// One character model as built: its root (carrying the timeline player that poses its bones),
// the body renderer that takes the skin's material, the hair renderer, the face and skin parts
// (shown with the body) and the wardrobe that dresses the model in its skin's look.
struct BuiltModel {
    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::TimelinePlayer> player;
    engine::Handle<engine::SkinnedRenderer> body;
    engine::Handle<engine::SkinnedRenderer> detail;
    std::vector<engine::Handle<engine::SkinnedRenderer>> parts;
    engine::Handle<Wardrobe> wardrobe;  // none on a copy drawn in one material
};

struct BuiltCharacter {
    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::RigidBody> body;  // none without physics
    BuiltModel first;                        // every skin but Skin_07
    BuiltModel second;                       // Skin_07
};

// Builds the character from content/characters/: a root tagged "Player" with the rigid body, and
// under it the two models, each a bone hierarchy with a box collider on every bone (physics layer
// 3, so contacts follow the pose) and its renderers. The first model shows, the second is hidden.
// Body, hair and outfit are outlined (the scene's character outline); the face parts are not.
class CharacterBuilder {
  public:
    static constexpr std::array<std::string_view, 2> kModelPaths{"characters/Model_01",
                                                                 "characters/Model_02"};
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr int kCharacterLayer = 3;
    // The least cosine between a face part's front and the eye at which it is drawn.
    static constexpr float kFrontFacing = -0.75f;

    struct Options {
        // Off for copies that only show a pose (the pose outline): no body, colliders or tag.
        bool physics = true;
        // Drawn with this material on the body and hair instead of the models' own, with no face,
        // outfit or outline: a silhouette.
        std::shared_ptr<engine::Material> material;
    };

    explicit CharacterBuilder(ContentLibrary& library) : library_(library) {}

    // Builds under `root` (named "Character"). A model whose data is missing is left out and logged.
    BuiltCharacter Build(engine::SceneObject& root, const Options& options) const;
    BuiltCharacter Build(engine::SceneObject& root) const { return Build(root, Options{}); }
    // A template of the whole character; the library must outlive it.
    engine::Template MakeTemplate(Options options) const;
    engine::Template MakeTemplate() const { return MakeTemplate(Options{}); }

    // One model from its data under `parent`.
    static BuiltModel BuildModel(engine::SceneObject& parent, const CharacterData& data,
                                 ContentLibrary& library, const Options& options);

  private:
    ContentLibrary& library_;
};
