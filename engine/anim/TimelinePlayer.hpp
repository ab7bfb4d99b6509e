#pragma once

#include "engine/anim/TimelineBinding.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class TimelineAsset;

// What a timeline player does when playback reaches the end.
enum class WrapMode {
    Loop,  // starts again from 0
    Hold,  // stays on the last frame, still playing
    None,  // stops: back to time 0, not playing, the bones back to their rest pose
};

// Plays a timeline asset on the bones found by name under a binding root (by default this
// component's object). Playback advances on the game clock in the per-frame step. A posing game
// scrubs instead: setTime() then evaluate(), playing or not; both are cheap (the bones are found
// once, when first evaluated after an asset or root change).
class TimelinePlayer : public Component {
  public:
    // The asset must outlive the player (data assets live for the run); nullptr clears it. A new
    // asset puts the bones of the old one back to rest and the time to 0.
    void setAsset(const TimelineAsset* asset);
    const TimelineAsset* asset() const { return asset_; }
    // nullptr: this component's own object.
    void setBindingRoot(SceneObject* root);

    // Plays from the current time and shows it at once.
    void play();
    // Stops advancing, keeping the time and the pose.
    void pause();
    // Stops: time 0, not playing, and the bones back to the pose they had before the timeline.
    void stop();
    bool playing() const { return playing_; }

    void setWrapMode(WrapMode mode) { wrap_ = mode; }
    WrapMode wrapMode() const { return wrap_; }

    double time() const { return time_; }
    // Seconds; below 0 counts as 0. Shown at the next evaluate() (the frame step does it while playing).
    void setTime(double seconds);
    // The asset's duration; 0 without one.
    double duration() const;
    // Applies the asset at the current time (wrapped into the duration when looping, held at its
    // ends otherwise).
    void evaluate();

    void onFrame() override;

  private:
    bool ensureBound();

    const TimelineAsset* asset_ = nullptr;  // not owned
    Handle<SceneObject> root_;
    bool ownRoot_ = true;
    TimelineBinding binding_;
    WrapMode wrap_ = WrapMode::Hold;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
