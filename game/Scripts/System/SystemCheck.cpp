#include "Scripts/System/SystemCheck.hpp"

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/UI/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Overlay.hpp"

void SystemCheck::onCreate() {
    instance = this;
}

void SystemCheck::onDestroy() {
    if (instance.get() == this) instance.reset();
}

// The readout samples like the connectivity checker's, so it has something to show.
void SystemCheck::onFirstFrame() {
    startRoutine(FPS());
}

void SystemCheck::onAfterFrame() {
    InternetChecking();
}

bool SystemCheck::IsMobileDevice() {
    platformDevice = engine().device().platform();
    return platformDevice == engine::Platform::Android || platformDevice == engine::Platform::IPhone;
}

void SystemCheck::InternetChecking() {
    const bool reachable = engine().device().reachability() != engine::Reachability::NotReachable;
    EventManager* hub = EventManager::instance.get();
    auto* mediation = OrvaneSDK::MediationManager::Instance(engine());
    if (reachable && !_isConnectInternet) {
        if (hub) {
            hub->ResumeGameEvent();
            hub->InputEnable();
        }
        if (mediation) mediation->ResumeMrec();
    } else if (!reachable && _isConnectInternet) {
        if (hub) {
            hub->PauseGameEvent();
            hub->InputDisable();
        }
        if (mediation) mediation->HideMrec();
    }
    _isConnectInternet = reachable;
    _isShowInternetDailog = !reachable;
    if (_internetDailog) SetPanelActive(*_internetDailog, !reachable);
}

engine::Routine SystemCheck::FPS() {
    for (;;) {
        const auto frames = engine().clock().frameCount();
        const double since = engine().clock().realTime();
        co_await engine::WaitSeconds{_frequency};
        const double elapsed = engine().clock().realTime() - since;
        if (elapsed > 0)
            CheckSystem::FpsText(static_cast<double>(engine().clock().frameCount() - frames) / elapsed, _fps);
    }
}

void SystemCheck::onOverlay(engine::Overlay& overlay) {
    if (!_showFPS) return;
    const float width = static_cast<float>(engine().screen().width());
    overlay.label(glm::vec4(width - 250.0f, 10.0f, 150.0f, 50.0f), _fps, 50);
}
