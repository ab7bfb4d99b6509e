/*
 * Checks how the render model turns scene components into a RenderFrame, without drawing anything.
 * Renderers enter and leave its lists as they are enabled, activated or destroyed; collect then
 * refills one frame for one camera with sorted draw items, light, ambient colour and counts. The
 * tests place objects at known positions and compare the items' order, matrices and sizes with
 * values worked out by hand. The last test lets the engine drive a StatsRenderer, which adds up
 * the counts of all cameras in a frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "engine/render/StatsRenderer.hpp"

using engine::DrawItem;
using engine::Engine;
using engine::Material;
using engine::MeshRenderer;
using engine::RenderFrame;
using engine::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A camera at (0, 1, 10) looking down -z at a track of boxes.
class RenderScene : public ::testing::Test {
  protected:
    // The engine has to come first: the camera references below are made from it, and members are
    // initialized in the order they are declared.
    Engine e;
    SceneObject& cameraObject = e.createObject("Camera");
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    std::shared_ptr<const engine::Mesh> box = engine::Primitives::shared(engine::PrimitiveType::Box);
    std::shared_ptr<Material> wood = std::make_shared<Material>("Wood");
    std::shared_ptr<Material> tinted =
        std::make_shared<Material>("Tinted", glm::vec4(1, 1, 1, 0.5f), engine::Transparency::Transparent);
    RenderFrame frame;

    void SetUp() override { cameraObject.transform().setPosition({0, 1, 10}); }

    // Adds a box with the shared mesh and returns its renderer, which a test can hide, disable or
    // move through its object.
    MeshRenderer& boxAt(const char* name, const glm::vec3& at, std::shared_ptr<Material> material) {
        SceneObject& o = e.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<MeshRenderer>(box, std::move(material));
    }
    void collect() { e.renderModel().collect(camera, frame); }
    // Reads names through each item's source pointer, so it must be called while the renderers of
    // that frame still exist.
    static std::vector<std::string> names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& d : items)
            out.push_back(d.source->name());
        return out;
    }
};

}  // namespace

TEST_F(RenderScene, ListsFollowTheComponentLifecycle) {
    MeshRenderer& a = boxAt("A", {0, 0, 0}, wood);
    MeshRenderer& b = boxAt("B", {0, 0, -2}, wood);
    // A reference to the live list, so the checks below see later changes without asking for it
    // again.
    const auto& listed = e.renderModel().listed<MeshRenderer>();
    EXPECT_EQ(listed, (std::vector<MeshRenderer*>{&a, &b}));

    a.setEnabled(false);
    EXPECT_EQ(listed, (std::vector<MeshRenderer*>{&b}));
    a.setEnabled(true);
    b.object().setActive(false);
    EXPECT_EQ(listed, (std::vector<MeshRenderer*>{&a}));
    b.object().setActive(true);
    e.destroy(a.object());
    // The frame is run so that the destroy has taken effect before the list is checked.
    e.frame(kFrame);
    EXPECT_EQ(listed, (std::vector<MeshRenderer*>{&b}));
    collect();
    EXPECT_EQ(frame.stats.meshItems, 1u);
}

TEST_F(RenderScene, CollectsWhatTheCameraSeesInDrawingOrder) {
    // Distances along the view from z = 10: Near 5, Far 15, GlassFar 18, GlassNear 8, and the wall
    // 13. "Behind" at z = 20 is at the camera's back.
    boxAt("Near", {0, 0, 5}, wood);
    boxAt("Far", {0, 0, -5}, wood);
    boxAt("GlassFar", {1, 0, -8}, tinted);
    boxAt("GlassNear", {-1, 0, 2}, tinted);
    boxAt("Behind", {0, 0, 20}, wood);
    boxAt("Hidden", {0, 0, 0}, wood).setVisible(false);
    MeshRenderer& other = boxAt("OtherLayer", {0, 0, 0}, wood);
    other.object().setLayer(5);
    // Clears bit 5 of the mask, so the camera skips layer 5 and sees the other layers.
    camera.setCullingMask(~(1u << 5));
    SceneObject& wall = e.createObject("Wall");
    wall.transform().setPosition({0, 0, -3});
    wall.addComponent<engine::GlassPanel>();
    SceneObject& sun = e.createObject("Sun");
    sun.transform().setEulerAngles({-50, 30, 0});
    engine::Light& light = sun.addComponent<engine::Light>();
    e.renderModel().settings().ambientColor = {0.2f, 0.2f, 0.3f};

    collect();
    // Opaque items go from near to far. Transparent ones go from far to near, 18, 13, 8, because
    // blending needs what lies behind to be drawn first; the glass panel is sorted in among the
    // meshes.
    EXPECT_EQ(names(frame.opaque), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(names(frame.transparent), (std::vector<std::string>{"GlassFar", "Wall", "GlassNear"}));
    EXPECT_EQ(frame.transparent[1].kind, DrawItem::Kind::GlassPanel);
    // Only "Behind" counts as culled; the hidden box and the one on the masked layer are left out
    // without being counted.
    EXPECT_EQ(frame.stats.culled, 1u);
    EXPECT_EQ(frame.stats.drawItems(), 5u);
    ASSERT_TRUE(frame.light.present);
    EXPECT_NEAR(glm::length(frame.light.direction - light.direction()), 0.0f, 1e-6f);
    EXPECT_EQ(frame.ambient, glm::vec3(0.2f, 0.2f, 0.3f));
    EXPECT_EQ(frame.view, camera.viewMatrix());
}

TEST_F(RenderScene, SkinnedCharacterIsDrawnLimbByLimbAtItsBones) {
    engine::LogCapture log;
    SceneObject& character = e.createObject("Character");
    SceneObject& rig = character.createChild("Rig");
    SceneObject& hips = rig.createChild("Hips");
    hips.transform().setLocalPosition({0, 1, 0});
    SceneObject& arm = hips.createChild("LeftArm");
    arm.transform().setLocalPosition({0, 0.4f, 0});
    arm.transform().setLocalEulerAngles({0, 0, 90});  // +y of the arm points along world -x
    engine::SkinnedRenderer& body = character.addComponent<engine::SkinnedRenderer>();
    body.setRigRoot(&rig);
    // The rig has no bone "Tail", so that limb is skipped with a warning and the other two are
    // still drawn.
    body.setLimbs({{.bone = "Hips", .length = 0.5f, .radius = 0.15f},
                   {.bone = "LeftArm", .kind = engine::LimbShape::Kind::Box, .length = 0.6f, .radius = 0.05f},
                   {.bone = "Tail"}});
    engine::SkinnedRenderer& hair = character.addComponent<engine::SkinnedRenderer>();
    hair.setRigRoot(&rig);
    hair.setLimbs({{.bone = "LeftArm", .length = 0.2f, .radius = 0.2f, .offset = {0, 0.6f, 0}}});

    // Collecting twice shows that the missing bone is reported once and that the counts start
    // afresh: 3 limbs, not 6.
    collect();
    collect();
    ASSERT_EQ(frame.stats.limbItems, 3u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("no bone 'Tail'"));
    const auto armLimb = std::find_if(frame.opaque.begin(), frame.opaque.end(), [](const DrawItem& d) {
        return d.limbShape == engine::LimbShape::Kind::Box;
    });
    ASSERT_NE(armLimb, frame.opaque.end());
    // Column 3 of the matrix is the limb's origin, hips 1 plus arm 0.4, so y = 1.4. Column 1 is
    // its own y axis, which the 90 degree turn about z takes to -x.
    EXPECT_NEAR(glm::length(glm::vec3(armLimb->world[3]) - glm::vec3(0, 1.4f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(armLimb->world[1]) - glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(armLimb->length, 0.6f);
    hair.setVisible(false);
    collect();
    EXPECT_EQ(frame.stats.limbItems, 2u);

    hair.setVisible(true);
    // Two renderers use this bone. Both have to drop their limb instead of keeping a reference to
    // a destroyed object.
    e.destroy(arm);
    e.frame(kFrame);
    collect();
    EXPECT_EQ(frame.stats.limbItems, 1u) << "the body's hips; the destroyed arm and the hair on it are gone";
    // Bones are found again by name, so both limbs return without a new call to setRigRoot or
    // setLimbs.
    hips.createChild("LeftArm");  // the rig rebuilt under the same name
    collect();
    EXPECT_EQ(frame.stats.limbItems, 3u);
}

// The outline and rim light: outlined, opaque renderers only, each limb grown by the width (a box
// at its ends too), in the settings' colour; a follower shows only while its leader does.
TEST_F(RenderScene, OutlinedLimbsComeGrownAndRimLitAndFollowersHideWithTheirLeader) {
    SceneObject& character = e.createObject("Character");
    SceneObject& hips = character.createChild("Hips");
    hips.transform().setLocalPosition({0, 1, 0});
    // Makes a renderer with two limbs on the same bone, one of the default kind and one box, so
    // each visible renderer adds 2 to the limb count.
    const auto add = [&](bool outlined, std::shared_ptr<Material> material) -> engine::SkinnedRenderer& {
        auto& r = character.createChild("Renderer").addComponent<engine::SkinnedRenderer>();
        r.setRigRoot(&character);
        r.setLimbs({{.bone = "Hips", .length = 0.5f, .radius = 0.15f},
                    {.bone = "Hips", .kind = engine::LimbShape::Kind::Box, .length = 0.2f, .radius = 0.1f}});
        r.setSharedMaterial(std::move(material));
        r.setOutlined(outlined);
        return r;
    };
    engine::SkinnedRenderer& body = add(true, wood);
    engine::SkinnedRenderer& face = add(false, wood);
    engine::SkinnedRenderer& veil = add(true, tinted);
    face.setShownWith(&body);
    veil.setShownWith(&body);

    collect();
    EXPECT_TRUE(frame.outlines.empty()) << "no band at width 0";
    e.renderModel().settings().outlineWidth = 0.02f;
    e.renderModel().settings().outlineColor = {1, 0.5f, 0};
    collect();
    // Both bands belong to the body: the face is not outlined, and the veil is outlined but
    // transparent.
    ASSERT_EQ(frame.outlines.size(), 2u);
    for (const DrawItem& o : frame.outlines) {
        // The band's colour is carried by the emission over a black base colour, so it does not
        // depend on the scene's light.
        EXPECT_EQ(glm::vec3(o.material->getColor(Material::kEmissionColor)), glm::vec3(1, 0.5f, 0));
        EXPECT_EQ(glm::vec3(o.material->color()), glm::vec3(0.0f));
        if (o.limbShape == engine::LimbShape::Kind::Box) {
            // The box radius grows from 0.1 by 0.02. Its length gets the width at both ends, 0.2 +
            // 2 * 0.02 = 0.24, and its start moves from y = 1 back to 0.98.
            EXPECT_FLOAT_EQ(o.radius, 0.12f);
            EXPECT_FLOAT_EQ(o.length, 0.24f);
            EXPECT_NEAR(o.world[3].y, 0.98f, 1e-6f) << "starts a width before the box";
        } else {
            // The default kind grows in radius alone, 0.15 + 0.02 = 0.17, and keeps its length.
            EXPECT_FLOAT_EQ(o.radius, 0.17f);
            EXPECT_FLOAT_EQ(o.length, 0.5f);
        }
    }
    // Three renderers with two limbs each; the outline items are not part of this count.
    EXPECT_EQ(frame.stats.limbItems, 6u);
    // The rim light: on the outlined opaque limbs only, never on the band itself.
    const auto rimLit = [&] {
        std::size_t n = 0;
        for (const auto* items : {&frame.opaque, &frame.transparent, &frame.outlines})
            for (const DrawItem& d : *items)
                if (d.rimLit) {
                    EXPECT_EQ(d.source, &body);
                    ++n;
                }
        return n;
    };
    EXPECT_EQ(rimLit(), 0u) << "no rim at strength 0";
    e.renderModel().settings().outlineRim = {1, 0.8f, 0.9f, 0.75f};
    e.renderModel().settings().outlineRimPower = 3.0f;
    collect();
    EXPECT_EQ(rimLit(), 2u);
    EXPECT_EQ(frame.characterRim, glm::vec4(1, 0.8f, 0.9f, 0.75f));
    EXPECT_EQ(frame.characterRimPower, 3.0f);

    body.setVisible(false);
    collect();
    EXPECT_EQ(frame.stats.limbItems, 0u) << "the face and the veil follow the body";
    EXPECT_TRUE(frame.outlines.empty());
    body.setVisible(true);
    // Hiding the face leaves the body and the veil, 2 limbs each.
    face.setVisible(false);
    collect();
    EXPECT_EQ(frame.stats.limbItems, 4u) << "a follower can still hide on its own";

    // A face turned from the camera (at +z) is left out; turned towards it, or side on, drawn.
    face.setVisible(true);
    // The cosine between the front and the direction to the camera is about -1, 1 and 0 for the
    // first three; only the first lies below the limit of -0.75. A zero front gives no direction,
    // and the face is drawn.
    for (const auto& [front, drawn] : std::vector<std::pair<glm::vec3, bool>>{
             {{0, 0, -1}, false}, {{0, 0, 1}, true}, {{1, 0, 0}, true}, {{0, 0, 0}, true}}) {
        face.setFront(front, -0.75f);
        collect();
        EXPECT_EQ(frame.stats.limbItems, drawn ? 6u : 4u) << front.x << " " << front.z;
    }
}

TEST_F(RenderScene, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
    SceneObject& runner = e.createObject("Runner");
    runner.transform().setPosition({1, 1, 0});
    engine::BlobShadow& shadow = runner.addComponent<engine::BlobShadow>();
    shadow.setRadius(0.4f);
    shadow.setOpacity(0.6f);
    shadow.setFadeHeight(2.0f);
    MeshRenderer& crate = boxAt("Crate", {-1, 0.5f, 0}, wood);
    crate.object().transform().setLocalScale({2, 1, 3});
    crate.setCastsBlobShadow(true);
    e.renderModel().settings().groundHeight = 0.0f;

    collect();
    ASSERT_EQ(frame.shadows.size(), 2u);
    const DrawItem& crateShadow = frame.shadows[0];
    // Half of the crate's scale of 3 along z, the larger of its two sides on the ground.
    EXPECT_FLOAT_EQ(crateShadow.radius, 1.5f);
    const DrawItem& runnerShadow = frame.shadows[1];
    // At height 1 of a fade height of 2, half of the opacity is left: 0.6 * (1 - 1/2) = 0.3.
    EXPECT_NEAR(runnerShadow.opacity, 0.3f, 1e-6f);
    // The shadow lies under the runner but at the ground's height plus a small lift, not at the
    // runner's own height.
    EXPECT_NEAR(runnerShadow.world[3].y, e.renderModel().settings().shadowLift, 1e-6f);
    EXPECT_FLOAT_EQ(runnerShadow.world[3].x, 1.0f);

    // Height 3 is past the fade height of 2, so the item is dropped altogether and the crate's
    // shadow remains.
    runner.transform().setPosition({1, 3, 0});
    collect();
    EXPECT_EQ(frame.shadows.size(), 1u) << "too high up: faded away";
}

TEST_F(RenderScene, StatsRendererCountsEveryCameraAndTheScreenItems) {
    boxAt("Box", {0, 0, 0}, wood);
    SceneObject& second = e.createObject("Overhead");
    second.transform().setPosition({0, 20, 0});
    // A pitch of -90 degrees turns the view from -z to straight down, so this camera sees the box
    // from above.
    second.transform().setEulerAngles({-90, 0, 0});
    engine::Camera& overhead = second.addComponent<engine::Camera>();
    // A lower depth draws first, so this camera comes before the main one although it was added
    // later.
    overhead.setDepth(-1);
    e.renderModel().countingScreenItems.add([](engine::FrameStats& s) { s.uiItems += 4; });
    auto stats = std::make_unique<engine::StatsRenderer>();
    // The reference is taken before ownership moves to the engine, and stays valid while the
    // engine keeps this renderer.
    engine::StatsRenderer& renderer = *stats;
    e.setRenderer(std::move(stats));

    e.frame(kFrame);
    EXPECT_EQ(renderer.framesRendered(), 1u);
    EXPECT_EQ(renderer.lastFrame().cameras, 2u);
    // The single box is counted once for each of the two cameras.
    EXPECT_EQ(renderer.lastFrame().meshItems, 2u);
    // 2 mesh items plus the 4 screen items from the listener; the screen items are counted once
    // per frame, not once per camera, which would give 10.
    EXPECT_EQ(renderer.lastFrame().drawItems(), 6u);
    EXPECT_EQ(e.renderModel().camerasInDrawOrder(), (std::vector<engine::Camera*>{&overhead, &camera}));
}
