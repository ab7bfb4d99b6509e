// A picture of the game during play, from the benchmark's play rig: the window at 540x960 booted on
// a map, play started, the level played through for FRAMES frames, the last one written as a PNG.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/glasswalk_play_shot THEME LEVEL FRAMES
//   OUT.png
// THEME 1 to 4, LEVEL 1 to 5 (as --view-map takes them).
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "PlayRig.hpp"
#include "engine/backend/sdl/Image.hpp"
#include "engine/core/Log.hpp"

namespace {

bool ReadInt(std::string_view text, int low, int high, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
    int theme = 0, level = 0, frames = 0;
    if (argc != 5 || !ReadInt(argv[1], 1, 4, theme) || !ReadInt(argv[2], 1, 5, level) ||
        !ReadInt(argv[3], 1, 100000, frames)) {
        std::cerr << "usage: glasswalk_play_shot THEME(1-4) LEVEL(1-5) FRAMES OUT.png\n";
        return 2;
    }
    engine::LogCapture quiet;
    std::string error;
    bench::PlayRig play;
    if (!play.start(theme - 1, level - 1, error)) {
        std::cerr << "glasswalk_play_shot: " << error << "\n";
        return 4;
    }
    for (int i = 1; i < frames; ++i)
        play.frame();
    play.rig.eng->frame(1.0 / 60);
    const engine::sdl::Image picture = play.rig.window->readPixels();
    if (!picture.writePng(argv[4], error)) {
        std::cerr << "glasswalk_play_shot: " << error << "\n";
        return 4;
    }
    std::cout << "passed " << play.passed << " of " << play.track->sections.size() << ", "
              << (play.moving() ? "moving" : "stopped") << "\n";
    return 0;
}
