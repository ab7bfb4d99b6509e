/*
 * Turns track data into scene objects. The constructor fetches the look and the animation table,
 * then Build goes through the sections in data order, hands each to BuildWall or BuildWood by its
 * kind, and last hangs the coins under the sections it has made. On posing tracks both builders go
 * through PoseSilhouette, which poses the first character model at the section's value and
 * flattens its limbs to capsules: walls take them as the cut-out, planks keep their supports out
 * of them. The templates hold the library rather than the builder, so they can be used after the
 * builder is gone.
 */
#include "scenes/TrackBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentLibrary.hpp"
#include "content/VectorData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/CharacterPoser.hpp"

namespace {

// Two digits at least, so names sort in track order.
std::string SectionName(std::size_t index) {
    // The index counts from zero and the name from one: 0 gives "Section_01", 11 gives
    // "Section_12".
    std::string number = std::to_string(index + 1);
    if (number.size() < 2) number.insert(0, 1, '0');
    return "Section_" + number;
}

// Every box uses the one shared box mesh, with its size held in the local scale. Anything parented
// to the result would inherit that scale, so callers add further parts beside a box, not under it.
engine::SceneObject& AddBox(engine::SceneObject& parent, std::string name, const glm::vec3& position,
                            const glm::vec3& size, std::shared_ptr<engine::Material> material) {
    engine::SceneObject& o = parent.createChild(std::move(name));
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::Primitives::shared(engine::PrimitiveType::Box),
                                         std::move(material));
    return o;
}

// Dashes along the segment from `a` to `b` in the frame's plane, `t` thick.
void AddDashes(engine::SceneObject& parent, glm::vec2 a, glm::vec2 b, float t,
               const std::shared_ptr<engine::Material>& material) {
    // The two ends must differ, since the direction is divided by this length.
    const float length = glm::length(b - a);
    const glm::vec2 along = (b - a) / length;
    // The period is stretched or squeezed so that a whole number of dashes fills the bar. A bar 3
    // long gives 3 / 0.36 = 8.33, so 8 dashes with a period of 0.375, each 0.225 long with a gap
    // of 0.15. However short the bar, it gets two.
    const int count = std::max(2, static_cast<int>(std::lround(length / TrackBuilder::kDashPeriod)));
    const float period = length / static_cast<float>(count);
    const float dash = period * TrackBuilder::kDashShare;
    // The dashes are not rotated; the long side is just put on x or y. So the bar has to run level
    // or upright.
    const bool vertical = std::fabs(along.y) > std::fabs(along.x);
    for (int i = 0; i < count; ++i) {
        // Each dash sits in the middle of its period, which leaves half a gap at both ends of the
        // bar.
        const glm::vec2 c = a + along * (period * (static_cast<float>(i) + 0.5f));
        const glm::vec3 size = vertical ? glm::vec3(t, dash, t) : glm::vec3(dash, t, t);
        AddBox(parent, "Dash", {c, 0.0f}, size, material)
            .getComponent<engine::MeshRenderer>()
            ->setVisible(false);
    }
}

// A stroke from `a` to `b`, `t` thick, in the frame's plane.
void AddStroke(engine::SceneObject& parent, glm::vec2 a, glm::vec2 b, float t,
               const std::shared_ptr<engine::Material>& material) {
    // The box is longer than the segment by one thickness, half of it past each end, so that two
    // strokes sharing an end point overlap there and the tick's corner has no notch.
    const glm::vec2 d = b - a;
    engine::SceneObject& stroke =
        AddBox(parent, "Stroke", {0.5f * (a + b), 0.0f}, {glm::length(d) + t, t, t}, material);
    // The box is built along x and then turned about z onto the segment: d = (1, 1) gives 45
    // degrees.
    stroke.transform().setLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))});
    stroke.getComponent<engine::MeshRenderer>()->setVisible(false);
}

