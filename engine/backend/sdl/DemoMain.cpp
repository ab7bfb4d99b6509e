// A window that shows what the desktop backend draws: overlay labels, batched quads with fills and
// a lit, emissive cube. `--frames N --screenshot FILE.png` renders N frames, writes the picture and
// exits (works under xvfb-run).
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/GpuMesh.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Overlay.hpp"

namespace {

using namespace engine::sdl;

// Writes the frame's stats as overlay labels.
struct StatsLabel : engine::Component {
    void onOverlay(engine::Overlay& overlay) override {
        // The cast gives null when the engine runs with another kind of renderer; the label then
        // shows 0 draws.
        const auto* r = dynamic_cast<const SdlRenderer*>(&engine().renderer());
        const int calls = r ? r->lastFrameStats().drawCalls : 0;
        overlay.label({24, 24, 500, 60}, "Glasswalk", 48, {1, 1, 1, 1});
        overlay.label(
            {24, 90, 500, 40},
            "frame " + std::to_string(engine().clock().frameCount()) + "  draws " + std::to_string(calls), 24,
            {0.1f, 0.1f, 0.2f, 1});
    }
};

}  // namespace

// Reads the options, makes sure a window can be opened, then fills in DesktopOptions and leaves
// the frame loop to runDesktop. The scene and the UI are given as callbacks because their drawing
// needs the renderer, which does not exist yet while the options are being set.
int main(int argc, char** argv) {
    CLI::App cli{"Glasswalk desktop backend demo"};
    DesktopOptions options;
    int quads = 12;
    bool noPacing = false;
    bool check = false;
    // Starts from the renderer's default, so leaving out --font writes the same path back below.
    std::string font = options.renderer.overlayFont.string();
    std::string screenshot;
    cli.add_option("--frames", options.frames, "Run this many frames, then exit");
    cli.add_option("--screenshot", screenshot, "After the last frame, write the picture here (PNG)");
    cli.add_option("--font", font, "TrueType font for the labels");
    cli.add_option("--quads", quads, "How many extra quads to draw")->check(CLI::Range(0, 100000));
    cli.add_flag("--no-pacing", noPacing, "Run frames as fast as they go");
    cli.add_flag("--check", check, "Only tell whether a desktop window can be had");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help by throwing. exit prints the help or the error and returns the
        // matching exit code, 0 for help.
        return cli.exit(e);
    }
    std::string whyNot;
    // Tested before the engine is created, so without a display the program ends with a reason and
    // exit code 1. With --check this test is all that runs, and the exit code is the answer.
    if (!desktopAvailable(whyNot)) {
        std::fprintf(stderr, "glasswalk_sdl_demo: %s\n", whyNot.c_str());
        return 1;
    }
    if (check) return 0;
    options.screenshot = screenshot;
    options.renderer.overlayFont = font;
    options.pacing = !noPacing;

    engine::Engine eng;
    eng.createObject("stats").addComponent<StatsLabel>();
    // The count is captured by value, here and in the UI drawer, so the callbacks do not depend on
    // main's local variable.
    options.setupRenderer = [quads](SdlRenderer& renderer) {
        // The drawer owns the mesh, so it goes with the renderer while the GL context is still there.
        auto cube = std::make_shared<GpuMesh>(MeshData::cube());
        renderer.setSceneDrawer([cube](engine::Engine& e, SdlRenderer& r) {
            const glm::vec2 vp = r.viewport();
            // The height is taken as at least 1, so a viewport of height 0 does not divide by
            // zero.
            const glm::mat4 proj =
                glm::perspective(glm::radians(50.0f), vp.x / std::max(vp.y, 1.0f), 0.1f, 50.0f);
            const glm::mat4 view = glm::lookAt(glm::vec3(0, 1.5f, 4), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
            const auto t = static_cast<float>(e.clock().time());
            r.meshes().begin(view, proj, {});
            // The angle is the clock time in radians, so the cube turns once in about 6.3 s and
            // stands still whenever that clock does.
            r.meshes().draw(*cube, glm::rotate(glm::mat4(1.0f), t, glm::vec3(0, 1, 0)),
                            {{0.9f, 0.55f, 0.2f, 1.0f}, {0.1f, 0.05f, 0.0f}}, r.counter());
            // The same mesh again, flattened into a thin pane with alpha 0.35. It sits at z 1.2,
            // between the cube at the origin and the eye at z 4, so the cube should show through
            // it.
            r.meshes().draw(*cube,
                            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1.2f)),
                                       glm::vec3(2.2f, 1.4f, 0.05f)),
                            {{0.6f, 0.85f, 1.0f, 0.35f}, {0.0f, 0.1f, 0.2f}}, r.counter());
            r.meshes().end();
        });
        renderer.setUiDrawer([quads](engine::Engine& e, SdlRenderer& r) {
            const glm::vec2 vp = r.viewport();
            const auto t = static_cast<float>(e.clock().time());
            Quad ring;
            ring.position = {vp.x * 0.8f, vp.y * 0.12f};
            ring.size = {vp.x * 0.25f, vp.x * 0.25f};
            ring.color({1.0f, 0.8f, 0.2f, 1.0f});
            // The fill goes from 0 to 1 every 4 s and starts over: at 5 s it is 1.25 mod 1, so
            // 0.25.
            ring.fill = QuadFill::radial(std::fmod(t * 0.25f, 1.0f));
            r.uiBatch().add(ring);
            Quad bar;
            bar.position = {vp.x * 0.1f, vp.y * 0.05f};
            bar.pivot = {0.0f, 0.5f};
            bar.size = {vp.x * 0.5f, vp.y * 0.03f};
            bar.colors = {glm::vec4(0.2f, 0.8f, 0.3f, 1), glm::vec4(0.9f, 0.9f, 0.2f, 1),
                          glm::vec4(0.9f, 0.9f, 0.2f, 1), glm::vec4(0.2f, 0.8f, 0.3f, 1)};
            // Maps the sine from -1..1 to 0..1, the range of a fill: half full at time 0, full at
            // about 1.57 s and empty at about 4.71 s.
            bar.fill = QuadFill::horizontal(0.5f + 0.5f * std::sin(t));
            r.uiBatch().add(bar);
            for (int i = 0; i < quads; ++i) {
                Quad q;
                const float fi = static_cast<float>(i);
                // Scatters the quads by wrapping fixed steps at the viewport: on a width of 800,
                // quad 30 lands at 1110 - 800 = 310. Heights stay between 0.2 and 0.8 of the view.
                // The result depends only on the index and the viewport, so the quads turn in
                // place.
                q.position = {std::fmod(fi * 37.0f, vp.x), vp.y * 0.2f + std::fmod(fi * 53.0f, vp.y * 0.6f)};
                q.size = {18.0f, 18.0f};
                q.rotation = t * 90.0f + fi * 10.0f;
                // Sine and cosine are mapped to 0..1 to make valid colour values. They use the
                // index and not the time, so a quad keeps its colour from frame to frame.
                q.color({0.5f + 0.5f * std::sin(fi), 0.5f + 0.5f * std::cos(fi), 0.8f, 0.8f});
                r.uiBatch().add(q);
            }
        });
    };
    return runDesktop(eng, options);
}
