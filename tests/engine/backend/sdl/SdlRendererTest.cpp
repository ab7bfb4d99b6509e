// Needs a display: skips without one. CTest runs these again under Xvfb (the "display" label).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "common/DisplayRequired.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/GpuMesh.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/backend/sdl/Texture.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/ui/Overlay.hpp"

using namespace engine::sdl;

namespace {

// Both window size and image size; the tests also use kH to turn heights measured from the bottom
// into image rows, as in kH - 100.
constexpr int kW = 360, kH = 640;

// The rectangle is x, y, width, height from the top left: it covers columns 20 to 340 and rows 20
// to 80 of the picture.
struct Label : engine::Component {
    void onOverlay(engine::Overlay& o) override { o.label({20, 20, 320, 60}, "GLASSWALK", 40, {1, 1, 1, 1}); }
};

// Compares red, green and blue and leaves alpha out. The tolerance is inclusive: with 12, values
// of 243 and 255 match, 242 and 255 do not.
bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 12) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

// Share of pixels in [x0, x1) x [y0, y1) (image rows top down) close to `color`.
double share(const Image& img, int x0, int y0, int x1, int y1, glm::u8vec4 color) {
    // The rectangle must lie inside the image and must not be empty, as its area is the divisor.
    int hit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            hit += near(img.pixel(x, y), color);
    return double(hit) / double((x1 - x0) * (y1 - y0));
}

// Opens a real window and gives an engine a renderer that draws into it. The window comes first
// because the renderer needs its GL context; ownership of the renderer then moves to the engine,
// and the tests reach it through the raw pointer.
class SdlDisplay : public testing::Test {
  protected:
    void SetUp() override {
        GW_REQUIRE_DISPLAY();
        std::string error;
        window = SdlWindow::open({"glasswalk test", kW, kH, false, false, false}, error);
        ASSERT_TRUE(window) << error;
        auto r = SdlRenderer::create({}, error);
        ASSERT_TRUE(r) << error;
        // Taken before the move below, which leaves `r` empty.
        renderer = r.get();
        const ViewGeometry g = window->geometry();
        eng->screen().setSize(g.drawable.x, g.drawable.y);
        eng->setRenderer(std::move(r));
    }
    void TearDown() override { eng.reset(); }  // the renderer goes before the GL context

    // Runs one engine frame and returns its picture. The pixels are read before the swap, because
    // a GL back buffer has no defined content after it.
    Image frame() {
        eng->frame(1.0 / 60);
        Image img = window->readPixels();
        window->swap();
        return img;
    }
    // The colour of untouched pixels, taken from the default options because SetUp creates the
    // renderer with them. Channels go from 0..1 to 0..255 with rounding, so 0.2 becomes 51.
    glm::u8vec4 background() const {
        const glm::vec4 c = SdlRendererOptions{}.clearColor;
        return glm::u8vec4(glm::round(c * 255.0f));
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataDir = testing_support::uniqueTempPath("gw_sdl_display")});
    SdlRenderer* renderer = nullptr;  // owned by the engine
};

}  // namespace

TEST_F(SdlDisplay, DrawsOverlayLabelsAndBatchedQuadsWithRadialFill) {
    ASSERT_EQ(window->geometry().drawable, glm::ivec2(kW, kH)) << "Xvfb has no HiDPI scaling";
    eng->createObject("label").addComponent<Label>();
    // The drawer runs inside the engine's frame. Its quads are placed by their centre with y
    // counted up from the bottom, so the red one at y = 100 is looked for in image row 640 - 100 =
    // 540.
    renderer->setUiDrawer([](engine::Engine&, SdlRenderer& r) {
        Quad red;
        red.position = {60, 100};
        red.size = {80, 80};
        r.uiBatch().add(red.color({1, 0, 0, 1}));
        Quad green;
        green.position = {200, 100};
        green.size = {60, 60};
        green.rotation = 45;
        r.uiBatch().add(green.color({0, 1, 0, 1}));
        Quad dial;
        dial.position = {180, 360};
        dial.size = {200, 200};
        dial.fill = QuadFill::radial(0.25f);
        r.uiBatch().add(dial.color({0, 0, 1, 1}));
    });
    frame();
    // The checks use the second frame, both for the picture and for the draw statistics.
    const Image img = frame();
    const glm::u8vec4 bg = background();

    // The label: plenty of white ink inside its rectangle, none just below it.
    EXPECT_GT(share(img, 20, 20, 340, 80, {255, 255, 255, 255}), 0.08);
    EXPECT_LT(share(img, 20, 20, 340, 80, bg), 0.9);
    EXPECT_GT(share(img, 20, 100, 340, 150, bg), 0.99);

    EXPECT_TRUE(near(img.pixel(60, kH - 100), {255, 0, 0, 255}));
    // The green square stands on a corner: its centre is green, its unrotated corner is not.
    EXPECT_TRUE(near(img.pixel(200, kH - 100), {0, 255, 0, 255}));
    // The square's half side is 30, so unrotated it would cover a point 27 right and 27 up of its
    // centre. Turned by 45 degrees it reaches |dx| + |dy| = 30 * 1.414, about 42, and 27 + 27 = 54
    // lies outside.
    EXPECT_TRUE(near(img.pixel(200 + 27, kH - 100 - 27), bg));

    // A 25% radial fill from the top, clockwise: the top-right quarter of its box, about 1/4 overall.
    const glm::u8vec4 blue{0, 0, 255, 255};
    // The dial is 200 high around y = 360, so its upper edge is at 460 from the bottom, which is
    // image row 640 - 460 = 180.
    const int top = kH - 460;
    EXPECT_NEAR(share(img, 80, top, 280, top + 200, blue), 0.25, 0.02);
    // The quarters are measured 2 pixels inside their borders, so that edge pixels do not blur the
    // result.
    EXPECT_GT(share(img, 182, top + 2, 278, top + 98, blue), 0.97);
    EXPECT_LT(share(img, 82, top + 2, 178, top + 98, blue), 0.02);
    EXPECT_LT(share(img, 80, top + 102, 280, top + 198, blue), 0.02);

    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2)
        << "plain quads in one draw, the label's glyphs in another";
}

