#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

// A whole texture drawn over the element's rectangle, tinted by the colour.
class RawImage : public Graphic {
  public:
    RawImage() : Graphic(true) {}

    // Relative to the content folder.
    const std::string& texturePath() const { return texturePath_; }
    void setTexturePath(std::string path) { texturePath_ = std::move(path); }

  private:
    std::string texturePath_;
};

}  // namespace engine
