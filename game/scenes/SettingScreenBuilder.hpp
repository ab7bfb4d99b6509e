#pragma once

namespace engine {
class SceneObject;
}

class SettingUI;
struct SettingSO;

// The settings overlay `settingPanel` on the game canvas: a dimmed cover, a dialog with the
// switches `musicButton`, `soundButton` and `vibrateButton` (their pictures from the settings
// asset) and `closeButton`, and the font changer. Registered with the screen manager on the canvas;
// starts hidden.
class SettingScreenBuilder {
  public:
    explicit SettingScreenBuilder(SettingSO& setting) : setting_(setting) {}

    SettingUI& Build(engine::SceneObject& canvas);

  private:
    SettingSO& setting_;
};
