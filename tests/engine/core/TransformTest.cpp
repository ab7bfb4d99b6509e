#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.hpp"

using engine::Transform;

namespace {

TEST(Transform, EulerDegreesTurnYawThenPitchThenRoll) {
    // Zero angles take a shortcut past the trigonometry; the signs of zero must not matter.
    const glm::vec3 cases[] = {{0, 0, 0},    {0, 0, 90},   {30, 0, 0}, {0, -0.0f, 45}, {-0.0f, -0.0f, -0.0f},
                               {10, 20, 30}, {-45, 180, 0}};
    for (const glm::vec3& d : cases) {
        const glm::quat expected = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
        const glm::quat q = Transform::quatFromEuler(d);
        EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f) << d.x << ", " << d.y << ", " << d.z;
    }
}

TEST(Transform, AChildsWorldPositionFollowsEveryMoveOfItsParent) {
    engine::Engine e;
    engine::SceneObject& parent = e.createObject("parent");
    engine::SceneObject& child = e.createObject("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(child.transform().position(), glm::vec3(1, 0, 0));
    parent.transform().setLocalPosition({0, 2, 0});  // after the child's world matrix was worked out
    EXPECT_EQ(child.transform().position(), glm::vec3(1, 2, 0));
    parent.transform().setLocalScale(glm::vec3(3));
    parent.transform().setLocalPosition({0, 4, 0});  // twice before the next read
    EXPECT_EQ(child.transform().position(), glm::vec3(3, 4, 0));
}

}  // namespace
