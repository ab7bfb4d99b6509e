/*
 * Polls a flag each frame and switches its own panel off when the connection returns; enable and
 * disable make mirrored hub calls.
 */
#include "Scripts/UI/NoInternetUI.hpp"

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "common/UiRecords.hpp"
#include "engine/core/SceneObject.hpp"

void NoInternetUI::onEnabled() {
    if (EventManager* hub = EventManager::instance.get()) {
        hub->PauseGameEvent();
        hub->InputDisable();
    }
}

void NoInternetUI::onDisabled() {
    if (EventManager* hub = EventManager::instance.get()) {
        hub->ResumeGameEvent();
        hub->InputEnable();
    }
}

void NoInternetUI::onFrame() {
    const CheckSystem* check = CheckSystem::instance.get();
    // With no checker in the scene the dialog stays up.
    if (check && check->isConnectInternet) SetPanelActive(object(), false);
}