// Each case draws one cube straight from the front and compares the centre pixel, which shows the
// face turned to the camera.
TEST_F(SdlDisplay, LitMeshesTakeColourEmissionAndLightDirection) {
    struct Case {
        const char* what;
        MeshMaterial material;
        DirectionalLight light;
        glm::u8vec4 expected;
    };
    // In the last case the light travels towards +z, so it never strikes the face that looks along
    // +z at the camera. What remains is the 0.2 term of the light: 0.2 * 255 = 51.
    const Case cases[] = {
        {"emission only", {{0, 0, 0, 1}, {1, 0, 0}}, {}, {255, 0, 0, 255}},
        {"lit from the camera",
         {{1, 1, 1, 1}, {0, 0, 0}},
         {{0, 0, -1}, {1, 1, 1}, {0, 0, 0}},
         {255, 255, 255, 255}},
        {"lit from behind",
         {{1, 1, 1, 1}, {0, 0, 0}},
         {{0, 0, 1}, {1, 1, 1}, {0.2f, 0.2f, 0.2f}},
         {51, 51, 51, 255}},
    };
    for (const Case& c : cases) {
        auto cube = std::make_shared<GpuMesh>(MeshData::cube());
        // Captures the cube and the case by value, because the drawer is stored and runs later,
        // inside frame().
        renderer->setSceneDrawer([cube, c](engine::Engine&, SdlRenderer& r) {
            const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 3), glm::vec3(0), glm::vec3(0, 1, 0));
            const glm::mat4 proj = glm::perspective(glm::radians(60.0f), float(kW) / kH, 0.1f, 10.0f);
            r.meshes().begin(view, proj, c.light);
            r.meshes().draw(*cube, glm::mat4(1.0f), c.material, r.counter());
            r.meshes().end();
        });
        const Image img = frame();
        EXPECT_TRUE(near(img.pixel(kW / 2, kH / 2), c.expected, 3)) << c.what;
        // A pixel near the corner must stay background, so a cube colour spread over the whole
        // picture would not pass.
        EXPECT_TRUE(near(img.pixel(5, 5), background())) << c.what;
    }
    // Replaces the last drawer, and with it the captured cube, while the window and its GL context
    // still exist.
    renderer->setSceneDrawer({});
}

