/*
 * Raises level, money, coin and play events against the game scene's HUD on the headless backend
 * and checks what it shows over time. The fixture creates the hub and the inactive managers,
 * builds the HUD, runs the first frame, and then adds a player whose money handler comes after the
 * HUD's. Tests raise an event through the hub, run the frames for a given time and read labels,
 * dots, badge, coins or rain from the HUD's objects. The subscription order matters: on a credit
 * the HUD counts from the balance before it.
 */
#include "Scripts/UI/GameSceneUI.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/HudBuilder.hpp"

namespace {

AnimationAsset Row(AnimationName name, PlayerState state) {
    AnimationAsset a;
    a.aniName = name;
    a.state = state;
    return a;
}

// Stands in for the player, whose handlers the game subscribes after the HUD's.
class PlayerStandIn : public engine::Component {};

// The game scene's UI as the game builds it, with the hub, a game manager for the level counter and
// a map manager for the camera, after its first frame (the screen manager has wired the HUD).
class GameSceneUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        user.moneyAmount = 1000;
        user.animationName = AnimationName::Walk;
        user.animationList = {Row(AnimationName::Walk, PlayerState::WalkState),
                              Row(AnimationName::Pose_01, PlayerState::PoseState)};
        hub = &eng.createObject("EventManager").addComponent<EventManager>();
        // Inactive, so the game manager loads nothing; the tests set its counter.
        engine::SceneObject& managers = eng.createObject("Managers");
        managers.setActive(false);
        GameManager::instance = &managers.addComponent<GameManager>();
        MapManager::instance = &managers.addComponent<MapManager>();
        engine::SceneObject& eye = eng.createObject("Main Camera");
        camera = &eye.addComponent<engine::Camera>();
        MapManager::instance->camera = camera;
        hud = &HudBuilder(library).Build(eng, user);
        backend.runFrame();
        player = &eng.createObject("Player").addComponent<PlayerStandIn>();
        // Subscribed after the first frame has wired the HUD, so the balance changes behind the
        // HUD's own handler. Moving this up would let the counter start from the new balance.
        hub->onReceiveMoneyEvent.Subscribe(player, "money",
                                           [this](std::int32_t amount) { user.moneyAmount += amount; });
    }
    // The event carries no level, so the counter has to be set first for the label and the dots to
    // show the new one.
    void EnterLevel(std::int32_t level) {
        GameManager::instance->LevelCurrent = level;
        hub->EnterLevelEvent();
    }
    void Run(double seconds) { backend.runFrames(engine::HeadlessBackend::framesIn(seconds)); }
    std::string Money() const { return hud->moneyTxt->text(); }
    engine::SceneObject& Badge() const { return hud->skinButton->child(0); }
    // Degrees about z, from -180 to 180.
    float BadgeAngle() const {
        // Angles above 180 fold to negative ones, so 350 degrees reads as -10 and the wobble can
        // be compared with a signed limit.
        const float z = Badge().transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    // Declared before the engine that is given its path: members are destroyed in reverse order,
    // so the folder outlives the engine.
    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    ContentLibrary library;
    UserSO user;
    EventManager* hub = nullptr;
    engine::Camera* camera = nullptr;
    GameSceneUI* hud = nullptr;
    PlayerStandIn* player = nullptr;
};

}  // namespace

TEST_F(GameSceneUITest, LevelEntryShowsTheLevelAndLightsTheRowOneDotALevelStartingOverAfterFive) {
    struct Case {
        std::int32_t level;
        std::size_t lit;
    };
    // The lowest and highest levels a save can hold (a level below 1 lights none).
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
    // From level 1 up, the expected count is (level - 1) % 5 + 1: level 12 gives 11 % 5 + 1 = 2,
    // and the highest, 2,147,483,647, also gives 1 + 1 = 2. Subtracting 1 from the lowest level
    // would overflow, so levels below 1 have to be sorted out before any such step.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{6, 1}, Case{12, 2},
                         Case{SaveLimits::kMaxLevel, 5}, Case{kTop, 2}, Case{0, 0}, Case{kBottom, 0}}) {
        EnterLevel(c.level);
        EXPECT_EQ(hud->levelTxt->text(), "Level " + std::to_string(c.level));
        ASSERT_EQ(hud->listDot.size(), 5u);
        for (std::size_t i = 0; i < hud->listDot.size(); ++i)
            EXPECT_EQ(hud->listDot[i]->activeSelf(), i < c.lit) << "level " << c.level << ", dot " << i;
    }
    hud->listDot.clear();
    EnterLevel(7);
    EXPECT_EQ(hud->levelTxt->text(), "Level 7") << "without dots the label still follows the level";
}

