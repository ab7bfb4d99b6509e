#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The immediate-mode overlay: components add labels from onOverlay every frame; the renderer draws
// them over everything else.
class Overlay {
  public:
    struct Label {
        glm::vec4 rect;  // x, y, width, height in screen pixels from the top left
        std::string text;
        int fontSize;
        glm::vec4 color;
    };

    void clear() { labels_.clear(); }
    void label(const glm::vec4& rect, std::string text, int fontSize = 24,
               const glm::vec4& color = glm::vec4(1.0f)) {
        labels_.push_back({rect, std::move(text), fontSize, color});
    }
    const std::vector<Label>& labels() const { return labels_; }

  private:
    std::vector<Label> labels_;
};

}  // namespace engine
