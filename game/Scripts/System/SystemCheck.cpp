/*
 * Polls the device's reachability from onAfterFrame and compares it with the state kept from the
 * previous check. Only a change raises events: resume with input-on or pause with input-off on the
 * hub, and the ad resumed or hidden. The dialog follows the current state on every check. Apart
 * from this, a routine started on the first frame samples into _fps, which the overlay draws when
 * _showFPS is set.
 */
#include "Scripts/System/SystemCheck.hpp"

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "common/UiRecords.hpp"
#include "engine/Engine.hpp"

void SystemCheck::onCreate() {
    instance = this;
}

void SystemCheck::onDestroy() {
    // A later SystemCheck takes over the registration in onCreate, so an earlier one must not
    // clear it.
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
    // Needs the previous check's value, so _isConnectInternet is updated only after both branches.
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
    return CheckSystem::SampleFps(engine(), _frequency, _fps);
}

void SystemCheck::onOverlay(engine::Overlay& overlay) {
    if (_showFPS) CheckSystem::DrawFps(engine(), overlay, _fps);
}
