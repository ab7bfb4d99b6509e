#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
class Image;
class ParticleEffect;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

struct UserSO;

// The in-game HUD: the level number and its progress dots, the money with its counter, coins that
// fly from a collected coin to the money icon, the money rain of walking levels, and the skin and
// settings buttons, with a badge on the skin button that wobbles until play begins. It only
// answers game events; the screen manager wires it once (AddEvent) and shows it on level entry.
//
// Its rectangle covers the canvas with its pivot at the centre, so local units are canvas units
// from the middle of the view; the path markers are placed in that space.
class GameSceneUI : public engine::Component {
  public:
    // Opens the skin shop; its first child is the badge.
    engine::Handle<engine::SceneObject> skinButton;
    engine::Handle<engine::SceneObject> settingButton;
    engine::Handle<engine::Text> levelTxt;
    std::vector<engine::Handle<engine::SceneObject>> listDot;
    // Carries the NumberCounter that counts the money.
    engine::Handle<engine::Text> moneyTxt;
    engine::Handle<engine::Image> moneyImage;
    // One flying coin: a rectangle anchored at the centre of its parent.
    std::optional<engine::Template> moneyFly;
    engine::Handle<engine::RectTransform> pathHolder_01;
    engine::Handle<engine::RectTransform> pathHolder_02;
    std::vector<glm::vec3> _pathPoints_01;
    std::vector<glm::vec3> _pathPoints_02;
    engine::Handle<engine::RectTransform> _warningTrans;
    std::string stringFormat = "N0";
    engine::Handle<engine::ParticleEffect> moneyRain_VFX;
    // The player's live state (money, the level's animation); set by the scene.
    UserSO* userSO = nullptr;

    // The HUD of the screen manager, if any.
    static GameSceneUI* Find();

    void AddEvent();
    void BeganPlayGameScene();
    void ResetGameSceneUI();
    void ShowCurrentProcess();
    void UpdateMoneyInfo(std::int32_t amount);
    void MoneyFly(engine::Transform& moneyTrans);
    void MoneyImageAnimation();
    void InitPathPoint();
    // A reward paid on a screen over the HUD (the bonus claimed, the prize case opened): a handful
    // of coins fly from `from` to the money icon above every panel, and an "effect" record
    // "coins_fly" names `at`. The counter counts the money up as it does for every credit.
    void RewardCoinsFly(const engine::RectTransform& from, std::string_view at);

    void onFirstFrame() override;
    void onFrame() override;

    // Flying coins are kept and flown again: a few are made before play, more only when all fly.
    static constexpr std::size_t kPreparedFlyers = 6;
    // An arrived coin stays (shrunk to nothing) this long before it is switched off.
    static constexpr double kArrivedFor = 0.05;
    static constexpr std::size_t kRewardCoins = 8;
    static constexpr float kRewardFlight = 0.45f;
    static constexpr float kRewardStagger = 0.035f;

  private:
    struct Flyer {
        engine::Handle<engine::SceneObject> object;
        double until = -1;  // game time at which an arrived coin is switched off; -1 while flying
    };
    engine::SceneObject& TakeFlyer();
    engine::SceneObject& MakeFlyer();
    std::vector<Flyer> _flyers;
    // Reward coins move by hand, not by tween: a screen that closes kills every tween of the game.
    struct RewardCoin {
        engine::Handle<engine::SceneObject> object;
        glm::vec2 from{0.0f}, bend{0.0f}, to{0.0f};
        float age = 0.0f, delay = 0.0f;
        bool live = false;
    };
    engine::RectTransform* RewardLayer();
    void StepRewardCoins(float dt);
    engine::Handle<engine::RectTransform> _rewardLayer;
    std::vector<RewardCoin> _rewardCoins;

    engine::Routine Start();
    engine::Routine RainMoneyEffect();
    void StopWarning();
};
