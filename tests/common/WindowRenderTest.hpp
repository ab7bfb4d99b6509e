#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "common/DisplayRequired.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/Image.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace testing_support {

// An engine drawing into a real window, for tests of what is drawn. Needs a display: skips without
// one; CTest runs these tests again under Xvfb (the "display" label, fixtures named SdlDisplay*).
// Checks compare coarse regions of two frames that differ in one thing only, so small rasterisation
// differences between drivers do not matter.
//
// A derived SetUp calls this one first and returns if it skipped or failed.
class WindowRenderTest : public testing::Test {
  protected:
    static constexpr int kW = 540, kH = 960;

    // `name` tells the window and the data folder apart from other tests'.
    WindowRenderTest(const std::string& name, std::uint64_t engineSeed)
        : title("glasswalk " + name + " test"),
          dataDir(std::filesystem::temp_directory_path() / ("gw_" + name + "_display")),
          seed(engineSeed) {}

    void SetUp() override {
        GW_REQUIRE_DISPLAY();
        std::filesystem::remove_all(dataDir);
        std::string error;
        window = engine::sdl::SdlWindow::open({title, kW, kH, false, false, false}, error);
        ASSERT_TRUE(window) << error;
        auto renderer = engine::sdl::SdlRenderer::create({}, error);
        ASSERT_TRUE(renderer) << error;
        engine::sdl::installStandardDrawers(*renderer);
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir, seed});
        const engine::sdl::ViewGeometry g = window->geometry();
        eng->screen().setSize(g.drawable.x, g.drawable.y);
        eng->setRenderer(std::move(renderer));
    }
    void TearDown() override {
        eng.reset();  // the renderer goes before the GL context
        std::filesystem::remove_all(dataDir);
    }
    bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }

    engine::sdl::Image frame() {
        eng->frame(1.0 / 60);
        engine::sdl::Image img = window->readPixels();
        window->swap();
        return img;
    }
    // The last of `n` frames.
    engine::sdl::Image frames(int n) {
        for (int i = 1; i < n; ++i)
            frame();
        return frame();
    }

    // Largest channel difference of two pixels.
    static int difference(glm::u8vec4 a, glm::u8vec4 b) {
        int d = 0;
        for (int i = 0; i < 3; ++i)
            d = std::max(d, std::abs(int(a[i]) - int(b[i])));
        return d;
    }
    // Share of the pixels of a screen rectangle that differ between the two frames.
    static double changedShare(const engine::sdl::Image& a, const engine::sdl::Image& b,
                               const engine::UiRect& r) {
        int changed = 0, total = 0;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) {
                ++total;
                changed += difference(a.pixel(x, kH - 1 - y), b.pixel(x, kH - 1 - y)) > 24;
            }
        return total ? double(changed) / total : 0.0;
    }
    static double changedShare(const engine::sdl::Image& a, const engine::sdl::Image& b,
                               const engine::RectTransform& rect) {
        return changedShare(a, b, rect.screenRect());
    }

    engine::LogCapture log;
    const std::string title;
    const std::filesystem::path dataDir;
    const std::uint64_t seed;
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace testing_support
