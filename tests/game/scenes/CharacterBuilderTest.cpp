/*
 * Checks the built character against the content data it comes from: bones with their boxes,
 * materials, outfits and poses. Each test builds through CharacterBuilder into a bare engine and
 * loads the same data from the library to compare with. The wardrobe test changes the body's
 * material and runs a frame before it looks at the outfit, while the pose test drives the timeline
 * player by hand and runs no frame at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ColorText.hpp"
#include "content/ContentLibrary.hpp"
#include "content/LookData.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/CharacterPoser.hpp"
#include "scenes/Wardrobe.hpp"

namespace {

// Googletest makes a new fixture for each test, so objects and materials changed in one test are
// not seen by the next.
class CharacterBuilderTest : public ::testing::Test {
  protected:
    engine::Engine e;
    ContentLibrary library;
};

TEST_F(CharacterBuilderTest, BuildsThePlayerWithABoxColliderOnEveryBoneOfBothModels) {
    const BuiltCharacter built = CharacterBuilder(library).Build(e.createObject("Character"));
    ASSERT_TRUE(built.root && built.body && built.first.root && built.second.root);
    EXPECT_EQ(built.root->tag(), "Player");
    // The rigid body sits on the character's root, above both models, not on either of them.
    EXPECT_EQ(built.root->getComponent<engine::RigidBody>(), built.body.get());

    for (const BuiltModel* model : {&built.first, &built.second}) {
        const auto data = library.Load<CharacterData>(
            model->root->name() == "Model_01" ? "characters/Model_01" : "characters/Model_02");
        ASSERT_TRUE(data);
        for (const CharacterData::Bone& bone : data->bones) {
            // The walk compares every visited object by name and keeps the last match. A bone
            // missing from the rig leaves this null, and the ASSERT below stops the test before it
            // is dereferenced.
            engine::SceneObject* found = nullptr;
            model->root->visit([&](engine::SceneObject& o) {
                if (o.name() == bone.name) found = &o;
            });
            ASSERT_NE(found, nullptr) << bone.name;
            EXPECT_NE(found->getComponent<engine::BoxCollider>(), nullptr) << bone.name;
            EXPECT_FALSE(found->getComponent<engine::BoxCollider>()->isTrigger());
            EXPECT_EQ(found->layer(), CharacterBuilder::kCharacterLayer) << bone.name;
        }
        EXPECT_EQ(model->body->sharedMaterial(), library.Material(data->body.material));
        EXPECT_EQ(model->detail->limbs().size(), data->detail.limbs.size());
    }
    // Skin_01 is worn to begin with: the first model shows, the second waits for Skin_07.
    EXPECT_TRUE(built.first.body->visible() && built.first.detail->visible());
    // With the || inside EXPECT_FALSE, one visible renderer of the two is enough to fail.
    EXPECT_FALSE(built.second.body->visible() || built.second.detail->visible());
}

TEST_F(CharacterBuilderTest, APoseCopyHasNoPhysicsAndTakesTheGivenMaterial) {
    CharacterBuilder::Options options;
    // Without physics the copy must lose its boxes, its rigid body and the Player tag, so it can
    // be neither touched nor taken for the player.
    options.physics = false;
    options.material = library.Material("materials/Outline");
    engine::SceneObject& root = e.instantiate(CharacterBuilder(library).MakeTemplate(options));
    EXPECT_EQ(root.tag(), "Untagged");
    EXPECT_TRUE(root.getComponentsInChildren<engine::BoxCollider>(true).empty());
    EXPECT_EQ(root.getComponent<engine::RigidBody>(), nullptr);
    // A silhouette: body and hair only, no face, outfit or outline.
    const auto renderers = root.getComponentsInChildren<engine::SkinnedRenderer>(true);
    // Two models with a body and a hair renderer each: 2 x 2 = 4. A face part or outfit piece left
    // in the copy would raise the count.
    EXPECT_EQ(renderers.size(), 4u);
    for (auto* renderer : renderers) {
        EXPECT_EQ(renderer->sharedMaterial(), options.material);
        EXPECT_FALSE(renderer->outlined());
    }
}

// The wardrobe dresses a model in the look of whatever its body wears, after the frame, and
// touches neither colliders nor the silhouette's hair limbs.
TEST_F(CharacterBuilderTest, TheWardrobeDressesTheModelInTheLookOfTheBodysMaterial) {
    const BuiltCharacter built = CharacterBuilder(library).Build(e.createObject("Character"));
    const BuiltModel& model = built.first;
    ASSERT_TRUE(model.wardrobe);
    // Lists the centre and size of each box under the model, in the order they are found.
    // Comparing two such lists shows a box that was moved, resized, added or removed.
    const auto boxes = [&] {
        std::vector<glm::vec3> out;
        for (const auto* box : model.root->getComponentsInChildren<engine::BoxCollider>(true)) {
            out.push_back(box->centre());
            out.push_back(box->size());
        }
        return out;
    };
    // Taken before the first change of material and compared after each case, so a change made by
    // any one look is caught.
    const std::vector<glm::vec3> colliders = boxes();
    const std::vector<engine::LimbShape> hairLimbs = model.detail->limbs();
    const auto ownHair = library.Material("materials/Hair_01");
    EXPECT_EQ(model.wardrobe->ownHair, ownHair);
    ASSERT_FALSE(model.parts.empty()) << "the face";
    for (const auto& part : model.parts)
        EXPECT_FALSE(part->outlined()) << part->object().name();

    struct Case {
        const char* material;
        const char* look;  // empty: none
    };
    // The cases run on one model, so each starts from what the last one left. Wood has no look and
    // must take off what Skin_03 put on, and Skin_01 must then dress the model again.
    for (const Case c :
         {Case{"materials/Skin_04", "looks/Skin_04"}, Case{"materials/Skin_03", "looks/Skin_03"},
          Case{"materials/Wood", ""}, Case{"materials/Skin_01", "looks/Skin_01"}}) {
        SCOPED_TRACE(c.material);
        model.body->setSharedMaterial(library.Material(c.material));
        // Setting the material does not dress the model by itself. The wardrobe follows the body
        // after a frame, so the outfit is read only once one has run.
        e.frame(1.0 / 60.0);
        // An empty string's first character is the terminating zero, so a case without a look gets
        // null and nothing is loaded.
        const auto look = *c.look ? library.Load<LookData>(c.look) : nullptr;
        const std::vector<engine::SkinnedRenderer*> outfit = model.wardrobe->Outfit();
        if (!look) {
            EXPECT_EQ(model.detail->sharedMaterial(), ownHair);
            EXPECT_TRUE(outfit.empty());
        } else {
            EXPECT_EQ(model.detail->sharedMaterial()->color(), *ParseColor(look->hair));
            // ASSERT, because the loop below indexes both lists with the same i.
            ASSERT_EQ(outfit.size(), look->parts.size());
            for (std::size_t i = 0; i < outfit.size(); ++i) {
                EXPECT_EQ(outfit[i]->object().name(), look->parts[i].name);
                EXPECT_EQ(outfit[i]->sharedMaterial()->color(), *ParseColor(look->parts[i].color));
                EXPECT_EQ(outfit[i]->limbs().size(), look->parts[i].limbs.size());
                EXPECT_TRUE(outfit[i]->visible() && outfit[i]->outlined());
                EXPECT_EQ(outfit[i]->posedLimbs().size(), look->parts[i].limbs.size()) << "on the rig";
            }
        }
        // Pieces of an earlier, longer look are left hidden.
        std::size_t shown = 0;
        for (const auto* r : model.root->getComponentsInChildren<engine::SkinnedRenderer>(true))
            if (r->visible()) ++shown;
        // Body and hair make the 2, then come the face parts and the outfit. With three face parts
        // and four outfit pieces, 2 + 3 + 4 = 9 renderers would show; one piece left over from an
        // earlier look would make it 10.
        EXPECT_EQ(shown, 2 + model.parts.size() + outfit.size());
        EXPECT_EQ(boxes(), colliders);
        EXPECT_EQ(model.detail->limbs().size(), hairLimbs.size());
    }
    // Hidden with the body, as the player hides the model a skin does not use.
    model.body->setVisible(false);
    // No frame runs between hiding the body and this check, so the other renderers must already be
    // hidden when setVisible returns.
    for (const auto* r : model.root->getComponentsInChildren<engine::SkinnedRenderer>(true))
        EXPECT_FALSE(r->visible()) << r->object().name();
}

// The checker and the walls' cut-outs pose the character from its data; the game poses the built
// rig with its timeline players. Both must put every bone box in the same place.
TEST_F(CharacterBuilderTest, ThePoserMatchesTheRigPosedByItsTimelinePlayer) {
    const BuiltCharacter built = CharacterBuilder(library).Build(e.createObject("Character"));
    const auto data = library.Load<CharacterData>("characters/Model_01");
    const CharacterPoser poser(*data);
    for (const char* name : {"animations/Pose_03", "animations/Pose_05", "animations/Walk"}) {
        const auto timeline = library.Timeline(name);
        ASSERT_TRUE(timeline);
        // The two ends of the timeline and a point between them, where the pose may have to be
        // interpolated.
        for (float value : {0.0f, 0.37f, 1.0f}) {
            // Scales the 0 to 1 value to the timeline's own length: on one of 2 seconds, 0.37 is
            // 0.74 seconds.
            const float time = value * timeline->duration();
            built.first.player->setAsset(timeline.get());
            built.first.player->setTime(time);
            // Poses the rig at once, without a frame; the asset and the time must be set before
            // it.
            built.first.player->evaluate();

            std::vector<glm::mat4> pose;
            poser.Pose(timeline.get(), time, pose);
            std::vector<engine::OrientedBox> expected;
            // The model root's world matrix brings the poser's boxes into world space, where
            // worldBox() gives the rig's.
            poser.ColliderBoxes(pose, built.first.root->transform().worldMatrix(), expected);

            std::vector<engine::OrientedBox> actual;
            // Collected in the order of the data's bones, so that index i means the same bone in
            // both lists.
            for (const CharacterData::Bone& bone : data->bones) {
                engine::SceneObject* found = nullptr;
                built.first.root->visit([&](engine::SceneObject& o) {
                    if (o.name() == bone.name) found = &o;
                });
                actual.push_back(found->getComponent<engine::BoxCollider>()->worldBox());
            }
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t i = 0; i < actual.size(); ++i) {
                const float centreGap = glm::length(actual[i].centre() - expected[i].centre());
                EXPECT_LT(centreGap, 1e-4f) << name << " at " << value << ", bone " << data->bones[i].name;
                // The centre alone would miss a turned or resized box. The three half edges fix
                // its direction and its size as well.
                for (int k = 0; k < 3; ++k)
                    EXPECT_LT(glm::length(actual[i].halfEdge(k) - expected[i].halfEdge(k)), 1e-4f);
            }
        }
    }
}

}  // namespace
