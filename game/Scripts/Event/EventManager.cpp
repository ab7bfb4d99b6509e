/*
 * Passes game facts from whoever raises them to the subscribed handlers, on the caller's stack. A
 * raise first writes its trace record, then runs the handlers, and in a few cases saves
 * afterwards, so that the files hold what the handlers changed. The level reward runs the other
 * way: it is a query whose providers return a value, kept in a list of its own that is replaced
 * whole at each change. One component at a time is registered as the instance through which the
 * hub is reached.
 */
#include "Scripts/Event/EventManager.hpp"

#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"

void EventManager::onCreate() {
    // The first hub stays registered; a later one destroys its own object and leaves the instance
    // as it was.
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void EventManager::onDestroy() {
    // A surplus hub also passes through here when it is destroyed, and must not clear the
    // registration of the one in use.
    if (instance.get() == this) instance.reset();
}

void EventManager::Record(std::string_view name) {
    engine().trace().record("event", "name", name);
}

template <typename Arg>
void EventManager::Record(std::string_view name, Arg&& arg) {
    engine().trace().record("event", "name", name, "arg", std::forward<Arg>(arg));
}

void EventManager::ObstacleEvent() {
    Record("onObstacleEvent");
    onObstacleEvent.Raise();
}

void EventManager::WinEvent() {
    Record("onWinEvent");
    onWinEvent.Raise();
}

void EventManager::LoseEvent() {
    Record("onLoseEvent");
    onLoseEvent.Raise();
}

void EventManager::ResetEvent() {
    Record("onResetEvent");
    onResetEvent.Raise();
}

bool EventManager::BeginPlayEvent() {
    // A missing checker counts as offline. The test stands before the record, so a refused start
    // leaves no trace entry.
    const CheckSystem* check = CheckSystem::instance.get();
    if (!check || !check->isConnectInternet) return false;
    Record("onBeginPlayEvent");
    onBeginPlayEvent.Raise();
    return true;
}

void EventManager::EnterLevelEvent() {
    Record("onEnterLevelEvent");
    // The level number and the map position are saved together: a crash must not pair the new
    // level with the old map.
    const engine::Handle<SaveLoad> save = SaveLoad::instance;
    // The change is opened before the handlers run, so it spans their work as well as the two
    // saves below.
    if (save) save->BeginChange();
    onEnterLevelEvent.Raise();
    // The handle is tested again because the handlers ran in between and may have destroyed the
    // save component.
    if (save) {
        save->SaveUserDataToJson();
        save->SaveMapDataToJson();
        save->EndChange();
    }
}

void EventManager::ContinueEvent() {
    Record("onContinueEvent");
    onContinueEvent.Raise();
}

void EventManager::NextLevelEvent() {
    Record("onNextLevelEvent");
    onNextLevelEvent.Raise();
}

void EventManager::CollectMoneyEvent(engine::Transform& moneyTrans) {
    Record("onCollectMoneyEvent", moneyTrans.object().name());
    onCollectMoneyEvent.Raise(moneyTrans);
}

void EventManager::RecevieMoneyEvent(std::int32_t amount) {
    Record("onReceiveMoneyEvent", amount);
    // The hub only hands the amount on and touches no balance itself, so the save has to wait
    // until the handlers have run.
    onReceiveMoneyEvent.Raise(amount);
    // Every credit reaches the disk, not only the coins of the track: a reward paid on the win
    // screen would otherwise be lost if the app were closed there.
    if (SaveLoad* save = SaveLoad::instance.get()) save->SaveUserDataToJson();
}

void EventManager::SelectSkinEvent(SkinId idSkin) {
    Record("onSelectSkinEvent", static_cast<std::int32_t>(idSkin));
    onSelectSkinEvent.Raise(idSkin);
}

void EventManager::ChangeSkinEvent(Skin& skin) {
    Record("onChangeSkinEvent", static_cast<std::int32_t>(skin.idSkin));
    onChangeSkinEvent.Raise(skin);
    // Saved after the raise, so that a change of the worn skin made by a handler is in the file.
    if (SaveLoad* save = SaveLoad::instance.get()) save->SaveUserDataToJson();
}

void EventManager::InputDisable() {
    Record("onInputDisable");
    onInputDisable.Raise();
}

void EventManager::InputEnable() {
    Record("onInputEnable");
    onInputEnable.Raise();
}

void EventManager::ShowTutorialAvoid(float inputValue) {
    Record("onShowTutorialAvoid", inputValue);
    onShowTutorialAvoid.Raise(inputValue);
}

void EventManager::HideTutorialAvoid() {
    Record("onHideTutorialAvoid");
    onHideTutorialAvoid.Raise();
}

void EventManager::HitObstacleEvent(const std::string& tag) {
    Record("onHitObstacleEvent", tag);
    onHitObstacleEvent.Raise(tag);
}

void EventManager::ActiveGlassWallComponent(std::int32_t wallId) {
    Record("onActiveGlassWallComponent", wallId);
    onActiveGlassWallComponent.Raise(wallId);
}

void EventManager::PauseGameEvent() {
    Record("onPauseGameEvent");
    onPauseGameEvent.Raise();
}

void EventManager::ResumeGameEvent() {
    Record("onResumeGameEvent");
    onResumeGameEvent.Raise();
}

void EventManager::SubscribeReceiveMoneyLevel(const engine::Tracked* subscriber, std::string_view key,
                                              MoneyLevelProvider provider) {
    // The list is copied and swapped instead of edited, because a running query may still be
    // walking the old one; a provider can thus subscribe or unsubscribe during its own call.
    auto next = moneyLevelProviders_ ? std::make_shared<std::vector<Provider>>(*moneyLevelProviders_)
                                     : std::make_shared<std::vector<Provider>>();
    // A null subscriber gets no lifeline, and the query treats such an entry as live until it is
    // unsubscribed.
    next->push_back(Provider{subscriber ? subscriber->lifeline() : nullptr, subscriber, std::string(key),
                             std::move(provider)});
    moneyLevelProviders_ = std::move(next);
}

void EventManager::UnsubscribeReceiveMoneyLevel(const engine::Tracked* subscriber, std::string_view key) {
    if (!moneyLevelProviders_) return;
    // Walks from the newest entry back and removes one match, so a pair added twice needs two
    // removals. The index is unsigned: testing it before the decrement ends the loop after entry 0
    // without wrapping round.
    for (std::size_t i = moneyLevelProviders_->size(); i-- > 0;) {
        const Provider& p = (*moneyLevelProviders_)[i];
        if (p.subscriber == subscriber && p.key == key) {
            auto next = std::make_shared<std::vector<Provider>>(*moneyLevelProviders_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            moneyLevelProviders_ = std::move(next);
            return;
        }
    }
}

std::int32_t EventManager::ReceiveMoneyLevel(PlayerState state) {
    // Holding the pointer keeps this list alive and unchanged for the whole query, whatever the
    // providers do to the member.
    const auto providers = moneyLevelProviders_;
    // Each live provider is called, and a later answer overwrites an earlier one: 10 followed by
    // 25 yields 25. If the subscribers have all been destroyed, the 0 stands.
    std::int32_t answer = 0;
    if (!providers) return answer;
    for (const Provider& p : *providers)
        if (!p.life || p.life->target) answer = p.fn(state);
    return answer;
}
