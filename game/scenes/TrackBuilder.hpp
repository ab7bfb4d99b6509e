#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "content/TrackData.hpp"
#include "content/TrackLookData.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/Capsule2D.hpp"
#include "engine/render/GlassPanel.hpp"

class ContentLibrary;

// One obstacle section as built. `section` is the root's direct child that carries the pass
// marker; `obstacle` is its first child: the glass wall (walls and the tutorial obstacle) or the
// holder of the wooden planks.
struct BuiltSection {
    TrackData::Kind kind = TrackData::Kind::Unknown;
    std::size_t index = 0;  // into TrackData::sections
    engine::Handle<engine::SceneObject> section;
    engine::Handle<engine::SceneObject> obstacle;
    engine::Handle<engine::GlassPanel> panel;  // walls only
    engine::Handle<engine::SceneObject> sign;  // plank sections of posing levels: the fit sign
    engine::Handle<engine::BoxCollider> marker;
};

struct BuiltTrack {
    engine::Handle<engine::SceneObject> root;
    std::vector<BuiltSection> sections;
    std::vector<engine::Handle<engine::SceneObject>> coins;
};

// The one place a track is built from its data, for the level templates to reuse:
// - the root, whose direct children are the sections in order, each 10 units further along the
//   root's forward axis and carrying its pass marker (trigger, layer 8) a little beyond its wall;
// - glass walls: a GlassPanel with the cut-out of the target value (walking: a doorway at the x the
//   value maps to; posing: the first model's silhouette at that point of the level's pose), a
//   trigger over the whole panel tagged "Obs_Glass", and a frame whose parts share one material of
//   their own per wall, recoloured by the wall's feedback;
// - wooden obstacles: planks, each a trigger box tagged "Obs_Wood";
// - coins: triggers tagged "Money" on layer 7, under the section they come before, so they stay
//   until that section is passed.
// The root carries a kinematic rigid body, so the plain trigger of the pass detector pairs with
// the markers, and the track's own colliders never touch one another.
class TrackBuilder {
  public:
    static constexpr std::string_view kLookPath = "TrackLook";
    static constexpr std::string_view kUserPath = "UserSO";
    static constexpr std::string_view kGlassTag = "Obs_Glass";
    static constexpr std::string_view kWoodTag = "Obs_Wood";
    static constexpr std::string_view kMoneyTag = "Money";
    static constexpr int kMoneyLayer = 7;
    static constexpr int kMarkerLayer = 8;
    // The parts of a wall's frame that its feedback shows and hides (WallObstacle finds them by name).
    static constexpr std::string_view kDashesName = WallObstacle::kDashesName;
    static constexpr std::string_view kTickName = WallObstacle::kTickName;
    static constexpr std::string_view kCrossName = WallObstacle::kCrossName;
    static constexpr std::string_view kWoodSignName = "WoodSign";
    // A dashed bar: one dash and its gap every this many units, the dash taking this share.
    static constexpr float kDashPeriod = 0.36f;
    static constexpr float kDashShare = 0.6f;
    // A plank's support: its width, and how far it keeps from her silhouette.
    static constexpr float kSupportWidth = 0.07f;
    static constexpr float kSupportClearance = 0.06f;

    // Takes the look and the animation table from the library.
    explicit TrackBuilder(ContentLibrary& library);

    BuiltTrack Build(engine::SceneObject& root, const TrackData& track) const;
    // A template of the track at a content path; the library must outlive it. A missing track
    // builds an empty root (and is logged).
    // `dress`, when given, runs on every instance once it is built: with the built track and its data,
    // or with nulls when the data is missing.
    using Dress =
        std::function<void(engine::SceneObject& root, const BuiltTrack* built, const TrackData* track)>;
    engine::Template MakeTemplate(std::string trackPath, Dress dress = {}) const;

    // The cut-out of a posing wall: the first model's limbs at `value` of the animation, seen
    // from the front, in panel coordinates (the character's x, height above the ground).
    std::vector<engine::Capsule2D> PoseSilhouette(AnimationName animation, float value) const;

    // Makes `coin` a money item: tag, layer, trigger box and its disc.
    static void DressCoin(engine::SceneObject& coin, const TrackLookData& look, ContentLibrary& library);
    // A template of one coin (its root is the money item); the library must outlive it.
    engine::Template MakeCoinTemplate() const;

    const TrackLookData& Look() const { return look_; }

  private:
    void BuildWall(engine::SceneObject& section, const TrackData& track, const TrackData::Section& data,
                   BuiltSection& built) const;
    void BuildWood(engine::SceneObject& section, const TrackData& track, const TrackData::Section& data,
                   BuiltSection& built) const;
    // A plank's support (no collider, not an obstacle): a post from the ground or a hanger from the
    // stand's height, placed clear of her silhouette `her` (panel coordinates).
    void AddSupport(engine::SceneObject& wood, const glm::vec3& centre, const glm::vec3& size, float roll,
                    const std::vector<engine::Capsule2D>& her,
                    const std::shared_ptr<engine::Material>& material) const;

    ContentLibrary& library_;
    TrackLookData look_;
    std::shared_ptr<const UserSO> user_;
};
