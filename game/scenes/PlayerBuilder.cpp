/*
 * Turns an object into the playable character or into its wall outline, both starting from the
 * same character builder. The player gets a ragdoll view and a controller wired to both models;
 * the outline gets only a follower, driven by the first model's timeline player. The template
 * wraps the outline path so that it can be run later on whatever root it is given.
 */
#include "scenes/PlayerBuilder.hpp"

#include <string>

#include "Scripts/Map/CharacterOutlineFollower.hpp"
#include "Scripts/RagdollElement.hpp"
#include "Scripts/RagdollView.hpp"
#include "Scripts/User/PlayerController.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "scenes/CharacterBuilder.hpp"

namespace {

// An element on every bone of the model, jointed to its parent bone; the model root has none.
void AddRagdollElements(engine::SceneObject& modelRoot) {
    // Starting from the children keeps the model root itself out of the visit.
    for (std::size_t i = 0; i < modelRoot.childCount(); ++i) {
        modelRoot.child(i).visit([&modelRoot](engine::SceneObject& bone) {
            const auto* box = bone.getComponent<engine::BoxCollider>();
            if (!box) return;  // a renderer's holder, not a bone
            auto& element = bone.addComponent<RagdollElement>();
            // A bone directly under the model root has no parent bone, so it stays unjointed and
            // is the top of the joint chain.
            element.isAddJoint = bone.parent() != &modelRoot;
            if (element.isAddJoint) element.jointTarget = bone.parent();
            const glm::vec3 size = box->size();
            // Volume times density: a box of 0.1 by 0.3 by 0.1 has a volume of 0.003 and weighs 3
            // kg.
            element.mass = size.x * size.y * size.z * PlayerBuilder::kBoneDensity;
        });
    }
}

}  // namespace

PlayerController& PlayerBuilder::Build(engine::SceneObject& root) const {
    const BuiltCharacter character = CharacterBuilder(library_).Build(root);

    auto& ragdoll = root.addComponent<RagdollView>();
    // Without a first model there are no bones to equip, and the ragdoll view keeps its default
    // root.
    if (character.first.root) {
        AddRagdollElements(*character.first.root);
        ragdoll.ragdollRoot = character.first.root;
    }
    ragdoll.rig = character.body;

    auto& player = root.addComponent<PlayerController>();
    player.userSO = &user_;
    player.library = &library_;
    player.playableDirector = character.first.player;
    player.playable2Director = character.second.player;
    player.char1 = {character.first.body, character.first.detail};
    player.char2 = {character.second.body, character.second.detail};
    player.characterRender = character.first.body;
    return player;
}

CharacterOutlineFollower& PlayerBuilder::BuildOutline(engine::SceneObject& root) const {
    CharacterBuilder::Options options;
    options.physics = false;
    options.material = library_.Material(kOutlineMaterial);
    const BuiltCharacter character = CharacterBuilder(library_).Build(root, options);
    // A ghost on the wall casts no shadow on the runway.
    if (auto* shadow = root.getComponent<engine::BlobShadow>()) shadow->setEnabled(false);

    auto& follower = root.addComponent<CharacterOutlineFollower>();
    follower.userSO = &user_;
    follower.library = &library_;
    // The walls are cut to the first model's silhouette.
    follower.playableDirector = character.first.player;
    return follower;
}

engine::Template PlayerBuilder::MakeOutlineTemplate() const {
    // The lambda holds its own copy of the builder, so the template may outlive this object. The
    // copy still refers to the same library and user asset.
    const PlayerBuilder builder = *this;
    return engine::Template{std::string(kOutlineName),
                            [builder](engine::SceneObject& root) { builder.BuildOutline(root); }};
}
