/*
 * Checks built tracks in two ways. The first tests compare the object tree with the track data:
 * section order, markers, walls, planks and coins. The physics tests then carry a track past a
 * posed character frame by frame, log the tags of what she touches, and for planks compare that
 * with the checker's answer. There the character must be posed or placed before Pass is called,
 * since Pass moves only the track.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "checker/PoseProbe.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/TrackBuilder.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Notes the tags of everything the character starts touching.
class TouchLog : public engine::Component {
  public:
    // A set, so touching several planks, or one plank with several bones, leaves a single entry
    // for the tag.
    void onContactBegin(engine::Collider& other) override { tags.insert(other.tag()); }
    std::set<std::string> tags;
};

// Gives each test its own engine and library, and loads tracks with a failure that names the path.
class TrackBuilderTest : public ::testing::Test {
  protected:
    std::shared_ptr<const TrackData> Track(const char* path) {
        auto track = library.Load<TrackData>(path);
        EXPECT_TRUE(track) << path;
        return track;
    }

    engine::Engine e;
    ContentLibrary library;
};

TEST_F(TrackBuilderTest, SectionsStandInOrderAlongTheForwardAxisWithTheirMarkersAndObstacles) {
    const auto track = Track("tracks/MapSO_01");
    const BuiltTrack built = TrackBuilder(library).Build(e.createObject("Track"), *track);
    engine::SceneObject& root = *built.root;
    // The root's children are the sections alone; coins hang under a section, so they do not add
    // to this count.
    ASSERT_EQ(root.childCount(), track->sections.size());
    ASSERT_NE(root.getComponent<engine::RigidBody>(), nullptr);

    for (std::size_t i = 0; i < track->sections.size(); ++i) {
        const TrackData::Section& data = track->sections[i];
        engine::SceneObject& section = root.child(i);
        EXPECT_EQ(&section, built.sections[i].section.get());
        EXPECT_EQ(section.name(), "Section_0" + std::to_string(i + 1));
        // Forward is local -z: a section d along the track stands at z = -d.
        EXPECT_FLOAT_EQ(section.transform().localPosition().z, -10.0f * static_cast<float>(i + 1));
        EXPECT_EQ(section.layer(), TrackBuilder::kMarkerLayer);
        const engine::BoxCollider& marker = *built.sections[i].marker;
        EXPECT_TRUE(marker.isTrigger());
        // Forward is -z, so a negative centre puts the marker behind the glass, where the
        // character comes to it after the wall.
        EXPECT_LT(marker.centre().z, 0.0f) << "the marker stands beyond its wall";

        engine::SceneObject& wall = section.child(0);
        EXPECT_EQ(wall.name(), "Wall");
        EXPECT_EQ(wall.tag(), TrackBuilder::kGlassTag);
        ASSERT_NE(wall.getComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(wall.getComponent<engine::BoxCollider>()->isTrigger());
        const engine::GlassPanel& panel = *built.sections[i].panel;
        ASSERT_EQ(panel.opening(), engine::GlassPanel::Opening::Rect);
        // Maps the section's value from 0..1 to -1..1 across the wall: 0.5 opens it in the middle
        // at 0, and 0.75 at 0.5.
        EXPECT_FLOAT_EQ(panel.rectOpening().centerX, 2.0f * data.value - 1.0f);
    }
    EXPECT_EQ(built.sections[1].kind, TrackData::Kind::Tutorial);

    // Each wall's frame parts share one material, which no other wall has.
    auto frameMaterial = [&](std::size_t i) {
        auto parts = root.child(i).child(0).getComponentsInChildren<engine::MeshRenderer>();
        // Three solid bars, the dashes of the misfit frame, the tick's and the cross's two strokes.
        EXPECT_GT(parts.size(), 3u + 4u);
        for (const char* group : {"Frame/Dashes", "Frame/Tick", "Frame/Cross"})
            EXPECT_NE(root.child(i).child(0).findChild(group), nullptr) << group;
        for (auto* p : parts)
            EXPECT_EQ(p->sharedMaterial(), parts.front()->sharedMaterial());
        // All parts were just found to share one material, so the first can stand for the whole
        // wall.
        return parts.front()->sharedMaterial();
    };
    EXPECT_NE(frameMaterial(0), frameMaterial(1));

    // Coins ride with the section they come before, tagged and layered for the player.
    ASSERT_EQ(built.coins.size(), track->coins.size());
    for (std::size_t i = 0; i < built.coins.size(); ++i) {
        const engine::SceneObject& coin = *built.coins[i];
        EXPECT_EQ(coin.tag(), TrackBuilder::kMoneyTag);
        EXPECT_EQ(coin.layer(), TrackBuilder::kMoneyLayer);
        const float distance = track->coins[i][2];
        // Rounds up to the next section, as sections stand 10 apart. A coin at 25 gives 34.999 /
        // 10, cut to 3, less 1 is index 2, the section at 30; one at exactly 20 gives index 1, the
        // section at 20 itself. It needs a distance above 0, since 0 - 1 would wrap in the
        // unsigned type.
        const auto host = static_cast<std::size_t>((distance + 9.999f) / 10.0f) - 1;
        EXPECT_EQ(coin.parent(), &root.child(host)) << "coin at " << distance;
        // The coin's local z counts from its section, so the world position is what must match the
        // distance along the track.
        EXPECT_NEAR(coin.transform().position().z, -distance, 1e-4f);
    }
}

TEST_F(TrackBuilderTest, PosingWallsAreCutToThePoseAndPlanksAreTaggedWood) {
    const auto track = Track("tracks/MapSO_05");
    const BuiltTrack built = TrackBuilder(library).Build(e.createObject("Track"), *track);
    const BuiltSection& wall = built.sections[0];
    ASSERT_EQ(wall.panel->opening(), engine::GlassPanel::Opening::Silhouette);
    EXPECT_FALSE(wall.panel->silhouette().empty());
    // The chest of the pose is open glass; a point beside the body is not.
    EXPECT_TRUE(wall.panel->isOpenAt({0.0f, 1.3f}));
    EXPECT_FALSE(wall.panel->isOpenAt({1.2f, 0.3f}));

    const BuiltSection& wood = built.sections[1];
    ASSERT_EQ(wood.kind, TrackData::Kind::Wood);
    EXPECT_EQ(wood.obstacle->name(), "Wood");
    // The planks are the obstacle; the posts and hangers they stand on are not, and none of them
    // crosses her silhouette at the section's value.
    const auto her = TrackBuilder(library).PoseSilhouette(track->animationName, track->sections[1].value);
    // With no capsules the loops below would find nothing to cross and pass without testing
    // anything.
    ASSERT_FALSE(her.empty());
    std::size_t planks = 0, supports = 0;
    for (std::size_t i = 0; i < wood.obstacle->childCount(); ++i) {
        const engine::SceneObject& part = wood.obstacle->child(i);
        // The name tells planks from supports here, so a plank with a wrong tag or no box fails
        // instead of being counted as a support.
        if (part.name().starts_with("Plank_")) {
            ++planks;
            EXPECT_EQ(part.tag(), TrackBuilder::kWoodTag);
            ASSERT_NE(part.getComponent<engine::BoxCollider>(), nullptr);
            EXPECT_TRUE(part.getComponent<engine::BoxCollider>()->isTrigger());
            continue;
        }
        ++supports;
        EXPECT_NE(part.tag(), TrackBuilder::kWoodTag) << part.name();
        EXPECT_EQ(part.getComponent<engine::BoxCollider>(), nullptr) << part.name();
        const glm::vec3 at = part.transform().localPosition(), size = part.transform().localScale();
        // Walks up the middle of the support in steps of 0.02. One centred at height 1 and 2 tall
        // is sampled from 0 to 2.
        for (float y = at.y - 0.5f * size.y; y <= at.y + 0.5f * size.y; y += 0.02f)
            for (const engine::Capsule2D& c : her)
                EXPECT_FALSE(c.contains({at.x, y})) << part.name() << " crosses her at height " << y;
    }
    EXPECT_EQ(planks, track->sections[1].boxes.size());
    // Shows that the checks on supports had something to work on.
    EXPECT_GT(supports, 0u);
}

TEST_F(TrackBuilderTest, TheCoinTemplateIsAMoneyItem) {
    // The template is instantiated first, so the checks are made on a coin as it would stand in a
    // scene.
    engine::SceneObject& coin = e.instantiate(TrackBuilder(library).MakeCoinTemplate());
    EXPECT_EQ(coin.tag(), TrackBuilder::kMoneyTag);
    EXPECT_EQ(coin.layer(), TrackBuilder::kMoneyLayer);
    ASSERT_NE(coin.getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(coin.getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(coin.getComponentsInChildren<engine::MeshRenderer>().size(), 1u);
}

// The checker decides clearance from the rig's data; here the engine's physics carries a built
// track over the built character, and the two must agree.
class TrackPhysicsTest : public TrackBuilderTest {
  protected:
    void SetUp() override {
        character = CharacterBuilder(library).Build(e.createObject("Character"));
        // The log goes on the character's root, beside the rigid body, and hears there of contacts
        // made by the bone boxes below it. The object owns the component; the fixture keeps only a
        // pointer.
        log = &character.root->addComponent<TouchLog>();
    }

    void Pose(const engine::TimelineAsset& timeline, float value) {
        // Both models carry bone boxes, even the hidden one, so both must take the pose. If one
        // kept an old pose, its boxes could touch something the checker says is clear.
        for (BuiltModel* m : {&character.first, &character.second}) {
            m->player->setAsset(&timeline);
            m->player->setTime(value * timeline.duration());
            m->player->evaluate();
        }
    }

    // Carries the track so that the point `distance` along it passes the character's line.
    std::set<std::string> Pass(const TrackData& track, float distance) {
        engine::SceneObject& root = e.createObject("Track");
        TrackBuilder(library).Build(root, track);
        // Cleared after the track is built and before it moves, so the result holds the contacts
        // of this pass and none from an earlier one.
        log->tags.clear();
        // For a distance of 10 the root goes from z = 8.5 to 11.5, which takes that point of the
        // track from -1.5 to 1.5 past the character's line. A frame runs at each small step of
        // 0.02, so that physics meets even a thin plank on the way.
        for (float z = distance - 1.5f; z <= distance + 1.5f; z += 0.02f) {
            root.transform().setLocalPosition({0.0f, 0.0f, z});
            e.frame(kFrame);
        }
        e.destroy(root);
        // Runs a frame after the destroy, so the old track is gone before the next pass builds its
        // own.
        e.frame(kFrame);
        return log->tags;
    }

    BuiltCharacter character;
    TouchLog* log = nullptr;
};

TEST_F(TrackPhysicsTest, APlankTouchesTheCharacterExactlyWhereTheCheckerSaysItDoes) {
    const auto shipped = Track("tracks/MapSO_05");
    const auto timeline = library.Timeline("animations/Pose_02");
    ASSERT_TRUE(timeline);
    // The library hands out const data, so the test cuts down a copy: one wooden section, moved to
    // 10, and no coins that could add contacts.
    TrackData one = *shipped;
    one.sections = {shipped->sections[1]};
    one.sections[0].z = 10;
    one.coins.clear();

    const auto m1 = library.Load<CharacterData>("characters/Model_01");
    const auto m2 = library.Load<CharacterData>("characters/Model_02");
    // The probe gets raw pointers, so m1 and m2 are kept here for as long as it is used. It is
    // given both models, because the built character has the boxes of both.
    const PoseProbe probe({m1.get(), m2.get()}, *timeline);
    std::vector<engine::OrientedBox> planks;
    for (const auto& box : one.sections[0].boxes)
        planks.push_back(PoseProbe::SweptPlank(box));

    int hits = 0;
    // The section's own value and three others, so that the two sides are compared at drag values
    // the section was not laid out for.
    for (float value : {one.sections[0].value, 0.0f, 0.5f, 0.9f}) {
        Pose(*timeline, value);
        const bool touched = Pass(one, 10.0f).count(std::string(TrackBuilder::kWoodTag)) > 0;
        EXPECT_EQ(touched, probe.Touches(planks, value)) << "drag value " << value;
        hits += touched ? 1 : 0;
    }
    // If nothing were ever touched, physics and checker could agree on every value and prove
    // little; at least one pose must hit.
    EXPECT_GT(hits, 0);
}

TEST_F(TrackPhysicsTest, AGlassWallMeetsTheCharacterWhereverSheWalksAndCoinsOnlyOnHerLine) {
    const auto track = Track("tracks/MapSO_01");
    const auto walk = library.Timeline("animations/Walk");
    Pose(*walk, 0.0f);
    TrackData wall = *track;
    wall.sections = {track->sections[0]};
    wall.coins.clear();
    // One step to each side and the middle: the wall's trigger must reach across the whole width
    // she can be at here.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        character.root->transform().setLocalPosition({x, 0.0f, 0.0f});
        EXPECT_EQ(Pass(wall, 10.0f).count(std::string(TrackBuilder::kGlassTag)), 1u) << "x " << x;
    }

    // Starts from the copy with one wall, because a coin needs a section to ride with.
    TrackData coin = wall;
    coin.coins = {track->coins[0]};
    const float coinX = track->coins[0][0];
    character.root->transform().setLocalPosition({coinX, 0.0f, 0.0f});
    EXPECT_EQ(Pass(coin, track->coins[0][2]).count(std::string(TrackBuilder::kMoneyTag)), 1u);
    // One unit to the side of the same coin. Pass builds the track again and clears the log, so
    // the touch from the line above cannot count here.
    character.root->transform().setLocalPosition({coinX + 1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Pass(coin, track->coins[0][2]).count(std::string(TrackBuilder::kMoneyTag)), 0u);
}

}  // namespace
