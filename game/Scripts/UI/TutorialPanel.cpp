/*
 * Hub events drive the hints: entering a level or continuing brings the drag hint up, beginning
 * play takes it down, and the avoid events pass a drag value that picks one of the other two.
 */
#include "Scripts/UI/TutorialPanel.hpp"

#include "Scripts/Event/EventManager.hpp"
#include "common/UiRecords.hpp"
#include "engine/core/SceneObject.hpp"

void TutorialPanel::onFirstFrame() {
    if (EventManager* hub = EventManager::instance.get()) {
        hub->onEnterLevelEvent.Subscribe(this, "EnterLevel", [this] {
            SetShown(tutorial_01, true);
            SetShown(tutorial_02, false);
            SetShown(tutorial_03, false);
        });
        hub->onBeginPlayEvent.Subscribe(this, "BeginPlay", [this] { SetShown(tutorial_01, false); });
        hub->onShowTutorialAvoid.Subscribe(this, &TutorialPanel::ShowTutorialAtLevel_01);
        hub->onHideTutorialAvoid.Subscribe(this, &TutorialPanel::HideTutorialAtLevel_01);
        hub->onContinueEvent.Subscribe(this, "Continue", [this] { SetShown(tutorial_01, true); });
    }
    // The drag hint is on from the start, without waiting for an event.
    SetShown(tutorial_01, true);
}

void TutorialPanel::ShowTutorialAtLevel_01(float value) {
    SetShown(value < 0.5f ? tutorial_03 : tutorial_02, true);
}

// Clears both avoid hints, since the show call does not store which one it picked.
void TutorialPanel::HideTutorialAtLevel_01() {
    SetShown(tutorial_02, false);
    SetShown(tutorial_03, false);
}

void TutorialPanel::SetShown(const engine::Handle<engine::SceneObject>& hint, bool shown) {
    if (engine::SceneObject* o = hint.get()) SetPanelActive(*o, shown);
}
