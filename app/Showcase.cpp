/*
 * Builds a demo scene in one call and hands back handles to the parts a caller may want to inspect
 * or drive. Showcase::build makes the fixed things first (camera, light, ground, figure), then the
 * track, whose direct children TrackMover slides, wraps and, for coins, spins on each frame. When
 * a coin crosses z = 0, where the figure stands, TrackMover plays the particle burst and the
 * chime. Order matters in build: the figure is posed before its silhouette is cut into the glass,
 * and the burst and chime exist before the mover that takes them. The UI then runs by itself
 * through a button listener and an endless tween.
 */
#include "app/Showcase.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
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
#include "engine/ui/Overlay.hpp"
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

// Slides the track's pieces towards the figure, wraps them round, spins the coins and bursts
// when one passes the figure.
class TrackMover : public engine::Component {
  public:
    TrackMover(engine::Handle<engine::ParticleEffect> burst, engine::Handle<engine::AudioSource> chime)
        : burst_(std::move(burst)), chime_(std::move(chime)) {}

    // Only direct children are moved; the gold frames hang under the walls and ride along with
    // them. The child list is read afresh on each frame, so a piece added to the track later
    // slides too.
    void onFrame() override {
        const float dt = engine().clock().deltaTime();
        SceneObject& track = object();
        for (std::size_t i = 0; i < track.childCount(); ++i) {
            engine::Transform& t = track.child(i).transform();
            glm::vec3 p = t.localPosition();
            const float before = p.z;
            p.z += Showcase::kSlideSpeed * dt;
            // The name decides what spins and bursts: a track child whose name starts with "Coin"
            // is treated as one.
            const bool coin = track.child(i).name().starts_with("Coin");
            // Fires on the one frame that crosses z = 0: with dt 0.016 a coin at -0.02 moves 0.04
            // to 0.02 and counts, and on the next frame it starts above zero and doesn't. The test
            // comes before the wrap, so a long frame that carries a coin past both 0 and kWrapZ
            // still counts.
            if (coin && before < 0.0f && p.z >= 0.0f) passed();
            // Subtracting the loop length, rather than setting a fixed start, keeps the overshoot
            // and so the spacing between pieces: 1.23 becomes -18.77. One subtraction is enough
            // while a frame moves less than 20 metres, which is 8 seconds at 2.5 m/s.
            if (p.z > Showcase::kWrapZ) p.z -= Showcase::kLoopLength;
            t.setLocalPosition(p);
            // The angle comes from the clock's total time, not from adding up steps, so the coins
            // turn in step with each other, one turn in 1.8 seconds.
            if (coin)
                t.setLocalEulerAngles({90.0f, static_cast<float>(engine().clock().time()) * 200.0f, 0.0f});
        }
    }

  private:
    // Both handles are tested first, so the track keeps sliding when the burst or the chime is
    // gone.
    void passed() {
        if (burst_) burst_->play();
        if (chime_) chime_->play();
    }
    engine::Handle<engine::ParticleEffect> burst_;
    engine::Handle<engine::AudioSource> chime_;
};

// Frames per second in the top left corner, over the last half second or so.
class FrameRateLabel : public engine::Component {
  public:
    void onFrame() override {
        const float dt = engine().clock().unscaledDeltaTime();
        // A moving average of the frame time: the first non-zero frame seeds it, and later ones
        // pull it 5% of the way. From 0.020 a frame of 0.040 gives 0.021, so the label drops from
        // 50 to 48 rather than to 25. Frames with zero time are skipped.
        if (dt > 0.0f) average_ = average_ <= 0.0f ? dt : average_ + (dt - average_) * 0.05f;
    }
    void onOverlay(engine::Overlay& overlay) override {
        // Shows 0 until a frame with time in it has been seen, which also keeps the division away
        // from zero.
        const int fps = average_ > 0.0f ? static_cast<int>(std::lround(1.0f / average_)) : 0;
        overlay.label({10, 6, 240, 32}, engine::formatText("{0} fps", {std::to_string(fps)}), 20,
                      {1.0f, 1.0f, 1.0f, 0.9f});
    }

  private:
    float average_ = 0.0f;
};