TEST_F(GameSceneUITest, MoneyCountsFromTheBalanceBeforeTheCreditToTheNewOneAndDownForAPurchase) {
    EXPECT_EQ(Money(), "1,000") << "the stored total, grouped, once the first frame has ended";
    hub->RecevieMoneyEvent(250);
    EXPECT_EQ(user.moneyAmount, 1250);
    // 250 over 30 steps is 8.33, rounded up to 9, and the first step shows at once, with no frame
    // run since the event. Thirty steps of 9 would add 270, so the count has to stop at its target
    // to end on 1,250.
    EXPECT_EQ(Money(), "1,009") << "the first of 30 steps of 9 up from the old balance";
    Run(1.1);
    EXPECT_EQ(Money(), "1,250");

    hub->RecevieMoneyEvent(-500);
    // 500 / 30 = 16.67 becomes 17, and 1,250 - 17 = 1,233. Thirty such steps would take off 510,
    // so the way down needs the same stop at the target, 750.
    EXPECT_EQ(Money(), "1,233") << "down in steps of 17";
    Run(1.1);
    EXPECT_EQ(Money(), "750");
}

TEST_F(GameSceneUITest, TheMoneyCounterStopsAtTheMoneyLimit) {
    // Starts 3 below the limit and credits 5. The player's handler in the fixture adds the full 5
    // without a cap, so the stop checked here has to come from the counter.
    user.moneyAmount = SaveLimits::kMaxMoney - 3;
    hub->RecevieMoneyEvent(5);
    Run(1.1);
    EXPECT_EQ(Money(), "2,000,000,000");
}

TEST_F(GameSceneUITest, TheBadgeWobblesUntilPlayBeginsOrTheSkinButtonIsPressed) {
    EnterLevel(1);
    Run(0.2);
    EXPECT_TRUE(hud->skinButton->activeSelf());
    EXPECT_TRUE(Badge().activeSelf());
    EXPECT_LT(BadgeAngle(), -5.0f);

    hub->onBeginPlayEvent.Raise();
    EXPECT_FALSE(hud->skinButton->activeSelf());
    EXPECT_TRUE(hud->settingButton->activeSelf()) << "settings stay reachable during play";
    EXPECT_FALSE(Badge().activeSelf());
    EXPECT_TRUE(UIManager::instance->beginGame);
    // Runs as long as the wobble needed above to pass -5 degrees, so a badge that was hidden but
    // still turning would not read 0 here.
    Run(0.2);
    EXPECT_FLOAT_EQ(BadgeAngle(), 0.0f);

    EnterLevel(2);
    EXPECT_TRUE(hud->skinButton->activeSelf());
    EXPECT_TRUE(Badge().activeSelf());
    Run(0.2);
    EXPECT_LT(BadgeAngle(), -5.0f);
    // Unlike the start of play, the press hides the badge but leaves the skin button itself
    // active, and it opens the shop.
    hud->skinButton->getComponent<engine::Button>()->press();
    EXPECT_FALSE(Badge().activeSelf());
    Run(0.2);
    EXPECT_FLOAT_EQ(BadgeAngle(), 0.0f);
    EXPECT_TRUE(hud->skinButton->activeSelf());
    EXPECT_EQ(UIManager::instance->CurrentScreen, SCREEN_CODE::SHOP);
}

