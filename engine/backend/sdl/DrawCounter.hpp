#pragma once

#include <cstddef>

namespace engine::sdl {

// Counts draw calls and triangles of the frame being drawn, and keeps the last finished frame's.
class DrawCounter {
  public:
    struct Stats {
        int drawCalls = 0;
        std::size_t triangles = 0;
    };

    void beginFrame() { current_ = {}; }
    void endFrame() { last_ = current_; }
    void countDraw(std::size_t triangles) {
        ++current_.drawCalls;
        current_.triangles += triangles;
    }
    const Stats& current() const { return current_; }
    const Stats& lastFrame() const { return last_; }

  private:
    Stats current_;
    Stats last_;
};

}  // namespace engine::sdl
