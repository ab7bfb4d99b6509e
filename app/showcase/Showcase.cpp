/*
 * Builds a demo scene in code: a posed figure on a runway, a track with glass walls, boxes and
 * coins, and a canvas with a title, a button and a radial timer. build() calls the part methods in
 * a fixed order because they hand objects on through members. Stage() makes the gold that Frame()
 * uses, Figure() the limbs and pose the first wall is cut from, Walls() the track that Obstacles()
 * and Burst() add to, and Panel() the label that PoseButton() changes. Objects for the caller are
 * gathered in parts_, which build() returns.
 */
#include "app/showcase/Showcase.hpp"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/showcase/FrameRateLabel.hpp"
#include "app/showcase/TrackMover.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "scenes/UiBuilder.hpp"

namespace glasswalk {

namespace {

using engine::SceneObject;

// The palette.
constexpr glm::vec4 kRunway{0.95f, 0.66f, 0.80f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.30f, 1.0f};
constexpr glm::vec4 kPurple{0.58f, 0.34f, 0.86f, 1.0f};
constexpr glm::vec4 kWood{0.86f, 0.62f, 0.40f, 1.0f};
constexpr glm::vec4 kGround{0.80f, 0.70f, 0.96f, 1.0f};
constexpr glm::vec4 kSky{0.98f, 0.84f, 0.92f, 1.0f};
constexpr glm::vec4 kPanel{0.36f, 0.16f, 0.52f, 0.80f};

// The emission's w works as a switch: at zero, the default, the emission colour is not set at all
// and the material keeps its own.
std::shared_ptr<engine::Material> material(std::string name, const glm::vec4& color,
                                           const glm::vec4& emission = glm::vec4(0.0f)) {
    auto m = std::make_shared<engine::Material>(std::move(name), color);
    if (emission.w > 0.0f) m->setColor(engine::Material::kEmissionColor, emission);
    return m;
}

// The position is local to the parent. Meshes and materials may be shared between objects, as the
// kerbs and coins do, and the returned object lets the caller scale or turn it afterwards.
SceneObject& meshObject(engine::Engine& e, SceneObject* parent, std::string name,
                        std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> m,
                        const glm::vec3& at) {
    SceneObject& o = e.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(m));
    return o;
}

// The offset is from the parent bone, and the roll turns about z, so limbs swing in the plane that
// faces the camera.
SceneObject& bone(SceneObject& parent, std::string name, const glm::vec3& at, float rollDegrees = 0.0f) {
    SceneObject& b = parent.createChild(std::move(name));
    b.transform().setLocalPosition(at);
    b.transform().setLocalEulerAngles({0.0f, 0.0f, rollDegrees});
    return b;
}

}  // namespace

Showcase::Parts Showcase::build(engine::Engine& e) {
    // This object lives only for the call, so nothing built here may keep a pointer to it; the
    // callbacks below capture handles and shared state instead.
    Showcase showcase(e);
    showcase.Stage();
    showcase.Figure();
    showcase.Walls();
    showcase.Obstacles();
    showcase.Burst();
    SceneObject& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    showcase.Panel(canvas);
    showcase.PoseButton(canvas);
    showcase.Timer(canvas);
    // It stands outside the canvas because the label draws itself through onOverlay() and needs no
    // rect.
    e.createObject("FrameRate").addComponent<FrameRateLabel>();
    return showcase.parts_;
}