TEST_F(GameSceneUITest, ACollectedCoinFliesFromWhereItIsSeenAlongThePathOfItsSideOfTheView) {
    // Paths far apart, so the side taken shows in the coin's position half way.
    hud->_pathPoints_01 = {{-400.0f, 0.0f, 0.0f}, {-400.0f, 600.0f, 0.0f}};
    hud->_pathPoints_02 = {{400.0f, 0.0f, 0.0f}, {400.0f, 600.0f, 0.0f}};
    struct Case {
        float viewportX;
        float side;  // -1: path 1, +1: path 2
    };
    // 0.59 and 0.61 pin the border between the two paths to about 0.6 of the view's width, to the
    // right of its middle.
    for (const Case c : {Case{0.3f, -1.0f}, Case{0.59f, -1.0f}, Case{0.61f, 1.0f}, Case{0.9f, 1.0f}}) {
        engine::SceneObject& coin = eng.createObject("Coin");
        coin.transform().setPosition(camera->viewportToWorldPoint({c.viewportX, 0.3f, 6.0f}));
        const glm::vec3 seen = camera->worldToScreenPoint(coin.transform().position());
        hub->CollectMoneyEvent(coin.transform());

        engine::SceneObject& flying = hud->object().child(0);
        ASSERT_EQ(flying.name(), "moneyFly");
        // Screen points count from a corner and the HUD's local positions from the centre, so half
        // of a 1080 by 1920 view is taken off. A coin seen at x = 324, which is 0.3 of the width,
        // starts at -216.
        EXPECT_NEAR(flying.transform().localPosition().x, seen.x - 540.0f, 0.01f);
        EXPECT_NEAR(flying.transform().localPosition().y, seen.y - 960.0f, 0.01f);
        EXPECT_FLOAT_EQ(flying.transform().localScale().x, 0.8f);
        Run(0.6);
        // Multiplying by the side makes one check serve both paths: -400 * -1 and 400 * 1 both
        // give 400, while a coin on the wrong path gives a negative number.
        EXPECT_GT(flying.transform().localPosition().x * c.side, 250.0f) << c.viewportX;
        // A handle tests false once its object is destroyed, so the check below can tell a coin
        // that was switched off and kept from one that was deleted.
        const engine::Handle<engine::SceneObject> gone(flying);
        Run(0.6);
        EXPECT_NEAR(flying.transform().localPosition().y, 600.0f, 0.01f) << "at the end of its path";
        Run(0.1);
        ASSERT_TRUE(gone) << "kept for the next coin";
        EXPECT_FALSE(gone->activeSelf()) << "switched off once it has arrived";
        eng.destroy(coin);
    }
}

TEST_F(GameSceneUITest, MoneyRainsInWalkingLevelsByTheAnimationThePlayerSetsOnLevelEntry) {
    engine::ParticleEffect& rain = *hud->moneyRain_VFX;
    AnimationName next = AnimationName::Walk;
    // Captures next by reference, so a round picks its animation by setting next before it raises
    // the event.
    hub->onEnterLevelEvent.Subscribe(player, "animation", [&] { user.animationName = next; });
    // The user starts out walking, so beginning with a pose makes every round a change, and both
    // directions are covered twice.
    for (const AnimationName animation :
         {AnimationName::Pose_01, AnimationName::Walk, AnimationName::Pose_01, AnimationName::Walk}) {
        next = animation;
        EnterLevel(1);
        // The HUD hears of the level entry before the player changes the animation, so the rain is
        // checked after a frame, when the new value is in place.
        backend.runFrame();
        const bool walking = animation == AnimationName::Walk;
        EXPECT_EQ(rain.object().activeSelf(), walking);
        EXPECT_EQ(rain.isPlaying(), walking);
    }
}

// A reward paid on a screen over the HUD: its coins fly from the screen's element to the money
// icon above every panel and are switched off on arrival, even when the screen closing kills every
// tween of the game on the way (the bonus screen does).
TEST_F(GameSceneUITest, RewardCoinsFlyToTheIconAboveTheScreensAndLandDespiteAGlobalTweenKill) {
    hud->_pathPoints_01 = {{-160.0f, 180.0f, 0.0f}, {-300.0f, 850.0f, 0.0f}};
    engine::SceneObject& canvas = *hud->object().parent();
    engine::SceneObject& button = canvas.createChild("claimButton");
    auto& from = button.addComponent<engine::RectTransform>();
    from.setSizeDelta({200.0f, 100.0f});

    hud->RewardCoinsFly(from, "bonusPanel");
    engine::SceneObject& layer = canvas.child(canvas.childCount() - 1);
    ASSERT_EQ(layer.name(), "rewardCoins") << "drawn over every screen";
    ASSERT_EQ(layer.childCount(), GameSceneUI::kRewardCoins);
    // Killed before any frame has run, so the flight checked below cannot rest on tweens that were
    // alive at this point.
    eng.tweens().killAll();
    Run(0.2);
    const glm::vec3 midway = layer.child(0).transform().localPosition();
    EXPECT_GT(glm::length(midway), 100.0f) << "on its way";
    Run(1.0);
    for (std::size_t i = 0; i < layer.childCount(); ++i)
        EXPECT_FALSE(layer.child(i).activeSelf()) << "coin " << i << " landed and switched off";
    EXPECT_NEAR(layer.child(0).transform().localPosition().y, 850.0f, 20.0f) << "on the icon";
}