// The tick and the cross above the frame, both hidden until the wall is armed.
void AddSigns(engine::SceneObject& frame, glm::vec2 centre, float size, float t,
              const std::shared_ptr<engine::Material>& material) {
    // The strokes' ends are fractions of half the sign's size, measured from its centre. With size
    // 1 the tick runs from (-0.45, 0.025) down to (-0.15, -0.3) and up to (0.45, 0.375). What is
    // hidden is each stroke's renderer; the tick and cross objects holding them stay as they are.
    const float s = 0.5f * size;
    const float stroke = 1.3f * t;
    engine::SceneObject& tick = frame.createChild(std::string(TrackBuilder::kTickName));
    AddStroke(tick, centre + glm::vec2(-0.9f * s, 0.05f * s), centre + glm::vec2(-0.3f * s, -0.6f * s),
              stroke, material);
    AddStroke(tick, centre + glm::vec2(-0.3f * s, -0.6f * s), centre + glm::vec2(0.9f * s, 0.75f * s), stroke,
              material);
    engine::SceneObject& cross = frame.createChild(std::string(TrackBuilder::kCrossName));
    AddStroke(cross, centre + glm::vec2(-0.7f * s, -0.7f * s), centre + glm::vec2(0.7f * s, 0.7f * s), stroke,
              material);
    AddStroke(cross, centre + glm::vec2(-0.7f * s, 0.7f * s), centre + glm::vec2(0.7f * s, -0.7f * s), stroke,
              material);
}

// A coin as a lathe around y, radius 0.5 and 2 high like the unit cylinder: a raised rim with
// bevels on both sides of it and a face set into it, so the light picks out its edges.
std::shared_ptr<const engine::Mesh> CoinMesh() {
    // Built on the first call and then shared by every coin, hence the const: a change to it would
    // show on all of them.
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        // The top half's profile from the centre outwards, (radius, height); the bottom mirrors it.
        const glm::vec2 top[] = {{0.0f, 0.78f}, {0.33f, 0.78f}, {0.39f, 1.0f}, {0.44f, 1.0f}, {0.5f, 0.62f}};
        std::vector<glm::vec2> profile(std::begin(top), std::end(top));
        // Walks the same five points backwards with the height negated, so the ten points run from
        // the top centre over the rim to the bottom centre. The index is signed because the loop
        // ends by going below zero.
        for (int i = static_cast<int>(std::size(top)) - 1; i >= 0; --i)
            profile.emplace_back(top[i].x, -top[i].y);
        constexpr int kSegments = 20;
        auto m = std::make_shared<engine::Mesh>("Coin");
        // Each run between neighbouring points becomes a ring with vertices of its own. Sharing
        // them between rings would average the normals and smooth away the bevels.
        for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
            const glm::vec2 a = profile[k], b = profile[k + 1];
            // A run without length has no direction to normalise.
            if (glm::length(b - a) < 1e-6f) continue;
            // Outward in the profile's plane: the run turned a quarter counter-clockwise.
            const glm::vec2 d = glm::normalize(b - a);
            // The flat top runs along (1, 0) and gets (0, 1), upwards; the outer edge runs along
            // (0, -1) and gets (1, 0), outwards. This holds only while the profile is listed from
            // the top centre to the bottom centre.
            const glm::vec2 n(-d.y, d.x);
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            // One column more than there are segments: the last lies on the first and closes the
            // ring, so the indices below need no wrap-around.
            for (int i = 0; i <= kSegments; ++i) {
                const float t = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
                const float c = std::cos(t), s = std::sin(t);
                m->positions.emplace_back(a.x * c, a.y, a.x * s);
                m->positions.emplace_back(b.x * c, b.y, b.x * s);
                m->normals.emplace_back(n.x * c, n.y, n.x * s);
                m->normals.emplace_back(n.x * c, n.y, n.x * s);
            }
            // Columns hold two vertices, a then b, so v and v + 1 are one column and v + 2 and v +
            // 3 the next. Both triangles run counter-clockwise seen from outside. Where the
            // profile touches the axis, one of the two has zero area.
            for (std::uint32_t i = 0; i < kSegments; ++i) {
                const std::uint32_t v = base + 2 * i;
                m->indices.insert(m->indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
            }
        }
        m->recalculateBounds();
        return m;
    }();
    return mesh;
}

}  // namespace

