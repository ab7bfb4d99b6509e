#pragma once

namespace engine {

// A banner view's size in density-independent points. An anchored adaptive banner spans the full
// width of the screen (width kFullWidth) at the height the network picks for it.
struct AdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive };
    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;

    static constexpr AdSize banner() { return {Kind::Banner, 320, 50}; }
    static constexpr AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }

    bool operator==(const AdSize&) const = default;
};

}  // namespace engine
