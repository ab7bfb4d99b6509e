// A script run in the window (--window with --script): its screenshots show the game, and its trace is
// the headless run's. Needs a display: skips without one; CTest runs it again under Xvfb (the
// "display" label). The picture is checked by coarse regions only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "common/DisplayRequired.hpp"
#include "common/TempFolder.hpp"
#include "engine/backend/sdl/Image.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

int runGlasswalk(std::vector<std::string> args, std::string& err) {
    args.insert(args.begin(), "glasswalk");
    std::istringstream in;
    std::ostringstream out, errors;
    const int code = glasswalk::runApp(args, in, out, errors);
    err = errors.str();
    return code;
}

// The trace's lines, without those only a window makes (its sound card's warning).
std::vector<std::string> traceLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"text\":\"Desktop: ") == std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(SdlDisplayScriptWindow, ScreenshotsShowTheGameAndTheTraceIsTheHeadlessOne) {
    GW_REQUIRE_DISPLAY();
    engine::LogCapture log;
    const fs::path dir = testing_support::uniqueTempPath("gw_script_window");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "shots.gw";
    const fs::path shot = dir / "out" / "deeper" / "level.png";
    // The script sets the network: the window would otherwise follow this machine's.
    std::ofstream(script) << "network on\nwait 1.5\nscreenshot " << shot.string()
                          << "\ntap tapToPlay\ndrag 0.1\n";

    std::string err;
    // A quarter of the headless view's 1080 x 1920 pixels: positions scale by a power of two, exactly.
    ASSERT_EQ(
        runGlasswalk({"--window", "270x480", "--script", script.string(), "--trace",
                      (dir / "window.jsonl").string(), "--data-dir", (dir / "data").string(), "--seed", "5"},
                     err),
        0)
        << err;
    std::string why;
    const auto image = engine::sdl::Image::loadPng(shot, why);
    ASSERT_TRUE(image) << why;
    ASSERT_EQ(image->width(), 270);
    ASSERT_EQ(image->height(), 480);

    // A 4 x 6 grid of cells: none black, and most of them more than the renderer's clear colour.
    const glm::vec3 clear = glm::vec3(0.62f, 0.80f, 0.93f) * 255.0f;
    int drawn = 0;
    for (int cy = 0; cy < 6; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            glm::vec3 sum(0.0f);
            int n = 0;
            for (int y = cy * 80; y < (cy + 1) * 80; y += 2)
                for (int x = cx * 67; x < (cx + 1) * 67; x += 2, ++n)
                    sum += glm::vec3(glm::vec4(image->pixel(x, y)));
            const glm::vec3 mean = sum / float(n);
            EXPECT_GT(std::max({mean.x, mean.y, mean.z}), 60.0f) << "cell " << cx << "," << cy << " is black";
            drawn += glm::length(mean - clear) > 30.0f;
        }
    EXPECT_GE(drawn, 18) << "the scenery, the character and the HUD cover most of the view";

    // The same script without the picture, headless: the same trace to the line.
    std::ofstream(script) << "network on\nwait 1.5\ntap tapToPlay\ndrag 0.1\n";
    fs::rename(dir / "data", dir / "windowData");
    ASSERT_EQ(
        runGlasswalk({"--headless", "--script", script.string(), "--trace", (dir / "headless.jsonl").string(),
                      "--data-dir", (dir / "data").string(), "--seed", "5"},
                     err),
        0)
        << err;
    const std::vector<std::string> window = traceLines(dir / "window.jsonl");
    const std::vector<std::string> headless = traceLines(dir / "headless.jsonl");
    EXPECT_GT(headless.size(), 50u);
    EXPECT_EQ(window, headless);
    fs::remove_all(dir);
}

// The layout tests run headless at other view sizes (--headless-view): what they check is what the
// window draws at that size, element for element.
TEST(SdlDisplayScriptWindow, TheWindowsLayoutIsTheHeadlessViewsOfTheSameSize) {
    GW_REQUIRE_DISPLAY();
    engine::LogCapture log;
    const fs::path dir =
        fs::temp_directory_path() / ("gw_script_window_layout_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "layout.gw";
    const auto layoutRun = [&](std::vector<std::string> how, const std::string& name) {
        std::ofstream(script) << "until panel tapToPlay timeout 30\nwait 0.5\nlayout "
                              << (dir / name).string() << "\n";
        std::vector<std::string> args = std::move(how);
        for (const std::string& a :
             {std::string("--script"), script.string(), std::string("--data-dir"),
              (dir / ("data_" + name)).string(), std::string("--seed"), std::string("5")})
            args.push_back(a);
        std::string err;
        EXPECT_EQ(runGlasswalk(args, err), 0) << err;
        std::ifstream in(dir / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string window = layoutRun({"--window", "540x1170"}, "window.json");
    const std::string headless = layoutRun({"--headless", "--headless-view", "540x1170"}, "headless.json");
    EXPECT_NE(window.find("\"view\": [\n  540,\n  1170\n ]"), std::string::npos) << window.substr(0, 80);
    EXPECT_NE(window.find("TestAd_banner"), std::string::npos);
    EXPECT_EQ(window, headless);
    fs::remove_all(dir);
}
