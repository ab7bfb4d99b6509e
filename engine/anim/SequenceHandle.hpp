#pragma once

#include <functional>

#include "engine/anim/TweenHandle.hpp"

namespace engine {

// A sequence: tweens placed on one timeline, played as a unit.
//
//   auto seq = tweens.sequence();
//   seq.then(fadeIn).then(move).alongside(glow).wait(0.5f).thenCall([] { ... });
//   seq.cycles(-1).startDelay(0.5f);
//
// A tween added to a sequence no longer runs on its own; its delay counts as part of its place.
// Sequences are built before they start: adding to a started sequence is refused. Restart loops
// return every animation of the sequence to its start value before the next cycle. Sequences run
// linearly (an easing set on one is ignored, with a warning) and loop only by restarting.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;

    // Places the tween after everything placed so far.
    SequenceHandle& then(TweenHandle tween);
    // Places the tween where the previously placed one starts, so the two run together.
    SequenceHandle& alongside(TweenHandle tween);
    // Places the tween at `seconds` from the sequence's start.
    SequenceHandle& at(float seconds, TweenHandle tween);
    // A pause after everything placed so far.
    SequenceHandle& wait(float seconds);
    // A call after everything placed so far, or at `seconds` from the start.
    SequenceHandle& thenCall(std::function<void()> callback);
    SequenceHandle& callAt(float seconds, std::function<void()> callback);

    // Length of one cycle, in seconds.
    float duration() const;

  private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

}  // namespace engine
