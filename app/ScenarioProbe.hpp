#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/device/Device.hpp"

namespace glasswalk {

// Scenario tests only (hidden option --probe; the game never has one). Makes the engine's input,
// focus and reachability visible in the trace while the game scenes are still empty: it logs every
// touch and mouse change as "probe: ...", logs focus and reachability changes, writes its
// count of focus losses to the preferences store whenever focus is lost, and carries a
// button "ProbeButton" that logs its presses.
class ScenarioProbe : public engine::Component {
  public:
    void onCreate() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onFocus(bool focused) override;

  private:
    void writePrefs();

    engine::Reachability reachability_ = engine::Reachability::ViaLocalNetwork;
    int focusLosses_ = 0;
    int presses_ = 0;
};

}  // namespace glasswalk
