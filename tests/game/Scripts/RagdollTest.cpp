/*
 * Checks the ragdoll components from the gathering of elements, through the player's skeleton,
 * down to one jointed pair. An element's CreateRagdoll makes its body, and its joint if it wants
 * one, at once, but the joint is tied to the target's body only when the frame runs. Removal is
 * likewise checked after a frame. The view's own hooks leave the player's bones as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/RagdollElement.hpp"
#include "Scripts/RagdollView.hpp"
#include "common/PlayerWorld.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/RigidBody.hpp"

using testing_support::PlayerWorld;

namespace {

// Keeps the order of the list and dereferences each handle, so the elements must still be alive.
std::vector<std::string> Names(const std::vector<engine::Handle<RagdollElement>>& elements) {
    std::vector<std::string> out;
    for (const auto& e : elements)
        out.push_back(e->object().name());
    return out;
}

}  // namespace

TEST(RagdollTest, TheViewCollectsTheElementsOnActiveObjectsAtOrBelowItsRoot) {
    engine::Engine e;
    RagdollView* view = nullptr;
    // The root is assigned inside the build function, after the view is added; the list is filled
    // by the time instantiate returns.
    e.instantiate(engine::Template{"Character", [&view](engine::SceneObject& root) {
                                       engine::SceneObject& hips = root.createChild("Hips");
                                       hips.addComponent<RagdollElement>();
                                       hips.createChild("Spine").addComponent<RagdollElement>();
                                       engine::SceneObject& off = hips.createChild("Off");
                                       off.addComponent<RagdollElement>();
                                       off.createChild("Below").addComponent<RagdollElement>();
                                       off.setActive(false);
                                       root.createChild("Outside").addComponent<RagdollElement>();
                                       view = &root.addComponent<RagdollView>();
                                       view->ragdollRoot = hips;
                                   }});
    // The root itself counts. Below is switched on but hangs under an inactive parent, and Outside
    // is a sibling of the root.
    EXPECT_EQ(Names(view->ragdollElement), (std::vector<std::string>{"Hips", "Spine"}));
}

TEST(RagdollTest, ThePlayersBonesCarryElementsThatNothingDrives) {
    PlayerWorld w({AnimationName::Pose_01});
    auto* view = w.player->object().getComponent<RagdollView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ragdollElement.size(), 17u);
    for (const auto& element : view->ragdollElement) {
        const std::string& bone = element->object().name();
        EXPECT_GT(element->mass, 0.0f) << bone;
        // Hips is the top of the chain and has nothing to be jointed to; the other bones each
        // target their parent object.
        EXPECT_EQ(element->isAddJoint, bone != "Hips") << bone;
        if (element->isAddJoint) {
            EXPECT_EQ(element->jointTarget.get(), element->object().parent()) << bone;
        }
    }
    // Both hooks leave the bones without bodies or joints.
    view->CreateRagdoll();
    w.Frames(1);
    view->DestroyRagdoll();
    w.Frames(1);
    // The search covers the whole player, so a body added to a bone would raise the count to two.
    EXPECT_EQ(w.player->object().getComponentsInChildren<engine::RigidBody>().size(), 1u);
    EXPECT_TRUE(w.player->object().getComponentsInChildren<engine::CharacterJoint>().empty());
}

TEST(RagdollTest, AnElementJointsItsBodyToItsTargetsOnceTheFrameEndsAndRemovesBoth) {
    engine::Engine e;
    engine::HeadlessBackend backend(e);
    engine::SceneObject& upper = e.createObject("UpperArm");
    engine::SceneObject& lower = upper.createChild("LowerArm");
    auto& parent = upper.addComponent<RagdollElement>();
    parent.mass = 2.0f;
    auto& child = lower.addComponent<RagdollElement>();
    child.isAddJoint = true;
    child.jointTarget = upper;
    child.mass = 1.5f;

    // The child first: its joint can only be connected once the parent's body exists.
    child.CreateRagdoll();
    parent.CreateRagdoll();
    ASSERT_TRUE(child.rig && child.joint && parent.rig);
    // isAddJoint was left unset on the upper arm, so it gets a body only.
    EXPECT_FALSE(parent.joint);
    EXPECT_EQ(child.rig->mass(), 1.5f);
    EXPECT_EQ(parent.rig->mass(), 2.0f);
    // Both bodies exist by now, yet the joint stays unconnected until the frame runs; that delay
    // makes the order of the two calls above irrelevant.
    EXPECT_EQ(child.joint->connectedBody(), nullptr);
    backend.runFrame();
    EXPECT_EQ(child.joint->connectedBody(), parent.rig.get());

    child.DestroyRagdoll();
    parent.DestroyRagdoll();
    backend.runFrame();
    EXPECT_EQ(lower.getComponent<engine::RigidBody>(), nullptr);
    EXPECT_EQ(lower.getComponent<engine::CharacterJoint>(), nullptr);
    EXPECT_EQ(upper.getComponent<engine::RigidBody>(), nullptr);
}
