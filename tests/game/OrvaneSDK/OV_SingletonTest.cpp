/*
 * Compares the two singleton templates, OV_Singleton and Singleton, which hand out one component
 * per engine by searching for a live one and making it if there is none. They differ in what ends
 * this: for OV_Singleton the destruction of its instance is enough, for Singleton it takes a call
 * to Destroy. After that Instance gives null, so callers have to be ready for it.
 */
#include "OrvaneSDK/Scripts/OV_Singleton.hpp"

#include <gtest/gtest.h>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Singleton.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"

namespace probes {

// Both probes are empty, so whatever the tests see comes from the templates themselves.
class LayerProbe : public OrvaneSDK::OV_Singleton<LayerProbe> {};
class GameProbe : public Singleton<GameProbe> {};

}  // namespace probes

using probes::GameProbe;
using probes::LayerProbe;

namespace {

class SingletonTest : public ::testing::Test {
  protected:
    void runFrame() { backend.runFrame(); }

    // The order of these members matters: the engine needs the folder's path, the backend needs
    // the engine, and the log capture is in place before either of them is built.
    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
};

}  // namespace

TEST_F(SingletonTest, InstanceMakesAnObjectNamedAfterTheTypeAndGivesItBackAfterwards) {
    // Asking Exists first also shows that it only looks and doesn't create.
    EXPECT_FALSE(LayerProbe::Exists(eng));
    LayerProbe* made = LayerProbe::Instance(eng);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "LayerProbe");
    EXPECT_TRUE(LayerProbe::Exists(eng));
    EXPECT_EQ(LayerProbe::Instance(eng), made);
    EXPECT_EQ(eng.findAll<LayerProbe>().size(), 1u);

    OrvaneSDK::FirebaseManager* manager = OrvaneSDK::OV_Singleton<OrvaneSDK::FirebaseManager>::Instance(eng);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->object().name(), "FirebaseManager") << "no namespace in the name";
    EXPECT_EQ(GameProbe::Instance(eng)->object().name(), "GameProbe");
}

TEST_F(SingletonTest, InstanceFindsTheFirstLiveOneOnAnActiveObject) {
    // Created first, so it would win on order alone; it is passed over because its object is
    // inactive. Of the two active ones the earlier is taken.
    auto& hidden = eng.createObject("hidden");
    hidden.addComponent<LayerProbe>();
    hidden.setActive(false);
    LayerProbe& placed = eng.createObject("placed").addComponent<LayerProbe>();
    eng.createObject("second").addComponent<LayerProbe>();
    EXPECT_EQ(LayerProbe::Instance(eng), &placed);
    EXPECT_EQ(eng.findAll<LayerProbe>().size(), 3u) << "nothing made";
}

TEST_F(SingletonTest, ResetForgetsTheInstanceSoTheNextLookupSearchesAgain) {
    LayerProbe* first = LayerProbe::Instance(eng);
    // Only the remembered pointer is dropped. The component stays alive, so the next lookup finds
    // the same one by searching.
    first->Reset();
    EXPECT_FALSE(LayerProbe::Exists(eng));
    EXPECT_EQ(LayerProbe::Instance(eng), first) << "found again, not made again";
}

TEST_F(SingletonTest, AfterTheLayerInstanceIsDestroyedInstanceGivesNoneEvenWithAnotherAround) {
    LayerProbe* first = LayerProbe::Instance(eng);
    // The spare proves that the null below isn't for want of a candidate: the search is no longer
    // made at all.
    eng.createObject("spare").addComponent<LayerProbe>();
    eng.destroy(first->object());
    runFrame();
    EXPECT_FALSE(LayerProbe::Exists(eng));
    EXPECT_EQ(LayerProbe::Instance(eng), nullptr);
    EXPECT_EQ(eng.findAll<LayerProbe>().size(), 1u) << "none made either";
}

TEST_F(SingletonTest, TheGameSideTwinQuitsOnlyThroughDestroy) {
    GameProbe* first = GameProbe::Instance(eng);
    eng.destroy(first->object());
    // The frame lets the destruction run its course before the next lookup.
    runFrame();
    GameProbe* second = GameProbe::Instance(eng);
    ASSERT_NE(second, nullptr) << "destruction alone does not quit";
    EXPECT_EQ(eng.findAll<GameProbe>().size(), 1u) << "a new one";
    // No frame runs between Destroy and the lookup, so quitting takes effect at once.
    second->Destroy();
    EXPECT_EQ(GameProbe::Instance(eng), nullptr);
}

TEST_F(SingletonTest, TwoWorldsHaveInstancesOfTheirOwn) {
    testing_support::TempFolder otherTmp("other");
    engine::Engine other{engine::EngineOptions{otherTmp.path()}};
    LayerProbe* here = LayerProbe::Instance(eng);
    eng.destroy(here->object());
    runFrame();
    // The null state belongs to one engine. Were it shared by the whole process, the lookup in the
    // other world would give null too.
    EXPECT_EQ(LayerProbe::Instance(eng), nullptr);
    LayerProbe* there = LayerProbe::Instance(other);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(&there->engine(), &other);
}
