#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorClip.hpp"
#include "engine/anim/SequenceHandle.hpp"
#include "engine/anim/TimelineBinding.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Plays short clips on its object by named trigger: setTrigger("show") plays the clip registered
// under "show". A trigger stops the clip that is playing (leaving values where they are) and plays
// its own from the start. Triggers are played only while the animator is live; disabling it stops
// its clip.
class Animator : public Component {
  public:
    // Registers a clip under a trigger name, replacing one of the same name.
    void addClip(std::string trigger, AnimatorClip clip);
    bool hasClip(std::string_view trigger) const;

    // Plays the clip of that trigger; an unknown name logs a warning and changes nothing.
    void setTrigger(std::string_view trigger);
    bool playing() const { return running_.active(); }
    // The trigger of the clip played last; empty before any.
    const std::string& lastTrigger() const { return last_; }
    // Stops the clip where it is.
    void stop();

    void onDisabled() override;

  private:
    std::vector<std::pair<std::string, AnimatorClip>> clips_;
    SequenceHandle running_;
    TimelineBinding binding_;
    std::string last_;
};

}  // namespace engine
