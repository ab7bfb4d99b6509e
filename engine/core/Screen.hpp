#pragma once

namespace engine {

// The size of the screen (the window's drawable area on desktop) in pixels. In core/ because ui/
// and render/ lay out and project against it; the backend sets it.
class Screen {
  public:
    Screen(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // Backend side: the window was resized.
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

  private:
    int width_;
    int height_;
};

}  // namespace engine
