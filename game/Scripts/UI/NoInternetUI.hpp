#pragma once

#include "engine/core/Component.hpp"

// The no-internet dialog: while it is on screen play is paused and the drag input is off, and it
// closes itself as soon as the connectivity checker reports the connection back.
class NoInternetUI : public engine::Component {
  public:
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
};
