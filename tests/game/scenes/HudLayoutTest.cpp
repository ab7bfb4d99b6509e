// The HUD booted on screens of several shapes: a collected coin flies to the money icon wherever the
// screen's shape puts that icon.
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/System/GameManager.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/GameScenes.hpp"

TEST(HudLayout, BothCoinPathsEndOnTheMoneyIconOnEveryScreenShape) {
    // Two tall portrait screens, a squarer one (3:4) and a landscape one, since the icon's place
    // depends on the ratio of width to height.
    const struct { int width, height; } shapes[] = {{1080, 1920}, {540, 1170}, {768, 1024}, {1280, 720}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::LogCapture quiet;
        testing_support::TempFolder data(std::to_string(shape.width));
        engine::EngineOptions options{data.path(), 1};
        // The engine takes its options when it is constructed, so the screen size must be set
        // before that.
        options.screenWidth = shape.width;
        options.screenHeight = shape.height;
        engine::Engine eng(options);
        engine::HeadlessBackend backend(eng);
        RegisterGameScenes(eng, std::make_shared<ContentLibrary>());
        eng.loadScene(kBootSceneIndex);
        // Waits for loading to end, for at most 600 frames.
        backend.runUntil([] { return GameManager::instance && GameManager::instance->IsLoadingDone(); }, 600);

        // The icon's centre in the HUD's local units: from the middle of the canvas.
        const engine::SceneObject* icon = eng.findByName("moneyImage");
        ASSERT_TRUE(icon);
        const glm::vec2 canvas = engine::Canvas::fitTo(shape.width, shape.height).size;
        // The subtraction moves the origin from the canvas corner to its middle. On a canvas 1000
        // units wide, an icon centred at 900 gives 900 - 500 = 400.
        const glm::vec2 target =
            icon->getComponent<engine::RectTransform>()->canvasRect().center() - canvas * 0.5f;
        for (const char* holder : {"pathHolder_01", "pathHolder_02"}) {
            const engine::SceneObject* h = eng.findByName(holder);
            ASSERT_TRUE(h && h->childCount() > 0) << holder;
            // The holder's last child is the end of the path. The childCount() check above keeps
            // the index from going below zero.
            const glm::vec3 end = h->child(h->childCount() - 1).transform().localPosition();
            // Within one canvas unit; z plays no part in where the coin ends on screen.
            EXPECT_NEAR(end.x, target.x, 1.0f) << holder;
            EXPECT_NEAR(end.y, target.y, 1.0f) << holder;
        }
    }
}
