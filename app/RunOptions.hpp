#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/MapViewRequest.hpp"
#include "engine/device/Device.hpp"

namespace glasswalk {

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    std::string scriptPath;  // empty: no script; "-": standard input
    std::string tracePath;   // empty: no trace; "-": standard output
    std::string dataDir;     // empty: the default data folder of this user
    // The game's content folder; empty: the one beside the executable. runApp makes it absolute.
    std::string contentDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // game-clock seconds
    bool autoplay = false;
    // --attempts N (hidden, with --autoplay): N fresh attempts in this process (AttemptBatch).
    std::optional<std::int64_t> attempts;
    double autoplaySkill = 1.0;  // 0..1: the bot's human model
    // Headless only: what the device reports, so a run can be a phone (touch input).
    engine::Platform platform = engine::Platform::Desktop;
    bool probe = false;  // scenario tests only: adds the probe object (see ScenarioProbe)
    // Layout tests only: the headless view's size in pixels instead of 1080x1920.
    std::optional<std::pair<int, int>> headlessView;
    bool showcase = false;       // the showcase scene (the window shows it anyway until the game can)
    std::string screenshotPath;  // window only: the last frame of --frames N, as PNG
    std::optional<std::pair<int, int>> window;  // window size in points
    // --window was given (with or without a size). With --script the script's frames run in it.
    bool windowAsked = false;
    std::optional<std::string> checkContent;  // --check-content: the folder to check (empty: the game's)
    std::optional<MapViewRequest> viewMap;    // --view-map: the map shown instead of the showcase
};

}  // namespace glasswalk
