#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Graphic;
class SceneObject;
}  // namespace engine

// Graphics of a lower screen that a panel with a see-through window would show through it: they
// are not drawn while the panel is open (the start hints under the shop's preview window). Only
// their drawing is switched; their objects, and whatever records their activation, stay as they are.
class HiddenUnderPanel : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> panel;
    std::vector<engine::Handle<engine::Graphic>> graphics;

    // After the frame's handlers and tweens, so the frame a panel opens in is drawn right.
    void onAfterFrame() override;
};
