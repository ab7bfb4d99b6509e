/*
 * Drives the sandbox panels through their view interface on a headless engine and checks the scene
 * objects that result. The fixture loads a game scene whose single button fills the screen, so a
 * hit test at any point shows whether a panel lies over the game. Each test opens a panel, keeps
 * the id it gets back, looks the objects up by name, and uses that id to show, change and close
 * the panel.
 */
#include "engine/SandboxViewCanvas.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using engine::SandboxViews;

namespace {

class SandboxViewCanvasTest : public ::testing::Test {
  protected:
    SandboxViewCanvasTest() {
        // The builder runs again on each load of scene 0, so a reload replaces the Play button and
        // pointers to the old one must not be kept.
        eng.registerScene(0, "Game", [this](engine::Engine& e, engine::Scene&) {
            engine::SceneObject& canvas = e.createObject("GameCanvas");
            canvas.addComponent<engine::Canvas>().setSortOrder(100);
            canvas.addComponent<engine::RectTransform>();
            engine::SceneObject& play = canvas.createChild("Play");
            auto& rect = play.addComponent<engine::RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the button over its whole
            // canvas.
            rect.setAnchors({0, 0}, {1, 1});
            rect.setSizeDelta({0, 0});
            play.addComponent<engine::Button>().addListener([this] { ++gamePresses; });
        });
        eng.loadScene(0);
    }
    engine::SceneObject* find(std::string_view name) const { return eng.findByName(name); }
    glm::vec2 screenAt(glm::vec2 viewport) const { return backend.viewportToScreen(viewport); }

    // Declaration order matters: the engine needs the folder's path, and the backend and the views
    // need the engine. Destruction runs in reverse, so the folder is removed last.
    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    SandboxViews& views = *eng.services().stage().views();
    int gamePresses = 0;
    int closes = 0;
};

}  // namespace

TEST_F(SandboxViewCanvasTest, AFullScreenPanelCoversTheGameAndOnlyItsOwnButtonsTakePresses) {
    // The baseline for the null result below: with no panel open, the centre belongs to the game.
    EXPECT_EQ(eng.ui().buttonAt(screenAt({0.5f, 0.5f})), find("Play")->getComponent<engine::Button>());
    SandboxViews::Panel panel;
    panel.name = "TestAd_interstitial";
    panel.title = "Test ad: interstitial";
    panel.buttons.push_back({"TestAdClose", "Close", true, true, [this] { ++closes; }});
    const SandboxViews::Id id = views.open(std::move(panel));

    engine::SceneObject* root = find(engine::SandboxViewCanvas::kRootName);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->scene(), &eng.persistentScene()) << "kept across scene loads";
    EXPECT_EQ(root->getComponent<engine::Canvas>()->sortOrder(), engine::SandboxViewCanvas::kSortOrder);
    EXPECT_EQ(eng.ui().buttonAt(screenAt({0.5f, 0.5f})), nullptr) << "the game's button is covered";
    engine::Button* close = find("TestAdClose")->getComponent<engine::Button>();
    EXPECT_EQ(eng.ui().buttonAt(screenAt({0.9f, 0.95f})), close) << "the close button sits top right";
    EXPECT_TRUE(views.owns(*find("TestAdClose")));
    EXPECT_FALSE(views.owns(*find("Play")));

    // The 0 is the button's position in the panel's button list. A hidden button can no longer be
    // found by name.
    views.showButton(id, 0, false);
    EXPECT_FALSE(find("TestAdClose"));
    views.showButton(id, 0, true);
    views.setDetail(id, "Close in 3 s");
    EXPECT_EQ(find("TestAd_interstitial")->findChild("Detail")->getComponent<engine::Text>()->text(),
              "Close in 3 s");

    // A mouse click in the window: down and up on the close button.
    backend.mouseMove({0.9f, 0.95f});
    // Press and release each get a frame of their own, so the UI sees both states and counts one
    // click.
    backend.mouseButton(true);
    backend.runFrame();
    backend.mouseButton(false);
    backend.runFrame();
    EXPECT_EQ(closes, 1);

    eng.loadScene(0);
    EXPECT_TRUE(find("TestAd_interstitial")) << "a scene load keeps it";
    views.close(id);
    EXPECT_FALSE(find("TestAd_interstitial")) << "gone at once";
    backend.runFrame();
    EXPECT_EQ(eng.ui().buttonAt(screenAt({0.5f, 0.5f})),
              eng.findByName("Play")->getComponent<engine::Button>());
    // Nothing is expected here except that the call returns harmlessly.
    views.setDetail(id, "closed ids are ignored");
}

TEST_F(SandboxViewCanvasTest, BoxesSitAtTheirPlaceInTheirSizeAndAPressableOneIsAButton) {
    // Rectangles are x, y, width, height on a 1080 by 1920 canvas with y going up. A width of 0
    // means full width. The top box is centred at (1080 - 960) / 2 = 60 and starts at 1920 - 270 =
    // 1650; the centre box starts at (1920 - 750) / 2 = 585.
    const struct {
        SandboxViews::Place place;
        float width, height;
        engine::UiRect expected;
    } cases[] = {
        {SandboxViews::Place::Bottom, 0, 150, {0, 0, 1080, 150}},
        {SandboxViews::Place::Top, 960, 270, {60, 1650, 960, 270}},
        {SandboxViews::Place::Center, 900, 750, {90, 585, 900, 750}},
    };
    int presses = 0;
    for (const auto& c : cases) {
        SandboxViews::Panel panel;
        panel.name = "Box";
        panel.place = c.place;
        panel.width = c.width;
        panel.height = c.height;
        panel.pressed = [&] { ++presses; };
        const SandboxViews::Id id = views.open(std::move(panel));
        engine::SceneObject* box = find("Box");
        ASSERT_TRUE(box);
        if (c.place == SandboxViews::Place::Center) {
            // The medium rectangle grows in a moment later, never past its size.
            EXPECT_FLOAT_EQ(box->getComponent<engine::RectTransform>()->canvasRect().width, 0.0f);
            // The growth must be over within these 40 frames, because the full size is compared
            // right after.
            for (int frame = 0; frame < 40; ++frame) {
                backend.runFrame();
                EXPECT_LE(box->transform().localScale().x, 1.0f) << "frame " << frame;
            }
        }
        const engine::UiRect r = box->getComponent<engine::RectTransform>()->canvasRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        // Calls the button directly, without a hit test, once per case, which gives the total of 3
        // at the end.
        box->getComponent<engine::Button>()->press();
        views.setShown(id, false);
        EXPECT_FALSE(find("Box"));
        views.setShown(id, true);
        views.resize(id, c.width, 960);
        EXPECT_FLOAT_EQ(find("Box")->getComponent<engine::RectTransform>()->size().y, 960);
        // Every case reuses the name Box, so the old one has to be gone before the next lookup.
        views.close(id);
        backend.runFrame();
    }
    EXPECT_EQ(presses, 3);
}