// Copies of one mesh in one material go in one call, and the picture is the one separate draws
// make.
TEST_F(SdlDisplay, CopiesOfAMeshInAMaterialDrawInOneCallAndLookAsDrawnOneByOne) {
    installStandardDrawers(*renderer);
    engine::SceneObject& cam = eng->createObject("Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    cam.addComponent<engine::Camera>();
    cam.transform().setPosition({0.0f, 1.0f, 6.0f});
    eng->createObject("Light").addComponent<engine::Light>();
    auto red = std::make_shared<engine::Material>("red", glm::vec4(0.9f, 0.2f, 0.2f, 1.0f));
    auto green = std::make_shared<engine::Material>("green", glm::vec4(0.2f, 0.8f, 0.3f, 1.0f));
    std::vector<engine::MeshRenderer*> renderers;
    auto add = [&](engine::PrimitiveType type, const std::shared_ptr<engine::Material>& m, glm::vec3 at,
                   float size) {
        engine::SceneObject& o = eng->createObject("Part");
        o.transform().setPosition(at);
        o.transform().setLocalScale(glm::vec3(size));
        renderers.push_back(&o.addComponent<engine::MeshRenderer>(engine::Primitives::shared(type), m));
    };
    // Boxes step right by 1 and back by 2, at x = -1.5, -0.5, 0.5, 1.5 and z = 0, -2, -4, -6, so
    // the copies differ in both place and depth.
    for (int i = 0; i < 4; ++i)
        add(engine::PrimitiveType::Box, red, {-1.5f + i, 0.0f, -2.0f * i}, 0.8f);
    for (int i = 0; i < 3; ++i)
        add(engine::PrimitiveType::Sphere, green, {-1.0f + i, 1.8f, -0.5f * i}, 0.9f);

    frame();  // uploads
    const Image grouped = frame();
    // One call for the four red boxes and one for the three green spheres.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2);

    // Each renderer with a material of its own: nothing to group.
    for (engine::MeshRenderer* r : renderers)
        r->material();
    const Image single = frame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 7);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            differing += near(grouped.pixel(x, y), single.pixel(x, y), 2) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    // Two empty pictures would also be equal, so at least 5% of the pixels must differ from the
    // background.
    EXPECT_GT(1.0 - share(grouped, 0, 0, kW, kH, background()), 0.05) << "the parts are drawn";
}

// Writes a picture with a different colour in each corner, loads it as a texture and looks for the
// same corners on screen. A flip along either axis would swap two pairs.
TEST_F(SdlDisplay, PngTexturesKeepTheirTopRowAtTheTop) {
    Image picture(2, 2);
    picture.setPixel(0, 0, {255, 0, 0, 255});  // top left
    picture.setPixel(1, 0, {0, 255, 0, 255});
    picture.setPixel(0, 1, {0, 0, 255, 255});
    picture.setPixel(1, 1, {255, 255, 0, 255});
    const auto path = testing_support::uniqueTempPath("gw_texture_test.png");
    std::string error;
    ASSERT_TRUE(picture.writePng(path, error)) << error;
    auto texture = std::make_shared<Texture>(*Texture::loadPng(path, error));
    std::filesystem::remove(path);
    renderer->setUiDrawer([texture](engine::Engine&, SdlRenderer& r) {
        Quad q;
        q.position = {100, 100};
        // With the pivot at the lower left, the quad spans 100 to 200 both ways from the bottom
        // left, so its top is image row 640 - 200 = 440.
        q.pivot = {0, 0};
        q.size = {100, 100};
        q.texture = texture->id();
        r.uiBatch().add(q);
    });
    const Image img = frame();
    const int top = kH - 200;
    // Samples lie 5 pixels in from the corners, far from the middle of the quad where the four
    // texels meet.
    EXPECT_TRUE(near(img.pixel(105, top + 5), {255, 0, 0, 255}));
    EXPECT_TRUE(near(img.pixel(195, top + 5), {0, 255, 0, 255}));
    EXPECT_TRUE(near(img.pixel(105, top + 95), {0, 0, 255, 255}));
    EXPECT_TRUE(near(img.pixel(195, top + 95), {255, 255, 0, 255}));
    EXPECT_FALSE(Texture::loadPng("/nonexistent/t.png", error));
    renderer->setUiDrawer({});
}

TEST_F(SdlDisplay, ShaderErrorsNameTheStageAndCarryTheLog) {
    // This pair agrees on `v` as a vec3 and is the good program at the end. The cases replace one
    // half at a time, so the replaced half causes the error.
    const char* vs =
        "#version 300 es\nlayout(location = 0) in vec2 p;\nout vec3 v;\nvoid main() { v = vec3(p, 0.0); "
        "gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs =
        "#version 300 es\nprecision mediump float;\nin vec3 v;\nout vec4 c;\nvoid main() { c = vec4(v, 1.0); "
        "}\n";
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* expected;
    };
    // The first shader uses an undeclared name. The second assigns an int to a vec4, which GLSL ES
    // does not convert. The third compiles by itself but reads `v` as a vec4 where the vertex
    // shader writes a vec3, so the fault appears at linking.
    const Case cases[] = {
        {"#version 300 es\nvoid main() { gl_Position = nope; }\n", fs, "vertex shader does not compile"},
        {vs, "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = 1; }\n",
         "fragment shader does not compile"},
        {vs, "#version 300 es\nprecision mediump float;\nin vec4 v;\nout vec4 c;\nvoid main() { c = v; }\n",
         "does not link"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ShaderProgram::build(c.vertex, c.fragment, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // More than ten characters beyond the expected phrase means there is further text than the
        // stage's name.
        EXPECT_GT(error.size(), std::string(c.expected).size() + 10)
            << "the driver's log is included: " << error;
    }
    std::string error;
    EXPECT_TRUE(ShaderProgram::build(vs, fs, error)) << error;
}
