#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace glasswalk {

// The script's `layout FILE`: every visible UI element that has a button, a text or an image, and
// every visible ad view, with its rectangle as drawn this frame, in view pixels with the origin at
// the top-left corner. An ad view is a sandbox view on show (banner, collapsible banner, medium
// rectangle, a full-screen test ad) or the game's native-ad view while it shows an ad; its own
// parts (labels, close button) are listed under its path like any other element.
class LayoutWriter {
  public:
    // {"view": [w, h], "items": [{"path", "kind", "rect": [x, y, w, h], "interactable"}, ...]}, items
    // in draw order (the last drawn is on top).
    static nlohmann::ordered_json Describe(engine::Engine& engine);
    // Writes Describe() to the file; returns what went wrong, empty on success.
    static std::string Write(engine::Engine& engine, const std::filesystem::path& file);
};

}  // namespace glasswalk