TrackBuilder::TrackBuilder(ContentLibrary& library) : library_(library) {
    // The look is copied, so without the asset look_ simply keeps the defaults of its type and
    // building goes on.
    if (auto look = library.Load<TrackLookData>(kLookPath)) {
        look_ = *look;
    } else {
        engine::Log::error(
            engine::formatText("Track look {0} is missing; tracks use the built-in sizes", {kLookPath}));
    }
    // Without this table PoseSilhouette returns no capsules, which also means that plank supports
    // are placed without regard to her.
    user_ = library.Load<UserSO>(kUserPath);
    if (!user_)
        engine::Log::error(engine::formatText("{0} is missing; posing walls get no cut-out", {kUserPath}));
}

// Static, so that the coin template can call it with its own copy of the look and no builder. The
// trigger goes on the coin itself and the mesh on a child, which keeps the disc's turn and scale
// out of the trigger.
void TrackBuilder::DressCoin(engine::SceneObject& coin, const TrackLookData& look, ContentLibrary& library) {
    coin.setTag(std::string(kMoneyTag));
    coin.setLayer(kMoneyLayer);
    coin.addComponent<engine::BoxCollider>(glm::vec3(0.0f), ToVec3(look.coinCollider, glm::vec3(0.5f)), true);
    // The coin faces the camera, stood up on its edge and turned a little so its rim catches the light.
    engine::SceneObject& disc = coin.createChild("Disc");
    // The mesh's axis is y; a quarter turn about x lays it along z, so the face looks along the
    // track.
    disc.transform().setLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    // The turn is multiplied on the left to act about the parent's upright axis, after the disc
    // has been stood up. On the right it would spin the disc about its own axis, which hardly
    // shows on a round coin.
    disc.transform().setLocalRotation(glm::angleAxis(glm::radians(28.0f), glm::vec3(0.0f, 1.0f, 0.0f)) *
                                      disc.transform().localRotation());
    // The mesh has radius 0.5 and height 2, hence the factors: radius 0.3 and thickness 0.1 give a
    // scale of (0.6, 0.05, 0.6).
    disc.transform().setLocalScale(
        glm::vec3(2.0f * look.coinRadius, 0.5f * look.coinThickness, 2.0f * look.coinRadius));
    disc.addComponent<engine::MeshRenderer>(CoinMesh(), library.Material(look.coinMaterial));
}

std::vector<engine::Capsule2D> TrackBuilder::PoseSilhouette(AnimationName animation, float value) const {
    std::vector<engine::Capsule2D> out;
    // An empty result stands for any missing input: the table, the timeline or the model. Callers
    // get no other sign of it.
    if (!user_) return out;
    const auto timeline = library_.AnimationTimeline(*user_, animation);
    const auto model = library_.Load<CharacterData>(CharacterBuilder::kModelPaths[0]);
    if (!timeline || !model) return out;
    const CharacterPoser poser(*model);
    std::vector<glm::mat4> pose;
    // The value is a fraction of the timeline, not a time: 0.5 of a 2 second animation poses her
    // at 1 second.
    poser.Pose(timeline.get(), value * timeline->duration(), pose);
    std::vector<engine::LimbPose> limbs;
    poser.Limbs(model->body, pose, limbs);
    poser.Limbs(model->detail, pose, limbs);
    // Dropping z flattens each limb onto the panel's plane; the radius is kept as it is.
    out.reserve(limbs.size());
    for (const engine::LimbPose& l : limbs)
        out.push_back({glm::vec2(l.start), glm::vec2(l.end), l.radius});
    return out;
}

