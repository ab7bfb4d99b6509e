#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SceneObject;
}

// Switches the three hints: the drag hint `tutorial_01` while a level waits for play to begin, and
// the avoid hints while the tutorial wall holds the run, `tutorial_03` for drag values below 0.5
// and `tutorial_02` from 0.5 on. Each change writes a "panel" trace record.
class TutorialPanel : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> tutorial_01;
    engine::Handle<engine::SceneObject> tutorial_02;
    engine::Handle<engine::SceneObject> tutorial_03;

    void ShowTutorialAtLevel_01(float value);
    void HideTutorialAtLevel_01();

    void onFirstFrame() override;

  private:
    static void SetShown(const engine::Handle<engine::SceneObject>& hint, bool shown);
};
