#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/DataAssets/PlayerState.hpp"
#include "Scripts/DataAssets/Skin.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "Scripts/Event/GameEvent.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"

namespace engine {
class Transform;
}

// The one hub of game facts. Components subscribe to the events they care about and raise the
// ones they produce; they never call each other for these facts. Raises are synchronous and may
// nest (the last obstacle's pass raises the win from inside its own raise).
//
// Extra work on raise: the start of play runs only while online; a level entry saves the user and
// map files, a skin change and every money credit save the user file (also with no subscriber).
// Every raise that runs writes an "event" trace record before its handlers.
class EventManager : public engine::Component {
  public:
    static inline engine::WorldInstance<EventManager> instance;

    GameEvent<> onObstacleEvent;
    GameEvent<> onWinEvent;
    GameEvent<> onLoseEvent;
    GameEvent<> onResetEvent;
    GameEvent<> onBeginPlayEvent;
    GameEvent<> onEnterLevelEvent;
    GameEvent<> onContinueEvent;
    GameEvent<> onNextLevelEvent;
    GameEvent<engine::Transform&> onCollectMoneyEvent;
    GameEvent<std::int32_t> onReceiveMoneyEvent;
    GameEvent<SkinId> onSelectSkinEvent;
    GameEvent<Skin&> onChangeSkinEvent;
    GameEvent<> onInputDisable;
    GameEvent<> onInputEnable;
    GameEvent<float> onShowTutorialAvoid;
    GameEvent<> onHideTutorialAvoid;
    GameEvent<const std::string&> onHitObstacleEvent;
    GameEvent<std::int32_t> onActiveGlassWallComponent;
    GameEvent<> onPauseGameEvent;
    GameEvent<> onResumeGameEvent;

    // The level-reward query: providers answer for a player mode; the last one's answer counts.
    using MoneyLevelProvider = std::function<std::int32_t(PlayerState)>;
    void SubscribeReceiveMoneyLevel(const engine::Tracked* subscriber, std::string_view key,
                                    MoneyLevelProvider provider);
    void UnsubscribeReceiveMoneyLevel(const engine::Tracked* subscriber, std::string_view key);

    void ObstacleEvent();
    void WinEvent();
    void LoseEvent();
    void ResetEvent();
    // Runs its handlers only while the connectivity checker reports a connection; offline it does
    // nothing at all. Returns whether the handlers ran.
    bool BeginPlayEvent();
    void EnterLevelEvent();
    void ContinueEvent();
    void NextLevelEvent();
    void CollectMoneyEvent(engine::Transform& moneyTrans);
    void RecevieMoneyEvent(std::int32_t amount);
    void SelectSkinEvent(SkinId idSkin);
    void ChangeSkinEvent(Skin& skin);
    void InputDisable();
    void InputEnable();
    void ShowTutorialAvoid(float inputValue);
    void HideTutorialAvoid();
    void HitObstacleEvent(const std::string& tag);
    // The level reward for a mode; 0 while no provider is registered.
    std::int32_t ReceiveMoneyLevel(PlayerState state);
    void ActiveGlassWallComponent(std::int32_t wallId);
    void PauseGameEvent();
    void ResumeGameEvent();

    void onCreate() override;
    void onDestroy() override;

  private:
    void Record(std::string_view name);
    template <typename Arg>
    void Record(std::string_view name, Arg&& arg);

    struct Provider {
        std::shared_ptr<engine::Lifeline> life;
        const void* subscriber;
        std::string key;
        MoneyLevelProvider fn;
    };
    std::shared_ptr<const std::vector<Provider>> moneyLevelProviders_;
};
