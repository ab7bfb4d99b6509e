/*
 * Times one physics step on a scene shaped like play, without running the engine's frame loop. The
 * PlayScene constructor builds a jointed character, a detector and a track hung under a single
 * object; step() moves the track, bends the joints and then runs the contacts, while a counter on
 * the character collects the contact events. The step number drives all the motion, so the
 * benchmark carries it on from the warm-up into the timed loop without a gap.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"

namespace {

using engine::BoxCollider;
using engine::SceneObject;

// Counts what the character hears, as the player controller would.
class ContactCounter : public engine::Component {
  public:
    void onContactBegin(engine::Collider&) override { ++begins; }
    void onContactEnd(engine::Collider&) override { ++ends; }
    long begins = 0;
    long ends = 0;
};

// The position is relative to the parent and the box is centred on the new object. Returning the
// object lets the caller hang the next bone under it, so that turning one joint carries along
// everything below it.
SceneObject& addBox(engine::Engine& e, SceneObject& parent, const std::string& name,
                    const glm::vec3& position, const glm::vec3& size, bool trigger, int layer) {
    SceneObject& o = e.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.setLayer(layer);
    o.addComponent<BoxCollider>(glm::vec3(0.0f), size, trigger);
    return o;
}

// The game's scene at play: a character of 15 bone boxes under one kinematic body, the pass
// detector at her feet, and a track of 16 sections (a glass wall of four boxes around its
// cut-out, a pass marker, six coins) plus 8 wooden obstacles sliding towards her: 200 colliders.
struct PlayScene {
    // Owns the objects that the pointers below refer to, so they are valid only as long as this
    // scene lives.
    engine::Engine e;
    SceneObject* track = nullptr;
    std::vector<SceneObject*> joints;
    ContactCounter* counter = nullptr;
    int colliders = 0;

    PlayScene() {
        SceneObject& character = e.createObject("character");
        character.addComponent<engine::RigidBody>().setKinematic(true);
        counter = &character.addComponent<ContactCounter>();
        SceneObject& hips = addBox(e, character, "hips", {0, 1.0f, 0}, {0.35f, 0.2f, 0.2f}, true, 3);
        SceneObject& spine = addBox(e, hips, "spine", {0, 0.25f, 0}, {0.3f, 0.3f, 0.18f}, true, 3);
        SceneObject& chest = addBox(e, spine, "chest", {0, 0.3f, 0}, {0.36f, 0.3f, 0.2f}, true, 3);
        addBox(e, chest, "head", {0, 0.35f, 0}, {0.22f, 0.25f, 0.22f}, true, 3);
        joints = {&spine, &chest};
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& upper =
                addBox(e, chest, "upperArm", {side * 0.28f, 0.1f, 0}, {0.28f, 0.1f, 0.1f}, true, 3);
            SceneObject& fore =
                addBox(e, upper, "foreArm", {side * 0.28f, 0, 0}, {0.26f, 0.09f, 0.09f}, true, 3);
            addBox(e, fore, "hand", {side * 0.18f, 0, 0}, {0.1f, 0.05f, 0.08f}, true, 3);
            SceneObject& thigh =
                addBox(e, hips, "thigh", {side * 0.1f, -0.3f, 0}, {0.14f, 0.4f, 0.14f}, true, 3);
            SceneObject& shin = addBox(e, thigh, "shin", {0, -0.4f, 0}, {0.12f, 0.4f, 0.12f}, true, 3);
            addBox(e, shin, "foot", {0, -0.25f, 0.05f}, {0.1f, 0.06f, 0.22f}, true, 3);
            // With spine and chest this makes ten swaying joints; head, hands and feet only follow
            // their parents.
            joints.insert(joints.end(), {&upper, &fore, &thigh, &shin});
        }
        colliders += 15;

        SceneObject& detector = addBox(e, character, "passDetector", {0, 0.1f, 0}, {4, 0.2f, 0.2f}, true, 0);
        // The detector gets a body of its own although it is a child of the character.
        detector.addComponent<engine::RigidBody>().setKinematic(true);
        colliders += 1;

        track = &e.createObject("track");
        for (int s = 0; s < 16; ++s) {
            SceneObject& section = e.createObject("section", track);
            // Sections stand 6 apart, from z -6 for the first to z -96 for the last.
            section.transform().setLocalPosition({0, 0, -6.0f * static_cast<float>(s + 1)});
            // Taking the sizes as full extents, the four boxes leave a hole from x -1 to 1 and
            // from y 0.2 to 2.0: the left wall, for one, is centred at -1.6 and 1.2 wide, so it
            // ends at -1.0.
            addBox(e, section, "wallLeft", {-1.6f, 1.2f, 0}, {1.2f, 2.4f, 0.1f}, true, 0);
            addBox(e, section, "wallRight", {1.6f, 1.2f, 0}, {1.2f, 2.4f, 0.1f}, true, 0);
            addBox(e, section, "wallTop", {0, 2.2f, 0}, {2.0f, 0.4f, 0.1f}, true, 0);
            addBox(e, section, "wallBottom", {0, 0.1f, 0}, {2.0f, 0.2f, 0.1f}, true, 0);
            addBox(e, section, "marker", {0, 0.1f, 0.5f}, {0.5f, 0.2f, 0.2f}, true, 8);
            for (int c = 0; c < 6; ++c)
                addBox(e, section, "coin", {-0.75f + 0.3f * static_cast<float>(c), 1.0f, 2.5f},
                       glm::vec3(0.3f), true, 7);
            // Four walls, one marker and six coins.
            colliders += 11;
        }
        for (int w = 0; w < 8; ++w) {
            // Obstacles alternate sides, starting on the left, and stand 12 apart from z -9 to z
            // -93, midway between two sections after the first. They are the only boxes here that
            // are not triggers.
            addBox(e, *track, "wood", {w % 2 ? 0.8f : -0.8f, 0.5f, -12.0f * static_cast<float>(w) - 9.0f},
                   {0.8f, 1.0f, 0.4f}, false, 0);
            colliders += 1;
        }
    }

    // One fixed step of play: the track slides 0.16 (8 units/s), the pose sways, contacts run.
    void step(int n) {
        // The offset grows from 0 to 111.84 at n = 699. The last section, at -96, reaches the
        // character at n = 600, so the whole track has gone by before the jump back to 0.
        const float z = 0.16f * static_cast<float>(n % 700);  // the track runs past, then starts over
        track->transform().setLocalPosition({0, 0, z});
        // Runs from -30 to 29 degrees and then snaps back. As 700 is no multiple of 60, the pose
        // differs from one track run to the next; the two together repeat after 2100 steps.
        const float sway = static_cast<float>(n % 60) - 30.0f;
        for (SceneObject* j : joints)
            j->transform().setLocalEulerAngles({sway, 0, sway * 0.5f});
        e.physics().step();
    }
};

void BM_PhysicsStep200Colliders(benchmark::State& state) {
    PlayScene scene;
    int n = 0;
    // 700 steps are exactly one track run, so the first timed step starts again at offset 0.
    for (int i = 0; i < 700; ++i)
        scene.step(n++);  // warm: every section has passed once
    // Taken after the warm-up, so its contacts stay out of the reported rate.
    const long begins = scene.counter->begins;
    for (auto _ : state)
        scene.step(n++);
    state.counters["colliders"] = scene.colliders;
    state.counters["beginsPerStep"] = benchmark::Counter(static_cast<double>(scene.counter->begins - begins),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
