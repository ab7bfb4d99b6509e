/*
 * Exercises the keyed pools of PoolManager in a live engine. Templates go in under a key, objects
 * come out in turn, and whatever is handed out moves to the back of its queue, so handing out
 * leaves a pool's length as it was. The helpers look at the scene as well as at the pools,
 * inactive objects included, so a test can tell leaving a pool from leaving the scene. Tests that
 * destroy something run a frame before they look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Pooling/IPoolObject.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

// A pooled root component with the reuse hook: logs each call and whether its object was on then.
class ReuseProbe : public engine::Component, public IPoolObject {
  public:
    explicit ReuseProbe(std::vector<std::string>& log) : log_(log) {}
    // The suffix tells when the hook ran: "A:off" is before the switch-on, "A:on" means A was
    // still on show from an earlier hand-out.
    void OnObjectReuse() override { log_.push_back(name() + (object().activeSelf() ? ":on" : ":off")); }
    void OnDestroyObject() override { log_.push_back(name() + ":destroy"); }

  private:
    // Owned by the test body and shared by its probes, so the entries keep their order across
    // objects. It must still exist whenever a hook runs.
    std::vector<std::string>& log_;
};

engine::Template Named(const std::string& name) {
    return engine::Template{name, [](engine::SceneObject& root) { root.createChild("wall"); }};
}

class ObjectPools : public ::testing::Test {
  protected:
    engine::Engine e;
    // Declared after the engine because its initializer creates the object there; the engine owns
    // the component.
    PoolManager& pools = e.createObject("pools").addComponent<PoolManager>();

    // By name, inactive objects included.
    engine::SceneObject* Find(std::string_view name) const {
        engine::SceneObject* found = nullptr;
        e.forEachObject([&](engine::SceneObject& o) {
            if (o.name() == name) found = &o;
            return !found;
        });
        return found;
    }
    std::size_t ObjectCount() const {
        std::size_t n = 0;
        // The expression counts and answers at once: ++n > 0 holds for each object, so the walk
        // goes on to the end, whereas Find answers false at its first match.
        e.forEachObject([&](engine::SceneObject&) { return ++n > 0; });
        return n;
    }
    // Names of `n` hand-outs, each switched off again as the map manager does.
    std::vector<std::string> HandOut(std::string_view key, int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            engine::SceneObject* o = pools.ReuseObject(key);
            // A turn that yields nothing is kept as "none", so a gap shows at its place in the
            // sequence.
            names.push_back(o ? o->name() : "none");
            if (o) o->setActive(false);
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(ObjectPools, HandOutsComeInTurnSwitchedOnWithoutMakingObjects) {
    pools.AddListToPool("LevelKey", {Named("A"), Named("B"), Named("C")});
    EXPECT_EQ(pools.GetQueueLength("LevelKey"), 3);
    // Counted after the pool is filled, so the three instances and their children are already in
    // the number.
    const std::size_t objects = ObjectCount();
    for (const auto& [key, queue] : pools.poolDictionary)
        for (const ObjectInstance& i : queue.items)
            EXPECT_FALSE(i.GetSceneObject()->activeSelf()) << key << " holds " << i.GetSceneObject()->name();

    Names names;
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* o = pools.ReuseObject("LevelKey");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        names.push_back(o->name());
        EXPECT_EQ(pools.GetQueueLength("LevelKey"), 3);
    }
    EXPECT_EQ(names, (Names{"A", "B", "C", "A", "B"}));
    EXPECT_EQ(ObjectCount(), objects);
}

TEST_F(ObjectPools, AKeyWithoutAPoolHandsOutNothingAndCreatesNoPool) {
    EXPECT_EQ(pools.ReuseObject("LevelKey"), nullptr);
    EXPECT_EQ(pools.ReuseObject("LevelKey", glm::vec3(1)), nullptr);
    EXPECT_EQ(pools.ReuseObject("LevelKey", glm::vec3(1), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(pools.GetQueueLength("LevelKey"), 0);
    EXPECT_TRUE(pools.poolDictionary.empty());

    // Here the key exists but its queue is empty, which is a different path from the missing key
    // above.
    pools.CreatePool("ThemeKey");
    EXPECT_EQ(pools.ReuseObject("ThemeKey"), nullptr) << "an empty pool has nothing to hand out";
}

TEST_F(ObjectPools, AddingKeepsTheOrderBehindWhatThePoolHolds) {
    pools.AddListToPool("LevelKey", {Named("A"), Named("B")});
    pools.AddListToPool("LevelKey", {Named("C")});
    EXPECT_EQ(HandOut("LevelKey", 4), (Names{"A", "B", "C", "A"}));
    // The queue now starts at B: what is added goes behind A, at the back.
    pools.AddListToPool("LevelKey", {Named("D")});
    EXPECT_EQ(HandOut("LevelKey", 5), (Names{"B", "C", "A", "D", "B"}));

    // The five hand-outs left the queue at C, A, D, B, so E waits four turns.
    engine::SceneObject& e1 = e.createObject("E");
    pools.AddingObjectToPool("LevelKey", e1);
    EXPECT_FALSE(e1.activeSelf()) << "wrapping switches it off";
    EXPECT_EQ(HandOut("LevelKey", 5), (Names{"C", "A", "D", "B", "E"}));
}

TEST_F(ObjectPools, AddingAnObjectToAMissingPoolIsRefused) {
    engine::LogCapture log;
    engine::SceneObject& stray = e.createObject("stray");
    pools.AddingObjectToPool("LevelKey", stray);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    // Still on, so the refusal comes before the wrapping that would have switched it off.
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(pools.GetQueueLength("LevelKey"), 0);
    EXPECT_TRUE(pools.poolDictionary.empty());
}

TEST_F(ObjectPools, ResetQueueRemovesFromTheFrontAndLeavesTheObjectsAlone) {
    pools.AddListToPool("LevelKey", {Named("A"), Named("B"), Named("C")});
    engine::SceneObject* a = pools.ReuseObject("LevelKey");  // on show; the queue is B, C, A
    // Takes B and C from the front; only A, which went to the back when it was handed out,
    // remains.
    pools.ResetQueueInDictionary("LevelKey", 2);
    EXPECT_EQ(pools.GetQueueLength("LevelKey"), 1);
    // A frame lets any pending destruction happen, so finding A and B afterwards shows that
    // neither was destroyed.
    e.frame(1.0 / 60.0);
    EXPECT_EQ(Find("A"), a);
    EXPECT_TRUE(a->activeSelf());
    ASSERT_NE(Find("B"), nullptr);
    EXPECT_FALSE(Find("B")->activeSelf()) << "B left the pool switched off, and stays so";
    EXPECT_EQ(HandOut("LevelKey", 2), (Names{"A", "A"}));

    // A negative count removes nothing, a count above the length empties the queue, and a missing
    // key is not created by the call.
    pools.ResetQueueInDictionary("LevelKey", -1);
    EXPECT_EQ(pools.GetQueueLength("LevelKey"), 1);
    pools.ResetQueueInDictionary("LevelKey", 5);
    EXPECT_EQ(pools.GetQueueLength("LevelKey"), 0);
    pools.ResetQueueInDictionary("ThemeKey", 1);
    EXPECT_EQ(pools.poolDictionary.count("ThemeKey"), 0u);
}

TEST_F(ObjectPools, TheReuseHookRunsBeforeTheObjectIsSwitchedOnAtEveryHandOut) {
    std::vector<std::string> log;
    const auto probed = [&log](const std::string& name) {
        return engine::Template{name,
                                [&log](engine::SceneObject& root) { root.addComponent<ReuseProbe>(log); }};
    };
    pools.AddListToPool("LevelKey", {probed("A"), Named("plain"), probed("B")});
    ASSERT_TRUE(pools.poolDictionary.at("LevelKey").items[0].hasPoolObjectComponent);
    ASSERT_FALSE(pools.poolDictionary.at("LevelKey").items[1].hasPoolObjectComponent);

    // Six turns are two rounds of A, plain, B. The plain object has no hook, so four entries
    // remain.
    HandOut("LevelKey", 6);
    EXPECT_EQ(log, (std::vector<std::string>{"A:off", "B:off", "A:off", "B:off"}));
    // Still on show when its turn comes: handed out again as it is, hook and all.
    log.clear();
    pools.ReuseObject("LevelKey");
    pools.ReuseObject("LevelKey");
    pools.ReuseObject("LevelKey");
    pools.ReuseObject("LevelKey");
    EXPECT_EQ(log, (std::vector<std::string>{"A:off", "B:off", "A:on"}));
}

TEST_F(ObjectPools, PlacedHandOutsAndPoolsUnderAParent) {
    engine::SceneObject& holder = e.createObject("holder");
    holder.transform().setPosition({10, 0, 0});
    pools.CreatePool("Coin", Named("coin"), &holder.transform(), 3);
    EXPECT_EQ(pools.GetQueueLength("Coin"), 3);
    EXPECT_EQ(holder.childCount(), 3u);

    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The holder stands at x = 10, so a world x of 1 needs a local x of -9; treating the argument
    // as local would put the coin at 11.
    engine::SceneObject* first = pools.ReuseObject("Coin", {1, 2, 3});
    engine::SceneObject* second = pools.ReuseObject("Coin", {4, 5, 6}, turn);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent(), &holder);
    // World placement, under a parent that is itself moved.
    EXPECT_NEAR(glm::distance(first->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(second->transform().position(), glm::vec3(4, 5, 6)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(second->transform().rotation(), turn)), 1.0f, 1e-5f);
    EXPECT_TRUE(first->activeSelf() && second->activeSelf());
}

TEST_F(ObjectPools, AnObjectDestroyedBehindThePoolsBackIsNotHandedOut) {
    pools.AddListToPool("LevelKey", {Named("A"), Named("B")});
    e.destroy(*Find("A"));
    e.frame(1.0 / 60.0);
    // The dead entry keeps its place and uses up a turn: the queue runs A, B, A, and both turns of
    // A give null.
    EXPECT_EQ(HandOut("LevelKey", 3), (Names{"none", "B", "none"}));
}

TEST_F(ObjectPools, OneLivePoolManager) {
    EXPECT_EQ(PoolManager::instance.get(), &pools);
    engine::SceneObject& second = e.createObject("second");
    second.addComponent<PoolManager>();
    e.frame(1.0 / 60.0);
    EXPECT_EQ(PoolManager::instance.get(), &pools);
    ASSERT_EQ(Find("second"), &second) << "only the component goes";
    EXPECT_EQ(Find("second")->getComponent<PoolManager>(), nullptr);

    pools.AddListToPool("LevelKey", {Named("A")});
    // The manager goes with its object, so the pools reference must not be used after the next
    // frame.
    e.destroy(pools.object());
    e.frame(1.0 / 60.0);
    EXPECT_FALSE(PoolManager::instance);
    EXPECT_NE(Find("A"), nullptr) << "pooled objects go with their scene, not with the pool";
}

}  // namespace
