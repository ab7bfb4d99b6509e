/*
 * Turns character data into scene objects. BuildModel makes one model: first the bone tree, with
 * collider boxes worked out by CharacterPoser, then the renderers that are rigged to it, then the
 * wardrobe and the timeline player. Build puts both models under one root along with the shadow
 * and, if wanted, the rigid body, and MakeTemplate wraps Build so that copies can be made later.
 * Options decides between a full character and a plain one-material copy without physics.
 */
#include "scenes/CharacterBuilder.hpp"

#include <map>
#include <string>

#include "content/ContentLibrary.hpp"
#include "content/VectorData.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "scenes/CharacterPoser.hpp"
#include "scenes/Wardrobe.hpp"

namespace {

void SetLayerBelow(engine::SceneObject& object, int layer) {
    object.visit([layer](engine::SceneObject& o) { o.setLayer(layer); });
}

std::vector<engine::LimbShape> ShapesOf(const CharacterData::Renderer& renderer) {
    std::vector<engine::LimbShape> shapes;
    shapes.reserve(renderer.limbs.size());
    for (const CharacterData::Limb& limb : renderer.limbs)
        shapes.push_back(limb.ToShape());
    return shapes;
}

// A material in the options wins over the one named in the data, which is then not looked up at
// all.
engine::SkinnedRenderer& AddRenderer(engine::SceneObject& modelRoot, const CharacterData::Renderer& data,
                                     ContentLibrary& library, const CharacterBuilder::Options& options) {
    engine::SceneObject& holder = modelRoot.createChild(data.name.empty() ? "Renderer" : data.name);
    auto& renderer = holder.addComponent<engine::SkinnedRenderer>();
    renderer.setRigRoot(modelRoot);
    renderer.setLimbs(ShapesOf(data));
    renderer.setSharedMaterial(options.material ? options.material : library.Material(data.material));
    return renderer;
}

}  // namespace

BuiltModel CharacterBuilder::BuildModel(engine::SceneObject& parent, const CharacterData& data,
                                        ContentLibrary& library, const Options& options) {
    BuiltModel built;
    engine::SceneObject& modelRoot = parent.createChild(data.name);
    built.root = modelRoot;

    const CharacterPoser poser(data);
    std::map<std::string, engine::SceneObject*, std::less<>> bones;
    for (std::size_t i = 0; i < data.bones.size(); ++i) {
        const CharacterData::Bone& b = data.bones[i];
        // Only bones already created can be found, so a bone whose parent is empty, unknown or
        // listed later hangs from the model root. CharacterPoser resolves parents the same way,
        // which keeps its poses equal to this tree.
        auto parentBone = bones.find(b.parent);
        engine::SceneObject& host = parentBone != bones.end() ? *parentBone->second : modelRoot;
        engine::SceneObject& bone = host.createChild(b.name);
        bone.transform().setLocalPosition(ToVec3(b.position));
        bone.transform().setLocalEulerAngles(ToVec3(b.rotation));
        if (options.physics) {
            // The poser keeps its colliders in the order of data.bones, so the same index fits
            // both. A zero size marks a bone without a body limb, which gets no collider.
            const CharacterPoser::ColliderBox& box = poser.Colliders()[i];
            if (box.size != glm::vec3(0.0f))
                bone.addComponent<engine::BoxCollider>(box.centre, box.size, false);
        }
        // emplace keeps the first entry, so if two bones share a name, later children attach to
        // the first.
        bones.emplace(b.name, &bone);
    }
    engine::SkinnedRenderer& body = AddRenderer(modelRoot, data.body, library, options);
    engine::SkinnedRenderer& hair = AddRenderer(modelRoot, data.detail, library, options);
    built.body = body;
    built.detail = hair;
    hair.setShownWith(built.body);
    // A copy in one material stops at body and hair: its `parts` stay empty and its `wardrobe`
    // handle unset.
    if (!options.material) {
        body.setOutlined(true);
        hair.setOutlined(true);
        for (const CharacterData::Renderer& part : data.parts) {
            engine::SkinnedRenderer& renderer = AddRenderer(modelRoot, part, library, options);
            renderer.setShownWith(built.body);
            // Features on the head's front half show until the eye is about 135 degrees round.
            if (!part.front.empty()) renderer.setFront(ToVec3(part.front), kFrontFacing);
            built.parts.emplace_back(&renderer);
        }
        // Dress() runs right here, so the fields must be set before it. ownHair is taken first so
        // that it holds the material from the model's data.
        auto& wardrobe = modelRoot.addComponent<Wardrobe>();
        wardrobe.library = &library;
        wardrobe.body = built.body;
        wardrobe.hair = built.detail;
        wardrobe.ownHair = hair.sharedMaterial();
        wardrobe.Dress();
        built.wardrobe = wardrobe;
    }
    built.player = modelRoot.addComponent<engine::TimelinePlayer>();
    return built;
}

BuiltCharacter CharacterBuilder::Build(engine::SceneObject& root, const Options& options) const {
    BuiltCharacter built;
    built.root = root;
    if (options.physics) {
        root.setTag(std::string(kPlayerTag));
        auto& body = root.addComponent<engine::RigidBody>();
        body.setKinematic(true);
        built.body = body;
    }
    auto& shadow = root.addComponent<engine::BlobShadow>();
    shadow.setRadius(0.38f);
    shadow.setOpacity(0.45f);

    // The index, not the number of models loaded, picks the slot: if the first is missing, its
    // handles stay empty and the second still goes to `second`, hidden. A third path would
    // overwrite `second`.
    for (std::size_t i = 0; i < kModelPaths.size(); ++i) {
        const auto data = library_.Load<CharacterData>(kModelPaths[i]);
        if (!data) {
            engine::Log::error(engine::formatText("Character model {0} is missing", {kModelPaths[i]}));
            continue;
        }
        BuiltModel model = BuildModel(root, *data, library_, options);
        // Only body and hair are hidden by hand, as the other parts were tied to the body with
        // setShownWith. The objects, bones and colliders stay in place.
        if (i == 1) {
            model.body->setVisible(false);
            model.detail->setVisible(false);
        }
        (i == 0 ? built.first : built.second) = model;
    }
    // Comes last because the visit reaches only objects that exist by now; a bone added later
    // would keep its own layer.
    if (options.physics) SetLayerBelow(root, kCharacterLayer);
    return built;
}

// The lambda holds the library and a copy of the options, not this builder, so the builder may go
// away before the template is used. The copied options also keep the material alive.
engine::Template CharacterBuilder::MakeTemplate(Options options) const {
    ContentLibrary& library = library_;
    return engine::Template{"Character", [&library, options](engine::SceneObject& root) {
                                CharacterBuilder(library).Build(root, options);
                            }};
}