// The emission's alpha works as a switch: at the default of 0 the emission colour isn't set at
// all, so a glowing material must pass an alpha above zero.
std::shared_ptr<engine::Material> material(std::string name, const glm::vec4& color,
                                           const glm::vec4& emission = glm::vec4(0.0f)) {
    auto m = std::make_shared<engine::Material>(std::move(name), color);
    if (emission.w > 0.0f) m->setColor(engine::Material::kEmissionColor, emission);
    return m;
}

// Mesh and material are shared pointers so that several objects can use one of each, as the kerbs
// and the coins do; a change to such a material shows on all its users. The object is returned so
// that the caller can scale or turn it.
SceneObject& meshObject(engine::Engine& e, SceneObject* parent, std::string name,
                        std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> m,
                        const glm::vec3& at) {
    SceneObject& o = e.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(m));
    return o;
}

// The offset is relative to the parent bone, and the roll turns the bone and what hangs under it
// about z.
SceneObject& bone(SceneObject& parent, std::string name, const glm::vec3& at, float rollDegrees = 0.0f) {
    SceneObject& b = parent.createChild(std::move(name));
    b.transform().setLocalPosition(at);
    b.transform().setLocalEulerAngles({0.0f, 0.0f, rollDegrees});
    return b;
}

}  // namespace

