#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// A picture for images and buttons: a name, the texture file (relative to the content folder) and
// its size in pixels. The renderer loads the texture; the toolkit only needs the size.
struct Sprite {
    std::string name;
    std::string texturePath;
    glm::ivec2 size{0};

    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
