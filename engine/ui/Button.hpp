#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

// A UI button: click listeners and an interactable flag. The UI system presses the top-most
// active, interactable button under the pointer.
class Button : public Component {
  public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    // Runs the click listeners in the order they were added. Callers check that the button can be
    // pressed (live and interactable); this does not.
    void press();

  private:
    std::vector<Listener> listeners_;
    bool interactable_ = true;
};

}  // namespace engine
