#pragma once

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// Switching panels and filling progress images, with the trace records that tests and the bot read:
// a "panel" record for every activation change, a "bar" record for every change of the fill.
void SetPanelActive(engine::SceneObject& panel, bool active);
void SetBarFill(engine::Image& bar, float fill);