Showcase::Parts Showcase::build(engine::Engine& e) {
    Parts parts;
    engine::RenderModel& model = e.renderModel();
    model.settings().ambientColor = {0.50f, 0.42f, 0.56f};

    // Camera behind and above the figure, looking down the runway (-z).
    SceneObject& cam = e.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    const glm::vec3 eye(0.0f, 3.0f, 5.4f), target(0.0f, 1.0f, -5.0f);
    cam.transform().setPosition(eye);
    // quatLookAt needs a unit direction, hence the normalize. The view drops 2 metres over 10.4,
    // about 11 degrees below level.
    cam.transform().setRotation(glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setFieldOfView(55.0f);
    camera.setClipPlanes(0.1f, 80.0f);
    camera.setClearColor(kSky);
    parts.camera = camera;

    SceneObject& sun = e.createObject("Sun");
    sun.transform().setEulerAngles({-55.0f, 35.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.setColor({1.0f, 0.93f, 0.86f});
    light.setIntensity(0.95f);

    // Lavender ground, the runway on it with gold kerbs.
    meshObject(e, nullptr, "Ground",
               std::make_shared<engine::Mesh>(engine::Primitives::plane(60.0f, 90.0f, 1)),
               material("Ground", kGround), {0.0f, -0.02f, -30.0f});
    // The runway lies at y = 0 and the ground 0.02 lower, so the two surfaces don't flicker
    // through each other.
    meshObject(e, nullptr, "Runway",
               std::make_shared<engine::Mesh>(engine::Primitives::plane(4.0f, 60.0f, 1)),
               material("Runway", kRunway), {0.0f, 0.0f, -20.0f});
    auto kerb = std::make_shared<engine::Mesh>(engine::Primitives::box({0.12f, 0.08f, 60.0f}));
    auto gold = material("Gold", kGold, {0.25f, 0.16f, 0.02f, 1.0f});
    // The kerbs are 0.08 high and centred at y = 0.04, so they rest on the runway, straddling its
    // edges at x = -2 and 2.
    meshObject(e, nullptr, "KerbLeft", kerb, gold, {-2.0f, 0.04f, -20.0f});
    meshObject(e, nullptr, "KerbRight", kerb, gold, {2.0f, 0.04f, -20.0f});

    // The figure: bones under a root, posed by their rotations (one arm up, one out, a leg kicked).
    SceneObject& root = e.createObject("Figure");
    // Offsets add up along the chain: hips at 0.95, spine at 1.01, head at 1.59 and shoulders at
    // 1.45 metres.
    SceneObject& hips = bone(root, "Hips", {0.0f, 0.95f, 0.0f});
    SceneObject& spine = bone(hips, "Spine", {0.0f, 0.06f, 0.0f});
    bone(spine, "Head", {0.0f, 0.58f, 0.0f});
    // The arms hang along -y before the roll, so -135 degrees points this one up and out to the
    // left, and 90 points the other straight out to the right.
    bone(spine, "ArmL", {-0.22f, 0.44f, 0.0f}, -135.0f);
    bone(spine, "ArmR", {0.22f, 0.44f, 0.0f}, 90.0f);
    bone(hips, "LegL", {-0.11f, 0.0f, 0.0f}, -6.0f);
    bone(hips, "LegR", {0.11f, 0.0f, 0.0f}, 28.0f);
    using Limb = engine::LimbShape;
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    // Each limb names the bone it follows, so these strings must match the names given to bone()
    // above. The same list later shapes the hole in the pose wall, which keeps the drawn body and
    // the cut-out in agreement.
    std::vector<Limb> limbs = {
        {"Hips", Limb::Kind::Capsule, 0.12f, 0.15f, {0.0f, -0.04f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"Spine", Limb::Kind::Capsule, 0.36f, 0.14f, {0.0f, 0.04f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"Head", Limb::Kind::Capsule, 0.10f, 0.14f, {0.0f, 0.08f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"ArmL", Limb::Kind::Capsule, 0.58f, 0.055f, glm::vec3(0.0f), down},
        {"ArmR", Limb::Kind::Capsule, 0.58f, 0.055f, glm::vec3(0.0f), down},
        {"LegL", Limb::Kind::Capsule, 0.88f, 0.075f, glm::vec3(0.0f), down},
        {"LegR", Limb::Kind::Capsule, 0.88f, 0.075f, glm::vec3(0.0f), down},
    };
    auto& body = root.addComponent<engine::SkinnedRenderer>();
    body.setLimbs(limbs);
    body.setSharedMaterial(material("Skin", kPurple, {0.10f, 0.04f, 0.14f, 1.0f}));
    auto& shadow = root.addComponent<engine::BlobShadow>();
    shadow.setRadius(0.7f);
    shadow.setOpacity(0.5f);
    parts.figure = root;
    parts.body = body;

    // What slides towards her.
    SceneObject& track = e.createObject("Track");
    parts.track = track;
    // One glass material serves both walls, so tuning it changes the two together.
    auto glass =
        std::make_shared<engine::Material>(engine::Material::glass("Glass", {0.72f, 0.56f, 1.0f, 0.38f}));
    glass->setColor(engine::Material::kRimColor, {1.0f, 0.92f, 0.70f, 1.0f});
    glass->setFloat(engine::Material::kRimPower, 2.5f);

    SceneObject& poseWall = e.createObject("PoseWall", &track);
    poseWall.transform().setLocalPosition({0.0f, 0.0f, -6.0f});
    auto& pose = poseWall.addComponent<engine::GlassPanel>();
    pose.setSize(3.8f, 2.9f);
    pose.setThickness(0.06f);
    pose.setSharedMaterial(glass);
    pose.setSilhouetteMargin(0.07f);
    // The bones already hold their final rolls here, and size, margin and rig are set before the
    // capture that uses them.
    pose.setRigSilhouette(root, limbs);
    pose.captureSilhouette();
    parts.poseWall = pose;

    SceneObject& walkWall = e.createObject("WalkWall", &track);
    walkWall.transform().setLocalPosition({0.0f, 0.0f, -15.0f});
    auto& walk = walkWall.addComponent<engine::GlassPanel>();
    walk.setSize(3.8f, 2.9f);
    walk.setThickness(0.06f);
    walk.setSharedMaterial(glass);
    // The doorway runs from x = 0.4 to 1.5, right of the middle of a wall that reaches 1.9 each
    // way, and leaves 0.8 of glass above it.
    walk.setRectOpening({.centerX = 0.95f, .width = 1.1f, .height = 2.1f, .bottom = 0.0f});
    parts.walkWall = walk;

    // Gold frames round the glass.
    for (SceneObject* wall : {&poseWall, &walkWall}) {
        const float w = 3.8f, h = 2.9f, bar = 0.07f;
        // The top bar is one bar wider than the glass, so it ends at 1.935, flush with the outer
        // edges of the side bars, and closes the corners.
        meshObject(e, wall, "FrameTop", engine::Primitives::shared(engine::PrimitiveType::Box), gold,
                   {0.0f, h, 0.0f})
            .transform()
            .setLocalScale({w + bar, bar, bar});
        for (float side : {-1.0f, 1.0f})
            meshObject(e, wall, "FrameSide", engine::Primitives::shared(engine::PrimitiveType::Box), gold,
                       {side * w * 0.5f, h * 0.5f, 0.0f})
                .transform()
                .setLocalScale({bar, h, bar});
    }

    auto crate = engine::Primitives::shared(engine::PrimitiveType::Box);
    auto wood = material("Wood", kWood);
    // A box scaled to 0.8 and centred at y = 0.4 stands on the runway. Pieces on the track should
    // start between -18.8 and 1.2, the span of one loop, or they fall out of step with the others
    // on the first lap.
    const glm::vec3 boxes[] = {{-1.3f, 0.4f, -2.5f}, {1.35f, 0.4f, -10.0f}, {-1.2f, 0.4f, -12.5f}};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        SceneObject& b = meshObject(e, &track, "Box" + std::to_string(i), crate, wood, boxes[i]);
        b.transform().setLocalScale(glm::vec3(0.8f));
        // Yaws of -10, 2 and 14 degrees keep the boxes from looking lined up.
        b.transform().setLocalEulerAngles({0.0f, 12.0f * static_cast<float>(i) - 10.0f, 0.0f});
        b.getComponent<engine::MeshRenderer>()->setCastsBlobShadow(true);
    }
    auto coinMesh = std::make_shared<engine::Mesh>(engine::Primitives::cylinder(0.26f, 0.06f, 28));
    auto coinGold = material("Coin", kGold, {0.45f, 0.30f, 0.05f, 1.0f});
    // At 2.5 m/s the coin at -1.5 reaches the figure after 0.6 seconds and the one at -3 after
    // 1.2; each comes round again 8 seconds later.
    const float coins[] = {-1.5f, -3.0f, -8.5f, -10.0f, -17.5f};
    for (std::size_t i = 0; i < std::size(coins); ++i)
        meshObject(e, &track, "Coin" + std::to_string(i), coinMesh, coinGold, {0.0f, 1.15f, coins[i]});

    // The burst when a coin reaches her, and its chime.
    SceneObject& burstObject = e.createObject("CoinBurst");
    // The burst object is not a child of the track, so it stays by the figure while the coins
    // slide.
    burstObject.transform().setPosition({0.0f, 1.3f, 0.2f});
    engine::ParticleEffect::Settings burst;
    // Two bursts of 28 fit under the cap of 64. The closest coins arrive 0.6 seconds apart, which
    // is also a particle's lifetime, so bursts hardly overlap.
    burst.maxParticles = 64;
    burst.burstCount = 28;
    // With no steady emission and no looping, particles come only from the burst that each play()
    // starts.
    burst.emissionRate = 0.0f;
    burst.duration = 0.1f;
    burst.looping = false;
    burst.lifetime = 0.6f;
    burst.startSpeedMin = 0.8f;
    burst.startSpeedMax = 1.8f;
    burst.startSize = 0.09f;
    burst.colorStart = {1.0f, 0.92f, 0.45f, 1.0f};
    burst.colorEnd = {1.0f, 0.75f, 0.30f, 0.0f};
    burst.gravity = {0.0f, -4.0f, 0.0f};
    burst.shape = engine::ParticleEffect::Shape::Point;
    burst.space = engine::ParticleEffect::Space::World;
    auto& effect = burstObject.addComponent<engine::ParticleEffect>(burst);
    parts.burst = effect;
    auto& chime = burstObject.addComponent<engine::AudioSource>();
    chime.loadClip("coin_collect_04");
    chime.setVolume(0.6f);
    // TrackMover is local to this file, so Parts exposes it as a plain Component, enough to
    // disable it and freeze the track.
    parts.mover = track.addComponent<TrackMover>(engine::Handle<engine::ParticleEffect>(effect),
                                                 engine::Handle<engine::AudioSource>(chime));

    // The UI.
    SceneObject& canvasObject = e.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    canvasObject.addComponent<engine::RectTransform>();
    engine::SpriteLoader& sprites = e.ui().sprites();

    auto& panel = UiBuilder::Element(canvasObject, "Panel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f},
                                     {940.0f, 330.0f});
    panel.object().addComponent<engine::Image>().setColor(kPanel);
    // Measured from the panel's middle, the title spans -23 to 147 and the label below it -135 to
    // -45, so both fit in the panel's 165 each way without touching.
    auto& title = UiBuilder::Element(panel.object(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 62.0f},
                                     {900.0f, 170.0f});
    UiBuilder::Label(title.object(), "Glasswalk", "LeckerliOne-Regular", 124, kGold);
    engine::ParticleEffect::Settings sparkle;
    sparkle.maxParticles = 40;
    // 14 a second living 1.4 seconds makes about 20 sparkles at once, well under the cap of 40.
    sparkle.emissionRate = 14.0f;
    sparkle.lifetime = 1.4f;
    sparkle.startSpeedMin = 10.0f;
    sparkle.startSpeedMax = 40.0f;
    sparkle.startSize = 18.0f;
    sparkle.colorStart = {1.0f, 0.95f, 0.7f, 1.0f};
    sparkle.colorEnd = {1.0f, 0.6f, 0.9f, 0.0f};
    sparkle.shape = engine::ParticleEffect::Shape::Circle;
    sparkle.radius = 240.0f;
    title.object().addComponent<engine::ParticleEffect>(sparkle).play();
    auto& caption = UiBuilder::Element(panel.object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -90.0f},
                                       {900.0f, 90.0f});
    parts.label =
        UiBuilder::Label(caption.object(), "Strike a pose!", "Quicksand-Bold", 56, {1.0f, 1.0f, 1.0f, 1.0f});

    auto& buttonRect = UiBuilder::Element(canvasObject, "PoseButton", {0.5f, 0.0f}, {0.5f, 0.0f},
                                          {0.0f, 150.0f}, {500.0f, 240.0f});
    auto& buttonImage = buttonRect.object().addComponent<engine::Image>();
    buttonImage.setSprite(sprites.load("button_primary", "sprites/ui/button_primary.png"));
    auto& button = buttonRect.object().addComponent<engine::Button>();
    auto& click = buttonRect.object().addComponent<engine::AudioSource>();
    click.loadClip("ui_menu_button_click_05");
    auto& buttonText = UiBuilder::Element(buttonRect.object(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {0.0f, 8.0f}, {480.0f, 200.0f});
    UiBuilder::Label(buttonText.object(), "POSE", "Quicksand-Bold", 84, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Handle<engine::Text> labelHandle = parts.label;
    engine::Handle<engine::AudioSource> clickHandle(click);
    // The count lives on the heap because the listener outlasts this function, and copies of the
    // listener then share one count.
    auto presses = std::make_shared<int>(0);
    // Handles are captured by value, since the locals are gone by the time of a press. The count
    // goes up before it is shown, so the first press reads "Pose 1!".
    button.addListener([labelHandle, clickHandle, presses] {
        if (clickHandle) clickHandle->play();
        if (labelHandle) labelHandle->setText(engine::formatText("Pose {0}!", {std::to_string(++*presses)}));
    });
    parts.button = button;
    parts.click = click;

    auto& timer = UiBuilder::Element(canvasObject, "Timer", {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 180.0f},
                                     {180.0f, 180.0f});
    auto& fill = timer.object().addComponent<engine::Image>();
    fill.setSprite(sprites.load("coin", "sprites/icons/coin.png"));
    fill.setFillMethod(engine::Image::FillMethod::Radial360);
    fill.setRadialOrigin(engine::Image::RadialOrigin::Top);
    fill.setFillAmount(0.0f);
    engine::Handle<engine::Image> fillHandle(fill);
    parts.radialFill = fill;
    // Runs from 0 to 1 in 2.5 seconds and starts over without end; being linear, it stands at 0.4
    // after one second. Getter and setter both test the handle, so a step after the image is gone
    // does no harm.
    parts.fillTween = e.tweens()
                          .fill([fillHandle] { return fillHandle ? fillHandle->fillAmount() : 0.0f; },
                                [fillHandle](const float& v) {
                                    if (fillHandle) fillHandle->setFillAmount(v);
                                },
                                1.0f, 2.5f)
                          .fromValue(0.0f)
                          .easing(engine::Easing::Linear)
                          .cycles(-1, engine::LoopMode::Restart)
                          .owner(fill);

    e.createObject("FrameRate").addComponent<FrameRateLabel>();
    return parts;
}

}  // namespace glasswalk