void TrackBuilder::BuildWall(engine::SceneObject& section, const TrackData& track,
                             const TrackData::Section& data, BuiltSection& built) const {
    engine::SceneObject& wall = section.createChild("Wall");
    wall.setTag(std::string(kGlassTag));
    auto& panel = wall.addComponent<engine::GlassPanel>();
    panel.setSize(look_.panelWidth, look_.panelHeight);
    panel.setThickness(look_.panelThickness);
    panel.setSharedMaterial(library_.Material(look_.glassMaterial));
    // Walking needs only a doorway whose centre follows from the value. Every other animation gets
    // the silhouette, widened by a margin that leaves the player some tolerance.
    if (track.animationName == AnimationName::Walk) {
        engine::GlassPanel::RectOpening rect;
        rect.centerX = TrackData::WalkX(data.value);
        rect.width = look_.openingWidth;
        rect.height = look_.openingHeight;
        panel.setRectOpening(rect);
    } else {
        panel.setSilhouette(PoseSilhouette(track.animationName, data.value));
        panel.setSilhouetteMargin(look_.silhouetteMargin);
    }
    // The wall's origin is on the ground, so the box is raised by half its height. It covers the
    // opening as well, so passing through the gap touches it too.
    wall.addComponent<engine::BoxCollider>(
        glm::vec3(0.0f, 0.5f * look_.panelHeight, 0.0f),
        glm::vec3(look_.panelWidth, look_.panelHeight, look_.wallColliderDepth), true);

    // The frame's parts share one material of this wall's own: the feedback recolours it whole.
    auto frameMaterial = std::make_shared<engine::Material>(*library_.Material(look_.frameMaterial));
    engine::SceneObject& frame = wall.createChild("Frame");
    const float t = look_.frameThickness;
    const float w = look_.panelWidth;
    const float h = look_.panelHeight;
    // The top bar reaches over both posts. With a panel 4 wide and a frame 0.1 thick it is 4.2
    // wide, and the posts stand at -2.05 and 2.05, just outside the glass.
    AddBox(frame, "Top", {0.0f, h + 0.5f * t, 0.0f}, {w + 2.0f * t, t, t}, frameMaterial);
    AddBox(frame, "PostLeft", {-0.5f * (w + t), 0.5f * h, 0.0f}, {t, h, t}, frameMaterial);
    AddBox(frame, "PostRight", {0.5f * (w + t), 0.5f * h, 0.0f}, {t, h, t}, frameMaterial);
    // The misfit frame is dashed and the fit one solid, and a sign above says it again: the
    // look reads without telling red from green.
    engine::SceneObject& dashes = frame.createChild(std::string(kDashesName));
    // The dashed bars follow the centre lines of the three solid ones, so either set can stand in
    // for the other.
    AddDashes(dashes, {-0.5f * w - t, h + 0.5f * t}, {0.5f * w + t, h + 0.5f * t}, t, frameMaterial);
    AddDashes(dashes, {-0.5f * (w + t), 0.0f}, {-0.5f * (w + t), h}, t, frameMaterial);
    AddDashes(dashes, {0.5f * (w + t), 0.0f}, {0.5f * (w + t), h}, t, frameMaterial);
    AddSigns(frame, {0.0f, h + t + look_.signSize * 0.7f}, look_.signSize, t, frameMaterial);

    built.obstacle = wall;
    built.panel = panel;
}

void TrackBuilder::BuildWood(engine::SceneObject& section, const TrackData& track,
                             const TrackData::Section& data, BuiltSection& built) const {
    engine::SceneObject& wood = section.createChild("Wood");
    const auto material = library_.Material(look_.woodMaterial);
    // Where she is at the section's value, so that no support crosses the way she poses through.
    const std::vector<engine::Capsule2D> her = track.animationName == AnimationName::Walk
                                                   ? std::vector<engine::Capsule2D>{}
                                                   : PoseSilhouette(track.animationName, data.value);
    for (std::size_t i = 0; i < data.boxes.size(); ++i) {
        const TrackData::WoodBox& box = data.boxes[i];
        // Kept in the data's coordinates: AddSupport compares x with the silhouette and applies
        // LocalPosition itself.
        const glm::vec3 c = ToVec3(box.center);
        engine::SceneObject& plank =
            AddBox(wood, "Plank_" + std::to_string(i + 1), TrackData::LocalPosition(c.x, c.y, c.z),
                   ToVec3(box.size, glm::vec3(1.0f)), material);
        plank.transform().setLocalEulerAngles(glm::vec3(0.0f, 0.0f, box.roll));
        plank.setTag(std::string(kWoodTag));
        // A unit box, because the plank's scale already carries its size.
        plank.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
        plank.getComponent<engine::MeshRenderer>()->setCastsBlobShadow(true);
        // The support hangs under the holder, not the plank, whose scale and roll would distort
        // it.
        AddSupport(wood, c, ToVec3(box.size, glm::vec3(1.0f)), box.roll, her, material);
    }
    built.obstacle = wood;
    // Posing levels show the walls' fit sign above the planks too; its strokes share one material
    // of this section's own, recoloured by the cue.
    if (track.animationName != AnimationName::Walk) {
        // Created after the planks' holder, which has to stay the section's first child.
        engine::SceneObject& sign = section.createChild(std::string(kWoodSignName));
        auto signMaterial = std::make_shared<engine::Material>(*library_.Material(look_.frameMaterial));
        AddSigns(sign, {0.0f, look_.panelHeight + look_.frameThickness + look_.signSize * 0.7f},
                 look_.signSize, look_.frameThickness, signMaterial);
        built.sign = sign;
    }
}

