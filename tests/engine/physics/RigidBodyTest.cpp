/*
 * Checks the constraint flag arithmetic of a rigid body and how setters treat unusable numbers:
 * mass refuses them with an error and keeps its old value, a zero joint axis leaves the default,
 * and twist limits are reordered and clamped.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/RigidBody.hpp"

using engine::BodyConstraints;

TEST(RigidBody, ConstraintsComplementStaysWithinTheFlags) {
    engine::Engine e;
    auto& body = e.createObject("character").addComponent<engine::RigidBody>();
    // Everything frozen except sliding sideways, the walking set-up.
    body.setConstraints(BodyConstraints::FreezeAll & ~BodyConstraints::FreezePositionX);
    EXPECT_FALSE(body.isFrozen(BodyConstraints::FreezePositionX));
    EXPECT_TRUE(body.isFrozen(BodyConstraints::FreezePositionY | BodyConstraints::FreezePositionZ));
    EXPECT_TRUE(body.isFrozen(BodyConstraints::FreezeRotation));
    // A combined mask counts as frozen when the whole of it is set; with X free, FreezeAll does
    // not.
    EXPECT_FALSE(body.isFrozen(BodyConstraints::FreezeAll));
    EXPECT_EQ(~BodyConstraints::None, BodyConstraints::FreezeAll);
    EXPECT_EQ(~BodyConstraints::FreezeAll, BodyConstraints::None);
}

TEST(RigidBody, BadValuesAreRefusedOrClamped) {
    engine::LogCapture logs;
    engine::Engine e;
    engine::SceneObject& bone = e.createObject("forearm");
    auto& body = bone.addComponent<engine::RigidBody>();
    body.setMass(2.5f);
    // Zero and NaN leave 2.5 in place and log one error apiece, hence the count of two below.
    body.setMass(0.0f);
    body.setMass(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(body.mass(), 2.5f);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(logs.contains("forearm"));

    auto& joint = bone.addComponent<engine::CharacterJoint>();
    joint.setAxis(glm::vec3(0.0f));
    EXPECT_EQ(joint.axis(), glm::vec3(1, 0, 0));
    // Given as 90 and -400, the pair comes back in ascending order with -400 clamped to -180.
    joint.setTwistLimits(90.0f, -400.0f);
    EXPECT_EQ(joint.lowTwistLimit(), -180.0f);
    EXPECT_EQ(joint.highTwistLimit(), 90.0f);
    EXPECT_EQ(joint.body(), &body);
}
