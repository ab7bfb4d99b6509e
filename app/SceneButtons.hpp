#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace glasswalk {

// Presses a UI button by its scene object's name, as a finger would: the script's `tap` and the
// autoplay bot share it. NAME may be a path `parent/child` (its last parts).
class SceneButtons {
  public:
    // Presses the one visible, live and interactable button that NAME finds; otherwise presses
    // nothing and returns why ("tap: ..."), empty on success.
    static std::string Press(engine::Engine& engine, const std::string& name);
};

}  // namespace glasswalk
