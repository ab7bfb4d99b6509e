/*
 * Exercises a perspective camera's conversions between world, viewport, screen and ray space, then
 * the lookup of the main camera. The fixture builds an engine, one object and its camera; the
 * tests move that object and compare results with positions worked out by hand. Screen coordinates
 * start at the lower left corner and carry the distance in front of the camera in z, which is what
 * makes the trip back to world space possible.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"

using engine::Camera;
using engine::Engine;
using engine::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The headless screen is 1080 x 1920; the camera stands at (0, 0, 10) looking down -z.
class CameraMaths : public ::testing::Test {
  protected:
    // Declaration order matters: object is created from e and camera from object, so both must
    // follow what they are built from.
    Engine e;
    SceneObject& object = e.createObject("Camera");
    Camera& camera = object.addComponent<Camera>();

    void SetUp() override { object.transform().setPosition({0, 0, 10}); }
};

}  // namespace

TEST_F(CameraMaths, WorldToScreenPutsTheViewEdgesOnTheScreenEdges) {
    // With a 60 degree vertical field of view, half the view height at distance 10 is 10 * tan(30)
    // = 5.77; the 1080/1920 aspect narrows the half width to 3.25.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    expectNear(camera.worldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f);
    expectNear(camera.worldToScreenPoint({0, halfHeight, 0}), {540, 1920, 10}, 1e-2f);
    expectNear(camera.worldToScreenPoint({-halfWidth, -halfHeight, 0}), {0, 0, 10}, 1e-2f);
    expectNear(camera.worldToViewportPoint({halfWidth, 0, 0}), {1, 0.5f, 10}, 1e-5f);
    EXPECT_LT(camera.worldToScreenPoint({0, 0, 20}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraMaths, TurnedCameraLooksAlongItsForwardWithRightOnTheRight) {
    object.transform().setPosition({0, 0, 0});
    object.transform().setEulerAngles({0, 90, 0});  // forward -z turns to -x, right to -z
    expectNear(camera.worldToScreenPoint({-5, 0, 0}), {540, 960, 5}, 1e-3f);
    // World -z is now on the right, so z = -1 must land beyond the centre column 540.
    EXPECT_GT(camera.worldToScreenPoint({-5, 0, -1}).x, 540.0f);
    EXPECT_GT(camera.worldToScreenPoint({-5, 1, 0}).y, 960.0f);
}

TEST_F(CameraMaths, ScreenToWorldUndoesWorldToScreen) {
    object.transform().setPosition({1, 5, 8});
    object.transform().setEulerAngles({-25, 10, 0});
    camera.setFieldOfView(50);
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, -3}, {-1.5f, 0.2f, 4}, {0.3f, 6, -20}};
    for (const glm::vec3& p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        const glm::vec3 screen = camera.worldToScreenPoint(p);
        expectNear(camera.screenToWorldPoint(screen), p, 1e-3f);
        expectNear(camera.viewportToScreenPoint(camera.screenToViewportPoint(screen)), screen, 1e-3f);
    }
}

TEST_F(CameraMaths, ViewportFollowsTheScreenSize) {
    expectNear(camera.screenToViewportPoint({270, 1440, 3}), {0.25f, 0.75f, 3}, 1e-6f);
    e.screen().setSize(2000, 1000);
    // 0.25 * 2000 = 500 and 0.75 * 1000 = 750, so the new size is used; z passes through
    // unchanged.
    expectNear(camera.viewportToScreenPoint({0.25f, 0.75f, 3}), {500, 750, 3}, 1e-4f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraMaths, RayThroughAPixelPassesThroughWhatIsDrawnThere) {
    object.transform().setEulerAngles({-15, 20, 0});
    const engine::Ray centre = camera.screenPointToRay({540, 960});
    expectNear(centre.direction, object.transform().forward(), 1e-4f);
    // The ray starts on the near plane, not at the camera position; for the centre ray that
    // offset, measured along the direction, equals nearClip.
    EXPECT_NEAR(glm::dot(centre.origin - object.transform().position(), centre.direction), camera.nearClip(),
                1e-4f);

    const glm::vec3 target(3, -2, -6);
    const glm::vec3 screen = camera.worldToScreenPoint(target);
    const engine::Ray ray = camera.screenPointToRay(glm::vec2(screen));
    // With a unit direction this is the distance to the point of the ray nearest the target; the
    // two points coincide only if the ray really goes through the target.
    const float along = glm::dot(target - ray.origin, ray.direction);
    expectNear(ray.point(along), target, 1e-3f);
}

TEST(MainCamera, IsTheCameraOfTheFirstActiveTaggedObject) {
    Engine e;
    EXPECT_EQ(Camera::main(e), nullptr);
    e.createObject("Untagged").addComponent<Camera>();
    SceneObject& inactive = e.createObject("Inactive");
    inactive.setTag("MainCamera");
    inactive.addComponent<Camera>();
    inactive.setActive(false);
    SceneObject& first = e.createObject("First");
    first.setTag("MainCamera");
    Camera& firstCam = first.addComponent<Camera>();
    SceneObject& second = e.createObject("Second");
    second.setTag("MainCamera");
    Camera& secondCam = second.addComponent<Camera>();
    EXPECT_EQ(Camera::main(e), &firstCam);

    inactive.setActive(true);  // earlier in the scene: a new lookup would find it, the cache keeps First
    EXPECT_EQ(Camera::main(e), &firstCam);
    // Must be inactive again before First loses its tag, or the fresh lookup would return this
    // object's camera instead of Second's.
    inactive.setActive(false);

    first.setTag("Untagged");
    EXPECT_EQ(Camera::main(e), &secondCam);
    // Second is the last candidate: First is untagged and Inactive is switched off.
    e.destroy(second);
    e.frame(kFrame);
    EXPECT_EQ(Camera::main(e), nullptr);
    first.setTag("MainCamera");
    firstCam.setEnabled(false);
    EXPECT_EQ(Camera::main(e), nullptr) << "a disabled camera is not the main camera";
    firstCam.setEnabled(true);
    EXPECT_EQ(Camera::main(e), &firstCam);
}