void Showcase::Stage() {
    e_.renderModel().settings().ambientColor = {0.50f, 0.42f, 0.56f};

    // Camera behind and above the figure, looking down the runway (-z).
    SceneObject& cam = e_.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    // From eye to target the view drops 2 over a distance of 10.4, about 11 degrees below level.
    const glm::vec3 eye(0.0f, 3.0f, 5.4f), target(0.0f, 1.0f, -5.0f);
    cam.transform().setPosition(eye);
    // quatLookAt() needs a unit direction that is not parallel to the up vector, hence the
    // normalize.
    cam.transform().setRotation(glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setFieldOfView(55.0f);
    camera.setClipPlanes(0.1f, 80.0f);
    camera.setClearColor(kSky);
    parts_.camera = camera;

    SceneObject& sun = e_.createObject("Sun");
    sun.transform().setEulerAngles({-55.0f, 35.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.setColor({1.0f, 0.93f, 0.86f});
    light.setIntensity(0.95f);

    // Lavender ground, the runway on it with gold kerbs.
    meshObject(e_, nullptr, "Ground",
               std::make_shared<engine::Mesh>(engine::Primitives::plane(60.0f, 90.0f, 1)),
               material("Ground", kGround), {0.0f, -0.02f, -30.0f});
    // The runway lies 0.02 above the ground plane, so the two do not flicker against each other in
    // depth. At 60 long and centred on z -20 it reaches from z 10, behind the camera, to z -50.
    meshObject(e_, nullptr, "Runway",
               std::make_shared<engine::Mesh>(engine::Primitives::plane(4.0f, 60.0f, 1)),
               material("Runway", kRunway), {0.0f, 0.0f, -20.0f});
    // One mesh serves both kerbs. Being 0.08 high and placed at y 0.04, they stand on the runway,
    // with their centres on the edges of its width of 4.
    auto kerb = std::make_shared<engine::Mesh>(engine::Primitives::box({0.12f, 0.08f, 60.0f}));
    // Kept in a member because Frame() gives the same material to the bars round the walls.
    gold_ = material("Gold", kGold, {0.25f, 0.16f, 0.02f, 1.0f});
    meshObject(e_, nullptr, "KerbLeft", kerb, gold_, {-2.0f, 0.04f, -20.0f});
    meshObject(e_, nullptr, "KerbRight", kerb, gold_, {2.0f, 0.04f, -20.0f});
}

void Showcase::Figure() {
    // Bones under a root, posed by their rotations (one arm up, one out, a leg kicked).
    SceneObject& root = e_.createObject("Figure");
    SceneObject& hips = bone(root, "Hips", {0.0f, 0.95f, 0.0f});
    // Offsets add up along the chain: with no roll on the way, the head bone sits at 0.95 + 0.06 +
    // 0.58 = 1.59 above the runway.
    SceneObject& spine = bone(hips, "Spine", {0.0f, 0.06f, 0.0f});
    bone(spine, "Head", {0.0f, 0.58f, 0.0f});
    // An arm hangs along -y before its roll. Turned by -135 degrees it points up and out towards
    // -x; the other, turned by 90, points straight out towards +x.
    bone(spine, "ArmL", {-0.22f, 0.44f, 0.0f}, -135.0f);
    bone(spine, "ArmR", {0.22f, 0.44f, 0.0f}, 90.0f);
    bone(hips, "LegL", {-0.11f, 0.0f, 0.0f}, -6.0f);
    bone(hips, "LegR", {0.11f, 0.0f, 0.0f}, 28.0f);
    using Limb = engine::LimbShape;
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    // The names repeat those of the bones above and have to stay in step with them. The list is
    // kept in a member because Walls() cuts the silhouette from the same limbs that shape the
    // body.
    limbs_ = {
        {"Hips", Limb::Kind::Capsule, 0.12f, 0.15f, {0.0f, -0.04f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"Spine", Limb::Kind::Capsule, 0.36f, 0.14f, {0.0f, 0.04f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"Head", Limb::Kind::Capsule, 0.10f, 0.14f, {0.0f, 0.08f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"ArmL", Limb::Kind::Capsule, 0.58f, 0.055f, glm::vec3(0.0f), down},
        {"ArmR", Limb::Kind::Capsule, 0.58f, 0.055f, glm::vec3(0.0f), down},
        {"LegL", Limb::Kind::Capsule, 0.88f, 0.075f, glm::vec3(0.0f), down},
        {"LegR", Limb::Kind::Capsule, 0.88f, 0.075f, glm::vec3(0.0f), down},
    };
    auto& body = root.addComponent<engine::SkinnedRenderer>();
    body.setLimbs(limbs_);
    body.setSharedMaterial(material("Skin", kPurple, {0.10f, 0.04f, 0.14f, 1.0f}));
    auto& shadow = root.addComponent<engine::BlobShadow>();
    shadow.setRadius(0.7f);
    shadow.setOpacity(0.5f);
    // Has to be set before Walls() runs, which dereferences it.
    parts_.figure = root;
    parts_.body = body;
}

void Showcase::Walls() {
    // What slides towards her.
    SceneObject& track = e_.createObject("Track");
    // Walls, boxes and coins are made as children of this object with local positions, so moving
    // the track carries them all.
    track_ = &track;
    parts_.track = track;
    // Both walls share this one material, so a later change to it would show on both.
    auto glass =
        std::make_shared<engine::Material>(engine::Material::glass("Glass", {0.72f, 0.56f, 1.0f, 0.38f}));
    glass->setColor(engine::Material::kRimColor, {1.0f, 0.92f, 0.70f, 1.0f});
    glass->setFloat(engine::Material::kRimPower, 2.5f);

    auto& pose = GlassWall("PoseWall", -6.0f, glass);
    // The margin and the rig are given before the capture, and Figure() has already turned the
    // bones, so the pose is complete when the silhouette is taken.
    pose.setSilhouetteMargin(0.07f);
    pose.setRigSilhouette(*parts_.figure, limbs_);
    pose.captureSilhouette();
    parts_.poseWall = pose;

    auto& walk = GlassWall("WalkWall", -15.0f, glass);
    // The opening spans x 0.4 to 1.5, inside the panel's edge at 1.9, and its height of 2.1 leaves
    // 0.8 of glass above it.
    walk.setRectOpening({.centerX = 0.95f, .width = 1.1f, .height = 2.1f, .bottom = 0.0f});
    parts_.walkWall = walk;

    Frame(pose.object());
    Frame(walk.object());
}

engine::GlassPanel& Showcase::GlassWall(const char* name, float z,
                                        const std::shared_ptr<engine::Material>& glass) {
    SceneObject& wall = e_.createObject(name, track_);
    wall.transform().setLocalPosition({0.0f, 0.0f, z});
    auto& panel = wall.addComponent<engine::GlassPanel>();
    // Frame() repeats this width and height for its bars, so a new size has to be set in both
    // places.
    panel.setSize(3.8f, 2.9f);
    panel.setThickness(0.06f);
    panel.setSharedMaterial(glass);
    return panel;
}

void Showcase::Frame(SceneObject& wall) {
    // Gold round the glass.
    const float w = 3.8f, h = 2.9f, bar = 0.07f;
    // The top bar is one bar thickness wider than the glass, 3.87, so it ends flush with the outer
    // faces of the side bars, which are centred on x -1.9 and 1.9.
    meshObject(e_, &wall, "FrameTop", engine::Primitives::shared(engine::PrimitiveType::Box), gold_,
               {0.0f, h, 0.0f})
        .transform()
        .setLocalScale({w + bar, bar, bar});
    // The sign puts one bar on each edge. A bar is as tall as the glass and centred at half its
    // height, because the wall's origin is at its foot.
    for (float side : {-1.0f, 1.0f})
        meshObject(e_, &wall, "FrameSide", engine::Primitives::shared(engine::PrimitiveType::Box), gold_,
                   {side * w * 0.5f, h * 0.5f, 0.0f})
            .transform()
            .setLocalScale({bar, h, bar});
}

void Showcase::Obstacles() {
    auto crate = engine::Primitives::shared(engine::PrimitiveType::Box);
    auto wood = material("Wood", kWood);
    // The y of 0.4 is half the box size of 0.8 set below, so the boxes rest on the runway; change
    // the two together.
    const glm::vec3 boxes[] = {{-1.3f, 0.4f, -2.5f}, {1.35f, 0.4f, -10.0f}, {-1.2f, 0.4f, -12.5f}};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        SceneObject& b = meshObject(e_, track_, "Box" + std::to_string(i), crate, wood, boxes[i]);
        b.transform().setLocalScale(glm::vec3(0.8f));
        // A different yaw for each box: -10, 2 and 14 degrees.
        b.transform().setLocalEulerAngles({0.0f, 12.0f * static_cast<float>(i) - 10.0f, 0.0f});
        // The renderer is there to be found because meshObject() has just added it.
        b.getComponent<engine::MeshRenderer>()->setCastsBlobShadow(true);
    }
    auto coinMesh = std::make_shared<engine::Mesh>(engine::Primitives::cylinder(0.26f, 0.06f, 28));
    auto coinGold = material("Coin", kGold, {0.45f, 0.30f, 0.05f, 1.0f});
    // These are z positions along the track; x and height are the same for each coin. The coin at
    // -10 shares its z with a box, but that one stands aside at x 1.35.
    const float coins[] = {-1.5f, -3.0f, -8.5f, -10.0f, -17.5f};
    for (std::size_t i = 0; i < std::size(coins); ++i)
        meshObject(e_, track_, "Coin" + std::to_string(i), coinMesh, coinGold, {0.0f, 1.15f, coins[i]});
}

void Showcase::Burst() {
    // The burst when a coin reaches her, and its chime.
    SceneObject& burstObject = e_.createObject("CoinBurst");
    // Placed in the world and not under the track, so the burst stays beside the figure while the
    // track moves.
    burstObject.transform().setPosition({0.0f, 1.3f, 0.2f});
    engine::ParticleEffect::Settings burst;
    burst.maxParticles = 64;
    // With no emission rate and no loop, the particles come from the burst alone. The limit of 64
    // has room for two bursts' worth, 56.
    burst.burstCount = 28;
    burst.emissionRate = 0.0f;
    burst.duration = 0.1f;
    burst.looping = false;
    burst.lifetime = 0.6f;
    burst.startSpeedMin = 0.8f;
    burst.startSpeedMax = 1.8f;
    burst.startSize = 0.09f;
    burst.colorStart = {1.0f, 0.92f, 0.45f, 1.0f};
    // The alpha runs from 1 to 0 over a particle's life, so it fades out instead of vanishing at
    // once.
    burst.colorEnd = {1.0f, 0.75f, 0.30f, 0.0f};
    burst.gravity = {0.0f, -4.0f, 0.0f};
    burst.shape = engine::ParticleEffect::Shape::Point;
    burst.space = engine::ParticleEffect::Space::World;
    auto& effect = burstObject.addComponent<engine::ParticleEffect>(burst);
    parts_.burst = effect;
    auto& chime = burstObject.addComponent<engine::AudioSource>();
    chime.loadClip("coin_collect_04");
    chime.setVolume(0.6f);
    // The mover can be added only here: it takes handles to the effect and the chime made above,
    // and it sits on the track, so Walls() must have run.
    parts_.mover = track_->addComponent<TrackMover>(engine::Handle<engine::ParticleEffect>(effect),
                                                    engine::Handle<engine::AudioSource>(chime));
}

void Showcase::Panel(SceneObject& canvas) {
    // The title under sparkles, and the label the button changes.
    auto& panel =
        UiBuilder::Element(canvas, "Panel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {940.0f, 330.0f});
    panel.object().addComponent<engine::Image>().setColor(kPanel);
    auto& title = UiBuilder::Element(panel.object(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 62.0f},
                                     {900.0f, 170.0f});
    UiBuilder::Label(title.object(), "Glasswalk", "LeckerliOne-Regular", 124, kGold);
    // Sizes and speeds are much larger than in Burst() because this effect belongs to the canvas
    // and uses its units. At 14 a second, each living 1.4 s, about 20 sparkles are alive at once,
    // well under the limit of 40.
    engine::ParticleEffect::Settings sparkle;
    sparkle.maxParticles = 40;
    sparkle.emissionRate = 14.0f;
    sparkle.lifetime = 1.4f;
    sparkle.startSpeedMin = 10.0f;
    sparkle.startSpeedMax = 40.0f;
    sparkle.startSize = 18.0f;
    sparkle.colorStart = {1.0f, 0.95f, 0.7f, 1.0f};
    sparkle.colorEnd = {1.0f, 0.6f, 0.9f, 0.0f};
    sparkle.shape = engine::ParticleEffect::Shape::Circle;
    sparkle.radius = 240.0f;
    // Started right away, unlike the coin burst, which is only set up here.
    title.object().addComponent<engine::ParticleEffect>(sparkle).play();
    auto& caption = UiBuilder::Element(panel.object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -90.0f},
                                       {900.0f, 90.0f});
    // PoseButton() copies this handle, so the panel has to be built before the button.
    parts_.label =
        UiBuilder::Label(caption.object(), "Strike a pose!", "Quicksand-Bold", 56, {1.0f, 1.0f, 1.0f, 1.0f});
}

void Showcase::PoseButton(SceneObject& canvas) {
    // It clicks and counts the poses on the label.
    auto& buttonRect = UiBuilder::Element(canvas, "PoseButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f},
                                          {500.0f, 240.0f});
    auto& buttonImage = buttonRect.object().addComponent<engine::Image>();
    buttonImage.setSprite(e_.ui().sprites().load("button_primary", "sprites/ui/button_primary.png"));
    auto& button = buttonRect.object().addComponent<engine::Button>();
    auto& click = buttonRect.object().addComponent<engine::AudioSource>();
    click.loadClip("ui_menu_button_click_05");
    auto& buttonText = UiBuilder::Element(buttonRect.object(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {0.0f, 8.0f}, {480.0f, 200.0f});
    UiBuilder::Label(buttonText.object(), "POSE", "Quicksand-Bold", 84, {1.0f, 1.0f, 1.0f, 1.0f});
    // Copied out of parts_ so that the listener need not capture this, which is gone once build()
    // returns.
    engine::Handle<engine::Text> labelHandle = parts_.label;
    engine::Handle<engine::AudioSource> clickHandle(click);
    // The count is on the heap and shared, so it lives as long as the listener, and copies of the
    // listener go on with the same count.
    auto presses = std::make_shared<int>(0);
    button.addListener([labelHandle, clickHandle, presses] {
        if (clickHandle) clickHandle->play();
        // The increment comes before the text is made, so the first press shows "Pose 1!". With
        // the label gone the press is not counted.
        if (labelHandle) labelHandle->setText(engine::formatText("Pose {0}!", {std::to_string(++*presses)}));
    });
    parts_.button = button;
    parts_.click = click;
}

void Showcase::Timer(SceneObject& canvas) {
    // A radial fill on a loop.
    auto& timer =
        UiBuilder::Element(canvas, "Timer", {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 180.0f}, {180.0f, 180.0f});
    auto& fill = timer.object().addComponent<engine::Image>();
    fill.setSprite(e_.ui().sprites().load("coin", "sprites/icons/coin.png"));
    fill.setFillMethod(engine::Image::FillMethod::Radial360);
    fill.setRadialOrigin(engine::Image::RadialOrigin::Top);
    // Starts empty, matching the tween's first value, so the full coin does not show before the
    // tween first runs.
    fill.setFillAmount(0.0f);
    engine::Handle<engine::Image> fillHandle(fill);
    parts_.radialFill = fill;
    // The tween reads and writes the image through a handle: once the image is gone the getter
    // answers 0 and the setter does nothing. The fill grows evenly from 0 to 1 in 2.5 s, so it is
    // half full after 1.25 s, then Restart takes it back to 0 for the next cycle.
    parts_.fillTween = e_.tweens()
                           .fill([fillHandle] { return fillHandle ? fillHandle->fillAmount() : 0.0f; },
                                 [fillHandle](const float& v) {
                                     if (fillHandle) fillHandle->setFillAmount(v);
                                 },
                                 1.0f, 2.5f)
                           .fromValue(0.0f)
                           .easing(engine::Easing::Linear)
                           .cycles(-1, engine::LoopMode::Restart)
                           .owner(fill);
}

}  // namespace glasswalk
