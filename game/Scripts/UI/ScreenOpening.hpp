#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

// One opening of a screen, from its enable step to its disable step. Ad results come back frames
// later, when the player may have left the screen (or opened it again): a result bound to an
// opening is passed on only while that opening lasts and its screen still lives.
class ScreenOpening {
  public:
    void Begin() {
        ++serial_;
        open_ = true;
    }
    void End() {
        ++serial_;
        open_ = false;
    }
    bool IsOpen() const { return open_; }

    // `handler` wrapped so that it runs only while `screen` lives and this opening lasts.
    std::function<void(bool)> Bind(engine::Component& screen, std::function<void(bool)> handler) const;
    // Asks the mediation for a rewarded ad whose result reaches `handler` only during this opening.
    void ShowRewarded(engine::Component& screen, std::function<void(bool)> handler) const;

  private:
    std::uint32_t serial_ = 0;
    bool open_ = false;
};
