/*
 * Checks which collider pairs count as contacts and which components hear about them, in what
 * order, over successive physics steps. Tests build boxes with the fixture's helpers, attach
 * logging components, run steps or whole frames, and compare the lines collected since the last
 * look. Trigger pairs report a begin and an end, while solid pairs report a collision with details
 * for each side. Later tests have a handler disable, deactivate or destroy the other object during
 * the notifications, to pin down who is still told afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Engine;
using engine::RigidBody;
using engine::SceneObject;
using Lines = std::vector<std::string>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Logs contacts as "label:begin|end|hit:other object" and runs optional reactions.
class ContactLog : public engine::Component {
  public:
    // Keeps a reference to the log, so the list must outlive the component.
    ContactLog(Lines& log, std::string label) : log_(log), label_(std::move(label)) {}

    // The line is written before the reaction runs, because the reaction may destroy the other
    // object and its name could not be read afterwards.
    void onContactBegin(Collider& other) override {
        note("begin", other);
        if (onBegin) onBegin(other);
    }
    void onContactEnd(Collider& other) override { note("end", other); }
    void onCollisionBegin(const Collision& c) override {
        note("hit", c.collider);
        if (onHit) onHit(c);
    }

    // Optional hooks, left empty unless a test assigns one; they run in the middle of the physics
    // step's dispatch.
    std::function<void(Collider&)> onBegin;
    std::function<void(const Collision&)> onHit;

  private:
    void note(const char* what, const Collider& other) {
        log_.push_back(label_ + ":" + what + ":" + other.name());
    }
    Lines& log_;
    std::string label_;
};

class Contacts : public ::testing::Test {
  protected:
    // The position is local to the parent when one is given. The size goes to the collider and not
    // to the transform, so children of a box are not scaled by it.
    SceneObject& box(const std::string& name, const glm::vec3& position, bool trigger = false,
                     SceneObject* parent = nullptr, const glm::vec3& size = glm::vec3(1.0f)) {
        SceneObject& o = e.createObject(name, parent);
        o.transform().setLocalPosition(position);
        o.addComponent<BoxCollider>(glm::vec3(0.0f), size, trigger);
        return o;
    }
    // Labels the lines with the object's own name, so "player:begin:coin" reads as the player
    // hearing of the coin.
    ContactLog& listen(SceneObject& o) { return o.addComponent<ContactLog>(log, o.name()); }
    static BoxCollider& collider(SceneObject& o) { return *o.getComponent<BoxCollider>(); }
    void step() { e.physics().step(); }
    // Empties the log as it returns it, so each comparison covers only what happened since the
    // previous call.
    Lines take() {
        Lines out;
        out.swap(log);
        return out;
    }

    Lines log;  // outlives the engine, whose teardown still notifies
    Engine e;
};

TEST_F(Contacts, TriggerPairBeginsAndEndsOnceAcrossFrames) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    listen(player);
    // Spans x 0.4 to 1.4 and overlaps the player, which ends at 0.5, by 0.1.
    SceneObject& coin = box("coin", {0.9f, 0, 0}, true);
    listen(coin);

    // The pair stays in contact through all six frames, yet each side may log only one begin.
    for (int i = 0; i < 6; ++i)
        e.frame(kFrame);
    EXPECT_EQ(take(), (Lines{"player:begin:coin", "coin:begin:player"}));

    // The coin now starts at x = 0.7, clear of the player's edge at 0.5.
    coin.transform().setPosition({1.2f, 0, 0});
    for (int i = 0; i < 6; ++i)
        e.frame(kFrame);
    EXPECT_EQ(take(), (Lines{"player:end:coin", "coin:end:player"}));

    coin.transform().setPosition({0.2f, 0, 0});
    for (int i = 0; i < 3; ++i)
        e.frame(kFrame);
    EXPECT_EQ(take(), (Lines{"player:begin:coin", "coin:begin:player"}));
}

TEST_F(Contacts, DispatchFollowsCreationOrderWithEndsFirst) {
    // Created in this order but laid out the other way round along x.
    box("c1", {-1.5f, 0, 0}, true);
    box("c2", {-3.0f, 0, 0}, true);
    box("c3", {-4.5f, 0, 0}, true);
    // Two wide, so it covers x -4.9 to -2.9: that meets c2 (-3.5 to -2.5) and c3 (-5 to -4) but
    // not c1 (-2 to -1). Sorting by x would put c3 first; creation order puts c2 first.
    SceneObject& player = box("player", {-3.9f, 0, 0}, false, nullptr, {2.0f, 1.0f, 1.0f});
    player.addComponent<RigidBody>();
    listen(player);
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:c2", "player:begin:c3"}));

    // Leaves c2 and c3 and enters the older c1 in one step: the ends come first.
    player.transform().setPosition({-0.5f, 0, 0});
    // The player now covers -1.5 to 0.5, which reaches c1 and has left c2 behind at -2.5.
    step();
    EXPECT_EQ(take(), (Lines{"player:end:c2", "player:end:c3", "player:begin:c1"}));
}

TEST_F(Contacts, DisabledComponentsHearButInactiveObjectsDoNot) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    // Disabling a component does not silence its contact notifications, so this listener is still
    // expected to log.
    listen(player).setEnabled(false);
    SceneObject& coin = box("coin", {0.5f, 0, 0}, true);
    listen(coin);
    // Switches the coin off mid-notification, as a pick-up does.
    player.addComponent<ContactLog>(log, "picker").onBegin = [](Collider& other) {
        other.object().setActive(false);
    };

    step();
    // Both listeners on the player hear the begin, but the coin is inactive by the time its own
    // side is due, so its line is absent.
    EXPECT_EQ(take(), (Lines{"player:begin:coin", "picker:begin:coin"}));
    step();
    EXPECT_TRUE(take().empty()) << "a pair dropped because its object went inactive sends no end";
}

TEST_F(Contacts, DisabledColliderTakesNoPart) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    listen(player);
    SceneObject& coin = box("coin", {0.5f, 0, 0}, true);
    collider(coin).setEnabled(false);
    step();
    EXPECT_TRUE(take().empty());
    collider(coin).setEnabled(true);
    step();
    // Switching the collider on counts as a fresh contact although neither object has moved.
    EXPECT_EQ(take(), (Lines{"player:begin:coin"}));
}

// Ways a touching collider stops taking part, each with its way back.
struct Withdrawal {
    const char* name;
    // Called with false to take the coin out and with true to bring it back; it must restore
    // exactly what it changed, since the test calls it twice over.
    std::function<void(SceneObject& coin, bool on)> set;
};

void PrintTo(const Withdrawal& w, std::ostream* os) {
    *os << w.name;
}

// Contacts is already a test fixture, so the parameter is added through the interface class
// instead of TestWithParam.
class ContactsWithdrawal : public Contacts, public ::testing::WithParamInterface<Withdrawal> {};

TEST_P(ContactsWithdrawal, DropsThePairWithoutAnEndAndBeginsAfreshOnReturn) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    listen(player);
    // Gives the coin a parent, which the ParentDeactivated case switches off and on.
    SceneObject& holder = e.createObject("holder");
    SceneObject& coin = box("coin", {0.5f, 0, 0}, true, &holder);
    listen(coin);
    step();
    // Throws away the lines of the first contact, which are not what is being tested.
    take();

    GetParam().set(coin, false);
    step();
    // Withdrawal is silent: neither side gets an end, unlike a pair that moves apart.
    EXPECT_TRUE(take().empty());
    GetParam().set(coin, true);
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:coin", "coin:begin:player"}));

    // Off and on again between two steps still counts as a new contact.
    GetParam().set(coin, false);
    // No step runs between the two calls, so the restart cannot depend on a step having seen the
    // coin gone.
    GetParam().set(coin, true);
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:coin", "coin:begin:player"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactsWithdrawal,
    ::testing::Values(
        Withdrawal{"ColliderDisabled",
                   [](SceneObject& c, bool on) { c.getComponent<BoxCollider>()->setEnabled(on); }},
        Withdrawal{"ObjectDeactivated", [](SceneObject& c, bool on) { c.setActive(on); }},
        Withdrawal{"ParentDeactivated", [](SceneObject& c, bool on) { c.parent()->setActive(on); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Contacts, FlippingTheTriggerFlagRestartsTheContactAsTheOtherKind) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    listen(player);
    SceneObject& gate = box("gate", {0.5f, 0, 0}, true);
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:gate"}));
    // The boxes have not moved, but the old trigger contact is dropped without an end line and a
    // collision begins in its place.
    collider(gate).setTrigger(false);
    step();
    EXPECT_EQ(take(), (Lines{"player:hit:gate"}));
    collider(gate).setTrigger(true);
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:gate"}));
}

TEST_F(Contacts, NonFiniteBoxSitsOutWithOneWarning) {
    engine::LogCapture logs;
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    listen(player);
    SceneObject& broken = box("broken", {0, 0, 0}, true);
    // The NaN scale makes the box's world shape unusable. It must be left out without disturbing
    // the coin's contact with the player.
    broken.transform().setLocalScale({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    box("coin", {0.5f, 0, 0}, true);
    step();
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:coin"}));
    // Two steps have run with the broken box, and the second one must not repeat the warning.
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.contains("broken"));

    broken.transform().setLocalScale(glm::vec3(1.0f));
    // With a finite scale the box takes part again. The coin's contact has continued throughout,
    // so it adds no line.
    step();
    EXPECT_EQ(take(), (Lines{"player:begin:broken"}));
}

TEST_F(Contacts, ColliderOnABoneFollowsItsParentsAndReachesTheBodyObject) {
    SceneObject& root = e.createObject("root");
    root.addComponent<RigidBody>();
    listen(root);
    SceneObject& hip = root.createChild("hip");
    hip.transform().setLocalPosition({0, 1, 0});
    // Two levels below the body, so its world position is the hip's (0, 1, 0) plus (1, 0, 0).
    SceneObject& hand = box("hand", {1, 0, 0}, false, &hip, glm::vec3(0.2f));
    listen(hand);
    SceneObject& wall = box("wall", {0, 1, -1}, true, nullptr, glm::vec3(0.3f));
    listen(wall);
    step();
    EXPECT_TRUE(take().empty()) << "the hand starts at (1, 1, 0)";

    root.transform().setLocalEulerAngles({0, 90, 0});  // the hand swings round to (0, 1, -1)
    step();
    // The collider's own object hears first, then the object holding the body, then the other
    // side. The wall is told of the hand's collider, not of the root.
    EXPECT_EQ(take(), (Lines{"hand:begin:wall", "root:begin:wall", "wall:begin:hand"}));

    root.transform().setLocalScale(glm::vec3(2.0f));  // the hand now sits at (0, 2, -2)
    // The hand now covers y 1.8 to 2.2 while the wall ends at 1.15, so the contact ends for the
    // same three listeners.
    step();
    EXPECT_EQ(take(), (Lines{"hand:end:wall", "root:end:wall", "wall:end:hand"}));
}

TEST_F(Contacts, OnlyPairsWithTwoDistinctBodiesOrOneBodyCount) {
    SceneObject& staticA = box("staticA", {0, 0, 0});
    SceneObject& staticB = box("staticB", {0.5f, 0, 0}, true);

    SceneObject& root = box("root", {10, 0, 0});
    root.addComponent<RigidBody>();
    // Positions add up along the parents: root is centred at x = 10, arm at 10.5 and hand at 11,
    // so each box overlaps its direct parent by 0.5.
    SceneObject& arm = box("arm", {0.5f, 0, 0}, false, &root);
    SceneObject& hand = box("hand", {0.5f, 0, 0}, false, &arm);
    hand.addComponent<RigidBody>();  // the nearest body is the hand's own

    SceneObject& upper = box("upper", {20, 0, 0});
    RigidBody& upperBody = upper.addComponent<RigidBody>();
    SceneObject& lower = box("lower", {20.5f, 0, 0});
    lower.addComponent<RigidBody>();
    auto& joint = lower.addComponent<engine::CharacterJoint>();
    // The two boxes overlap by 0.5, but bodies linked by a joint are not paired unless the joint
    // allows it.
    joint.setConnectedBody(&upperBody);
    step();

    engine::Physics& physics = e.physics();
    EXPECT_FALSE(physics.touching(collider(staticA), collider(staticB))) << "no body on either side";
    EXPECT_FALSE(physics.touching(collider(root), collider(arm))) << "same body";
    EXPECT_TRUE(physics.touching(collider(arm), collider(hand))) << "the hand has a body of its own";
    EXPECT_FALSE(physics.touching(collider(upper), collider(lower))) << "jointed bodies";

    joint.setEnableCollision(true);
    step();
    EXPECT_TRUE(physics.touching(collider(upper), collider(lower)));
}

TEST_F(Contacts, SolidPairIsACollisionWithARecordForEachSide) {
    SceneObject& a = box("a", {0, 0, 0});
    RigidBody& bodyA = a.addComponent<RigidBody>();
    // Covers x 0.3 to 1.3 against a's -0.5 to 0.5, so the overlap is 0.2 deep with its middle at
    // 0.4.
    SceneObject& b = box("b", {0.8f, 0, 0});
    listen(a).onHit = [&](const Collision& c) {
        EXPECT_EQ(&c.collider, &collider(b));
        EXPECT_EQ(&c.object, &b);
        // b has no body of its own, so the record that a receives carries a null here.
        EXPECT_EQ(c.rigidBody, nullptr);
        EXPECT_EQ(&c.ownCollider, &collider(a));
        // The normal points from the other collider towards the listener's own: -x for a, which
        // lies to the left, and +x for b below.
        EXPECT_NEAR(c.normal.x, -1.0f, 1e-5f);
        EXPECT_NEAR(c.depth, 0.2f, 1e-5f);
        EXPECT_NEAR(c.point.x, 0.4f, 1e-5f) << "inside the overlap, x 0.3 .. 0.5";
    };
    listen(b).onHit = [&](const Collision& c) {
        EXPECT_EQ(&c.object, &a);
        EXPECT_EQ(c.rigidBody, &bodyA);
        EXPECT_NEAR(c.normal.x, 1.0f, 1e-5f);
    };
    step();
    step();
    EXPECT_EQ(take(), (Lines{"a:hit:b", "b:hit:a"})) << "no trigger notifications, and one begin only";

    b.transform().setPosition({3, 0, 0});
    step();
    EXPECT_TRUE(take().empty()) << "components have no collision-end hook";
    // A second hit on return proves that the silent separation was noticed and the old pair
    // forgotten.
    b.transform().setPosition({0.8f, 0, 0});
    step();
    EXPECT_EQ(take(), (Lines{"a:hit:b", "b:hit:a"}));
}

TEST_F(Contacts, ObjectSwitchedOffByTheFirstPairMissesItsOtherPairs) {
    SceneObject& root = e.createObject("root");
    root.addComponent<RigidBody>();
    box("leftHand", {-0.3f, 0, 0}, false, &root);
    box("rightHand", {0.3f, 0, 0}, false, &root);
    // Covers x -0.25 to 0.25, while the hands reach 0.2 from the left and -0.2 from the right, so
    // it forms a pair with each. Both pairs lead to the one body on root.
    SceneObject& coin = box("coin", {0, 0, 0}, true, nullptr, glm::vec3(0.5f));
    listen(coin);
    listen(root).onBegin = [](Collider& other) { other.object().setActive(false); };
    step();
    // The coin's own listener logs nothing either, because root's reaction runs before the coin's
    // turn.
    EXPECT_EQ(take(), (Lines{"root:begin:coin"})) << "one pick-up although the coin touched both hands";
}

TEST_F(Contacts, AColliderSwitchedOffByTheFirstSideIsNotHeardOfByTheSecond) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    // Only the collider goes off and the coin object stays active, yet that is enough to skip the
    // coin's side of the same pair.
    listen(player).onBegin = [](Collider& coin) { coin.setEnabled(false); };  // collected
    SceneObject& coin = box("coin", {0.5f, 0, 0}, true);
    listen(coin);
    e.physics().step();
    EXPECT_EQ(take(), (Lines{"player:begin:coin"}));
}

TEST_F(Contacts, DeferredDestructionInAHandlerEndsNothing) {
    SceneObject& player = box("player", {0, 0, 0});
    player.addComponent<RigidBody>();
    // This destroy is deferred: the coin remains in existence until the frame ends, but its
    // listener is already passed over.
    listen(player).onBegin = [this](Collider& other) { e.destroy(other.object()); };
    SceneObject& coin = box("coin", {0.5f, 0, 0}, true);
    listen(coin);
    engine::Handle<SceneObject> coinHandle(coin);

    e.physics().step();
    EXPECT_EQ(take(), (Lines{"player:begin:coin"})) << "an object on its way out hears no more contacts";
    e.frame(kFrame);  // destruction at the frame end
    EXPECT_FALSE(coinHandle);
    step();
    EXPECT_TRUE(take().empty());
    // The pair has to leave the contact list too, otherwise it would keep referring to a destroyed
    // collider.
    EXPECT_EQ(e.physics().contactCount(), 0u);
}

TEST_F(Contacts, ImmediateDestructionInAHandlerStopsTheDispatch) {
    e.registerScene(1, "next", {});
    SceneObject& player = e.createObject("player");
    player.addComponent<RigidBody>();
    box("leftHand", {-0.3f, 0, 0}, false, &player);
    box("rightHand", {0.3f, 0, 0}, false, &player);
    // Lets the player and its hands survive the scene change, so the listener is still alive when
    // loadScene returns into it.
    e.keepAcrossScenes(player);
    // Loading a scene in place destroys the coin at once, in the middle of the step's dispatch.
    listen(player).onBegin = [this](Collider&) { e.loadScene(1); };
    SceneObject& coin = box("coin", {0, 0, 0}, true, nullptr, glm::vec3(0.5f));
    listen(coin);
    // Taken before the step, because the coin reference is no longer usable once the handler has
    // loaded the scene; the handle can still be tested.
    engine::Handle<SceneObject> coinHandle(coin);

    step();
    EXPECT_FALSE(coinHandle);
    // The coin was also touching the second hand, but that pair and the coin's own side are
    // dropped once it is gone.
    EXPECT_EQ(take(), (Lines{"player:begin:coin"}));
    step();
    EXPECT_TRUE(take().empty());
}

}  // namespace