void TrackBuilder::AddSupport(engine::SceneObject& wood, const glm::vec3& centre, const glm::vec3& size,
                              float roll, const std::vector<engine::Capsule2D>& her,
                              const std::shared_ptr<engine::Material>& material) const {
    // The plank's lowest and highest points and its two ends, rolled about z.
    const float a = glm::radians(roll);
    const glm::vec2 along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
    // Half the height of the rolled plank. One 2 long and 0.2 thick at 30 degrees gives 0.5 * (0.5
    // * 2 + 0.866 * 0.2) = 0.587, so with its centre at 1.5 it spans 0.913 to 2.087.
    const float halfUp = 0.5f * (std::fabs(along.y) * size.x + std::fabs(across.y) * size.y);
    const glm::vec2 mid(centre.x, centre.y);
    const float bottom = centre.y - halfUp, top = centre.y + halfUp;
    // Thin planks get thinner supports: a side of 0.1 limits the width to 0.06.
    const float width = std::min(kSupportWidth, 0.6f * std::min(size.x, size.y));
    // Samples the support's centre line every 0.05 and grows the capsules by half its width plus
    // the clearance, 0.095 at full width, instead of testing its edges. With no capsules every
    // place is clear.
    const auto clear = [&her, width](float x, float y0, float y1) {
        for (float y = y0; y <= y1; y += 0.05f)
            for (const engine::Capsule2D& c : her) {
                engine::Capsule2D wide = c;
                wide.radius += 0.5f * width + kSupportClearance;
                if (wide.contains({x, y})) return false;
            }
        return true;
    };
    // A post from the ground under it, else a hanger from the stand's height above it: under its
    // middle or one of its ends, whichever leaves her way free.
    const float reach = 0.4f * size.x;
    // The middle is tried first, then a point 40% of the length to either side, a little in from
    // the ends.
    const float xs[] = {mid.x, mid.x - reach * along.x, mid.x + reach * along.x};
    const float high = look_.panelHeight + look_.frameThickness;
    // Hangers are tried only once all three posts are blocked. If they are blocked too, the plank
    // is left without a support.
    for (const bool post : {true, false}) {
        const float y0 = post ? 0.0f : top, y1 = post ? bottom : high;
        // Too little room for a support. For a post that settles the matter, as the plank needs
        // none; for a hanger it merely ends the search.
        if (y1 - y0 < 0.05f) {
            if (post) return;  // it lies on the ground
            continue;
        }
        for (float x : xs)
            if (clear(x, y0, y1)) {
                // Its depth is capped at the plank's own, so it does not stick out in front or
                // behind.
                engine::SceneObject& support = AddBox(wood, post ? "Support" : "Hanger",
                                                      TrackData::LocalPosition(x, 0.5f * (y0 + y1), centre.z),
                                                      {width, y1 - y0, std::min(width, size.z)}, material);
                support.getComponent<engine::MeshRenderer>()->setCastsBlobShadow(post);
                return;
            }
    }
}

