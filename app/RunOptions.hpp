#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glasswalk {

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    std::string scriptPath;  // empty: no script; "-": standard input
    std::string tracePath;   // empty: no trace; "-": standard output
    std::string dataDir;     // empty: the default data folder of this user
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // game-clock seconds
    bool autoplay = false;
    bool probe = false;  // scenario tests only: adds the probe object (see ScenarioProbe)
};

}  // namespace glasswalk
