#pragma once

#include <functional>

#include "engine/anim/TweenHandle.hpp"

namespace engine {

// A sequence: tweens placed on one timeline, played as a unit.
//
//   auto seq = tweens.sequence();
//   seq.append(fadeIn).append(move).join(glow).appendInterval(0.5f).appendCallback([] { ... });
//   seq.loops(-1).delay(0.5f);
//
// A tween added to a sequence no longer runs on its own; its delay counts as part of its place.
// Sequences are built before they start: adding to a started sequence is refused. Restart loops
// return every animation of the sequence to its start value before the next cycle. Sequences run
// linearly (an ease set on one is ignored) and loop only by restarting.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;

    // Places the tween after everything placed so far.
    SequenceHandle& append(TweenHandle tween);
    // Places the tween where the previously placed one starts, so the two run together.
    SequenceHandle& join(TweenHandle tween);
    // Places the tween at `seconds` from the sequence's start.
    SequenceHandle& insert(float seconds, TweenHandle tween);
    // A pause after everything placed so far.
    SequenceHandle& appendInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> callback);
    SequenceHandle& insertCallback(float seconds, std::function<void()> callback);

    // Length of one cycle, in seconds.
    float duration() const;

  private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

}  // namespace engine
