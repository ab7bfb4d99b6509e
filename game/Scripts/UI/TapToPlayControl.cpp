/*
 * Shows and hides the tap control as the hub's level, continue and begin-play events arrive, with
 * an endless pulse on the hint while it is up. A tap asks the game manager to begin; the control
 * goes away through the begin-play event, not through the tap itself.
 */
#include "Scripts/UI/TapToPlayControl.hpp"

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/GameManager.hpp"
#include "common/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"

void TapToPlayControl::onFirstFrame() {
    if (engine::Button* button = tapToPlay ? tapToPlay->getComponent<engine::Button>() : nullptr) {
        engine::Handle<TapToPlayControl> self(this);
        button->addListener([self] {
            if (TapToPlayControl* control = self.get()) control->OnTap();
        });
    }
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onEnterLevelEvent.Subscribe(this, &TapToPlayControl::Show);
    hub->onContinueEvent.Subscribe(this, &TapToPlayControl::Show);
    hub->onBeginPlayEvent.Subscribe(this, &TapToPlayControl::Hide);
}

void TapToPlayControl::Show() {
    if (!tapToPlay) return;
    SetPanelActive(*tapToPlay, true);
    // Show can come twice without a Hide between; the running pulse is then kept instead of
    // stacking a second one. Each way takes 0.6 s, so a full swell to 1.08 and back lasts 1.2 s.
    if (hint && !pulse_) {
        hint->transform().setLocalScale(glm::vec3(1.0f));
        pulse_ = engine()
                     .tweens()
                     .scale(hint->transform(), 1.08f, 0.6f)
                     .easing(engine::Easing::InOutSine)
                     .cycles(-1, engine::LoopMode::BackAndForth)
                     .owner(*hint);
    }
}

void TapToPlayControl::Hide() {
    if (!tapToPlay) return;
    pulse_.kill();
    // Emptied so that the next Show starts a new pulse.
    pulse_ = {};
    SetPanelActive(*tapToPlay, false);
}

void TapToPlayControl::OnTap() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->BeginToPlay();
    // The outcome is read back from the game state.
    if (gm->IsGameBegin()) return;
    // Refused for want of a connection: the no-internet dialog says so, and closes itself once
    // the connection is back (the control stays up for the next tap).
    const CheckSystem* check = CheckSystem::instance.get();
    if (check && !check->isConnectInternet && gm->internetCheck) SetPanelActive(*gm->internetCheck, true);
}
