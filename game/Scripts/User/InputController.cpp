#include "Scripts/User/InputController.hpp"

#include <cmath>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/Extensions.hpp"
#include "Scripts/System/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace {

// Below this much "Mouse X" in a frame (one pixel) a held mouse does not move the value.
constexpr float kMouseDeadZone = 0.1f;

}  // namespace

void InputController::onFirstFrame() {
    started_ = true;
    if (engine::SceneObject* tagged = engine().findWithTag(engine::Camera::kMainCameraTag))
        _mainCamera = tagged->getComponent<engine::Camera>();
    if (!_mainCamera)
        engine::Log::error("InputController: no camera tagged MainCamera; the drag reads nothing");
    InitInputSetting();
    AddEvent();
    StartWatching();
    CheckSystem* check = CheckSystem::instance.get();
    if (!(check && check->isTest)) {
        if (EventManager* hub = EventManager::instance.get()) hub->InputDisable();
    }
    ApplyHolds();  // the focus may have gone before the start
}

void InputController::InitInputSetting() {
    CheckSystem* check = CheckSystem::instance.get();
    _isOnMobile = check && check->IsMobileDevice();
    inputAction = _isOnMobile ? &InputController::VirtualInput : &InputController::PhysicInput;
}

void InputController::AddEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onWinEvent.Subscribe(this, "Off", [this] { WantInput(false); });
    hub->onLoseEvent.Subscribe(this, "Off", [this] { WantInput(false); });
    hub->onResetEvent.Subscribe(this, "On", [this] { WantInput(true); });
    hub->onResetEvent.Subscribe(this, &InputController::ResetGame);
    // On every entry, online or not: an entry offline would otherwise leave the drag dead for the
    // whole level, and the start of play is refused offline anyway.
    hub->onEnterLevelEvent.Subscribe(this, "On", [this] { WantInput(true); });
    hub->onContinueEvent.Subscribe(this, "On", [this] { WantInput(true); });
    hub->onInputEnable.Subscribe(this, &InputController::OnInputEnable);
    hub->onInputDisable.Subscribe(this, &InputController::OnInputDisable);
}

void InputController::WantInput(bool want) {
    _wantInput = want;
    ApplyHolds();
}

void InputController::OnInputEnable() {
    _holds.ReleaseGone(engine());
    ApplyHolds();
}

void InputController::OnInputDisable() {
    _holds.HoldShowing(engine());
    ApplyHolds();
}

void InputController::onFocus(bool focused) {
    if (focused) {
        _holds.Release(PauseHolds::Source::Focus);
    } else {
        _holds.Hold(PauseHolds::Source::Focus);
    }
    ApplyHolds();
}

void InputController::ApplyHolds() {
    // Before its start the component keeps its flag: a disabled one would never start.
    if (started_) setEnabled(_wantInput && !_holds.Any());
}

void InputController::onFrame() {
    if (inputAction) (this->*inputAction)();
}

void InputController::onEnabled() {
    if (!started_) return;
    engine().trace().record("input", "enabled", true);
    // A deactivated object loses its routines; the watch comes back with it.
    StartWatching();
}

void InputController::onDisabled() {
    // Going away with the game at shutdown is no switch of the drag.
    if (started_ && !destroying()) engine().trace().record("input", "enabled", false);
}

glm::vec3 InputController::ToViewport(const glm::vec2& screen) const {
    return _mainCamera->screenToViewportPoint(glm::vec3(screen, 0.0f));
}

void InputController::VirtualInput() {
    const engine::Input& input = engine().input();
    if (input.touchCount() == 0 || !_mainCamera || !userSO) return;
    const engine::Touch& touch = input.touch(0);
    const glm::vec3 point = ToViewport(touch.position);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            Anchor(point);
            FirstTouchToPlay();
            break;
        case engine::TouchPhase::Moved:
            Follow(point);
            break;
        case engine::TouchPhase::Stationary:
            // A finger at rest re-anchors, so moving back from a limit acts at once.
            Anchor(point);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void InputController::PhysicInput() {
    const engine::Input& input = engine().input();
    if (!_mainCamera || !userSO) return;
    if (input.mouseButtonDown(0)) {
        Anchor(ToViewport(input.mousePosition()));
        FirstTouchToPlay();
    } else if (input.mouseButton(0)) {
        _touchWorldPosition = ToViewport(input.mousePosition());
        if (std::fabs(input.axis("Mouse X")) < kMouseDeadZone) return;
        Follow(_touchWorldPosition);
    }
}

void InputController::Anchor(const glm::vec3& point) {
    const float v = userSO->valueInput;
    _firstTouchPosition = point;
    _value = v;
    _maxX = point.x + (1.0f - v) * _reduceValue;
    _minX = point.x - v * _reduceValue;
}

void InputController::Follow(const glm::vec3& point) {
    _touchWorldPosition = point;
    _xDir = Extensions::ScaleValue(point.x, _minX, _maxX, 0.0f, 1.0f);
    userSO->SetInputValue(_xDir);
}

void InputController::FirstTouchToPlay() {
    if (GameManager::instance || _gameBegan) return;
    EventManager* hub = EventManager::instance.get();
    // Latched only when play really started: offline the start is refused, and a latch then would
    // keep the next touch from starting the level once the connection is back.
    if (hub && hub->BeginPlayEvent()) _gameBegan = true;
}

void InputController::StartWatching() {
    if (userSO && !engine().routines().isRunning(watch_)) watch_ = startRoutine(WatchDragValue());
}

engine::Routine InputController::WatchDragValue() {
    float last = userSO->valueInput;
    for (;;) {
        co_await engine::EndOfFrame{};
        if (userSO->valueInput != last) {
            last = userSO->valueInput;
            engine().trace().record("drag", "value", last);
        }
    }
}
