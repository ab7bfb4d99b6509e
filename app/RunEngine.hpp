#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/RunOptions.hpp"

namespace engine {
class Engine;
}

namespace glasswalk {

// The engine of one headless run, made in two steps so a window can give it its screen between
// them: Make, then Boot.
class RunEngine {
  public:
    using SceneSetup = std::function<void(engine::Engine&)>;

    // The engine on the run's data folder, seed and content, told the platform before anything
    // boots (the game's components ask it as they start), and without a window the view's size.
    static std::unique_ptr<engine::Engine> Make(const RunOptions& options,
                                                const std::filesystem::path& dataDir, std::uint64_t seed,
                                                bool windowed);
    // What the run shows: the setup's view (the showcase, a map) if there is one, else the game from
    // its boot scene; then the hidden scenario probe when --probe asks for it.
    static void Boot(engine::Engine& engine, const RunOptions& options, const SceneSetup& setup);
};

}  // namespace glasswalk
