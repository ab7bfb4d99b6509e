#include "Scripts/System/GameManager.hpp"

#include <charconv>
#include <utility>

#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/Extensions.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "common/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Image.hpp"

namespace {

// Sums of frame times drift below round values: 60 frames of 1/60 s must make one second.
constexpr float kTimerSlack = 1e-4f;

// Gives the shortest text that reads back as the same float. to_chars writes no terminating zero,
// so the length comes from its end pointer.
std::string FloatText(float value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

}  // namespace

void GameManager::onCreate() {
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    // Registered before loading starts, so code that runs during the load can find the manager.
    instance = this;
    LoadGameScene();
}

void GameManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameManager::LoadGameScene() {
    // Level 1 stands unless SaveLoad reads a saved number over it.
    LevelCurrent = 1;
    if (loadingPanel) SetPanelActive(*loadingPanel, true);
    if (loadingBar) SetBarFill(*loadingBar, 0.0f);
    _totalPercent = 0.0f;
    startRoutine(LoadScene(1));
}

engine::Routine GameManager::LoadScene(std::int32_t buildIndex) {
    std::shared_ptr<engine::SceneLoad> load = engine().loadSceneAsync(buildIndex, engine::LoadMode::Additive);
    _currentSceneIndex = buildIndex;
    if (!load) {
        // No such scene: the loading screen stays, as for a load that never ends.
        engine::Log::error("GameManager: the scene with build index " + std::to_string(buildIndex) +
                           " cannot be loaded");
        co_return;
    }
    engine::Handle<GameManager> self(this);
    load->onCompleted([self](engine::SceneLoad& op) {
        if (GameManager* gm = self.get()) gm->ActivateTransientScene(op);
    });
    // The timer takes this frame's time before the test, so a one-second load ends on the frame on
    // which one second has passed and the bar shows full on it.
    for (;;) {
        if (isLoading) _timer += engine().clock().deltaTime();
        const bool timeUp = _timer + kTimerSlack >= timeLoading;
        _totalPercent = timeUp ? 1.0f : _timer / timeLoading;
        if (loadingBar) SetBarFill(*loadingBar, _totalPercent);
        if (load->isDone() && timeUp) break;
        co_await engine::NextFrame{};
    }
    isLoading = false;
    loadingDone_ = true;
    if (loadingPanel) SetPanelActive(*loadingPanel, false);
    if (EventManager* hub = EventManager::instance.get()) {
        hub->InputEnable();
        hub->EnterLevelEvent();
    }
    if (nativeAds) SetPanelActive(*nativeAds, true);
}

void GameManager::ActivateTransientScene(engine::SceneLoad& op) {
    if (engine::Scene* scene = engine().sceneByBuildIndex(_currentSceneIndex))
        engine().setActiveScene(*scene);
    (void)op;
}

void GameManager::EndLoading() {
    // Stopping the timer alone would hold the loading for good; the full timer is what lets the
    // loop pass its time test. The scene must still be in.
    isLoading = false;
    _timer = timeLoading;
}

void GameManager::BeginToPlay() {
    // Further presses are ignored until a level entry or a continue clears the latch.
    if (_isGameBegin) return;
    EventManager* hub = EventManager::instance.get();
    // Offline the raise runs nothing; latching anyway would leave the level unstartable once the
    // connection returns.
    if (hub && hub->BeginPlayEvent()) _isGameBegin = true;
}

std::string GameManager::GetLevelString(std::int32_t index) {
    const std::string digits = std::to_string(index);
    if (index <= 9) return "00" + digits;
    if (index <= 99) return "0" + digits;
    return digits;
}

float GameManager::GetRatioOfScreen() const {
    const engine::Screen& screen = engine().screen();
    // Cast before dividing, or integer division would cut 1920 / 1080 to 1 instead of about 1.78.
    return static_cast<float>(screen.height()) / static_cast<float>(screen.width());
}

void GameManager::FirebaseStartLevelEvent() {
    if (auto* analytics = OrvaneSDK::OV_Singleton<OrvaneSDK::FirebaseManager>::Instance(engine()))
        analytics->FirebaseStartLevelEvent(LevelCurrent);
}

void GameManager::FirebaseWinLevelEvent() {
    if (auto* analytics = OrvaneSDK::OV_Singleton<OrvaneSDK::FirebaseManager>::Instance(engine()))
        analytics->FirebaseWinLevelEvent(LevelCurrent);
    // Levels 3 to 10 send an extra event, such as "af_completed_level_3". It does not depend on
    // the analytics object above being present.
    if (LevelCurrent >= 3 && LevelCurrent <= 10)
        OrvaneSDK::SDKManager::PushAFEvent(engine(), "af_completed_level_" + std::to_string(LevelCurrent));
}

void GameManager::onFirstFrame() {
    AddEvent();
    engine::Log::info("=============== Ratio: " + FloatText(GetRatioOfScreen()));
}

void GameManager::AddEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onNextLevelEvent.Subscribe(this, "LevelCurrent+1", [this] {
        LevelCurrent = Extensions::AddClamped(LevelCurrent, 1, 1, SaveLimits::kMaxLevel);
    });
    hub->onBeginPlayEvent.Subscribe(this, "MoneyRecevieInLevel=0", [this] { MoneyRecevieInLevel = 0; });
    hub->onEnterLevelEvent.Subscribe(this, "EnterLevel", [this] {
        _isGameBegin = false;
        FirebaseStartLevelEvent();
    });
    hub->onContinueEvent.Subscribe(this, &GameManager::ResetIsGameBegin);
    hub->onWinEvent.Subscribe(this, &GameManager::FirebaseWinLevelEvent);
}

void GameManager::onFocus(bool focused) {
    if (!focused) {
        // A full-screen ad of the game's own takes the focus while it shows: coming back from it is
        // no return to the app, and offline the dialog would greet every closed ad.
        engine::Engine& e = engine();
        const AppOpenAdManager* appOpen =
            AppOpenAdManager::Exists(e) ? AppOpenAdManager::Instance(e) : nullptr;
        _focusLostToAd = OrvaneSDK::MediationManager::IsShowingAds(e) || (appOpen && appOpen->IsShowingAd());
        return;
    }
    if (std::exchange(_focusLostToAd, false) || !internetCheck) return;
    CheckSystem* check = CheckSystem::instance.get();
    // A fresh reading: the window gains focus as it opens, before the checker's first look at the
    // network, and a stale "offline" would greet every player with the no-internet dialog.
    if (check) check->CheckInternetConnection();
    SetPanelActive(*internetCheck, !(check && check->isConnectInternet));
}
