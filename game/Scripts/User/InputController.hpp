#pragma once

#include <glm/glm.hpp>

#include "Scripts/System/PauseHolds.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Camera;
}

struct UserSO;

// Turns a horizontal drag into the drag value UserSO::valueInput (0..1). The drag is relative:
// a touch or a press anchors the current value at the pointer, and moving the pointer by
// _reduceValue of the view's width changes the value by 1. Phones read the first touch, other
// platforms mouse button 0. The component is on only while a level can be played: play wants it
// from a level entry, a reset or a continue until a win or a loss, and each pause source (the
// settings overlay, the no-internet dialog, the app out of focus: a full-screen ad takes it) holds it
// off on top of that, as the map manager holds the track. It comes back on when the last hold goes
// and play still wants it, so closing an overlay over the lose screen leaves the drag dead.
//
// Trace: an "input" record on every change of whether the drag input is on (from its start-up
// on), a "drag" record at the end of every frame in which the drag value changed, whoever changed it.
class InputController : public engine::Component {
  public:
    UserSO* userSO = nullptr;
    // The per-frame reading: VirtualInput on phones, PhysicInput elsewhere; chosen at start.
    void (InputController::*inputAction)() = nullptr;
    bool _isOnMobile = false;
    engine::Handle<engine::Camera> _mainCamera;
    // Viewport points of the last anchor and of the pointer.
    glm::vec3 _firstTouchPosition{0.0f};
    glm::vec3 _touchWorldPosition{0.0f};
    // The value computed from the pointer before it is limited to 0..1.
    float _xDir = 0.0f;
    // The drag value at the last anchor, and the viewport x that maps to 1 and to 0.
    float _value = 0.0f;
    float _maxX = 0.0f;
    float _minX = 0.0f;
    // Width of the drag range as a fraction of the view's width.
    static constexpr float kDragWidth = 0.7f;
    float _reduceValue = kDragWidth;
    // Play was started by the first touch (only when no game manager exists).
    bool _gameBegan = false;

    void InitInputSetting();
    void AddEvent();
    void VirtualInput();
    void PhysicInput();
    void FirstTouchToPlay();
    void ResetGame() { _gameBegan = false; }

    bool IsHeld(PauseHolds::Source source) const { return _holds.Held(source); }

    void onFirstFrame() override;
    void onFocus(bool focused) override;
    void onFrame() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void WantInput(bool want);
    // Input on and off raised on the hub: put down to the pause sources showing (see PauseHolds).
    void OnInputEnable();
    void OnInputDisable();
    // The one writer of the component's enabled flag (after start-up).
    void ApplyHolds();
    // Maps the pointer's current position to the current value, with the range around it.
    void Anchor(const glm::vec3& point);
    void Follow(const glm::vec3& point);
    glm::vec3 ToViewport(const glm::vec2& screen) const;
    engine::Routine WatchDragValue();
    void StartWatching();

    bool _wantInput = true;
    PauseHolds _holds;
    bool started_ = false;
    engine::RoutineHandle watch_;
};