BuiltTrack TrackBuilder::Build(engine::SceneObject& root, const TrackData& track) const {
    BuiltTrack built;
    built.root = root;
    root.addComponent<engine::RigidBody>().setKinematic(true);

    const glm::vec3 markerSize = ToVec3(look_.markerSize, glm::vec3(6.0f, 4.0f, 0.2f));
    for (std::size_t i = 0; i < track.sections.size(); ++i) {
        const TrackData::Section& data = track.sections[i];
        engine::SceneObject& section = root.createChild(SectionName(i));
        section.transform().setLocalPosition(TrackData::LocalPosition(0.0f, 0.0f, data.z));
        section.setLayer(kMarkerLayer);
        BuiltSection s;
        s.kind = data.KindOf();
        s.index = i;
        s.section = section;
        // Raised by half its height to stand on the ground: a marker 4 high has its centre at 2.
        s.marker = section.addComponent<engine::BoxCollider>(
            TrackData::LocalPosition(0.0f, 0.5f * markerSize.y, look_.markerOffset), markerSize, true);
        switch (s.kind) {
            case TrackData::Kind::Glass:
            case TrackData::Kind::Tutorial:
                BuildWall(section, track, data, s);
                break;
            case TrackData::Kind::Wood:
                BuildWood(section, track, data, s);
                break;
            case TrackData::Kind::Unknown:
                engine::Log::error(engine::formatText("Track section {0} has the unknown kind \"{1}\"",
                                                      {std::to_string(i + 1), data.kind}));
                break;
        }
        // Sections of unknown kind are kept too, with an empty obstacle, so that built.sections
        // and track.sections share their indices. The coin loop below relies on this.
        built.sections.push_back(std::move(s));
    }

    // Each coin rides with the first section at or beyond it.
    for (const std::vector<float>& c : track.coins) {
        const glm::vec3 p = ToVec3(c);
        // Needs the sections in ascending z. With sections at 10, 20 and 30, a coin at 12 or at 20
        // goes to the second, and one at 35, beyond them all, to the last.
        std::size_t host = 0;
        while (host + 1 < track.sections.size() && track.sections[host].z < p.z)
            ++host;
        // A track without sections has nothing to carry coins, and must stop here before index 0
        // is read.
        if (built.sections.empty()) break;
        const float hostZ = track.sections[host].z;
        engine::SceneObject& coin = built.sections[host].section->createChild("Coin");
        // Made relative to the host: the coin at 12 under the section at 20 gets -8.
        coin.transform().setLocalPosition(TrackData::LocalPosition(p.x, p.y, p.z - hostZ));
        DressCoin(coin, look_, library_);
        built.coins.push_back(coin);
    }
    return built;
}

engine::Template TrackBuilder::MakeTemplate(std::string trackPath, Dress dress) const {
    ContentLibrary& library = library_;
    // The part after the last slash. Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name. It has to be taken before the path is moved into the lambda.
    std::string name = trackPath.substr(trackPath.find_last_of('/') + 1);
    return engine::Template{std::move(name), [&library, path = std::move(trackPath),
                                              dress = std::move(dress)](engine::SceneObject& root) {
                                const auto track = library.Load<TrackData>(path);
                                if (!track) {
                                    engine::Log::error(engine::formatText("Track {0} is missing", {path}));
                                    if (dress) dress(root, nullptr, nullptr);
                                    return;
                                }
                                // A fresh builder for each instance, so the look and the table are
                                // asked of the library again. `built` lives only until this
                                // function returns: a dress that needs it later must copy it, not
                                // keep the pointer.
                                const BuiltTrack built = TrackBuilder(library).Build(root, *track);
                                if (dress) dress(root, &built, track.get());
                            }};
}

engine::Template TrackBuilder::MakeCoinTemplate() const {
    ContentLibrary& library = library_;
    // The look is copied into the template here, unlike in MakeTemplate, so its coins keep the
    // sizes this builder had.
    return engine::Template{
        "Coin", [&library, look = look_](engine::SceneObject& root) { DressCoin(root, look, library); }};
}
