#include "engine/ui/Button.hpp"

namespace engine {

void Button::press() {
    // A listener may add or remove listeners; run the ones present when the press happened.
    auto snapshot = listeners_;
    for (auto& l : snapshot)
        if (l) l();
}

}  // namespace engine
