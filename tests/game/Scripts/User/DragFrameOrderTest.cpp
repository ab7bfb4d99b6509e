// The whole game, headless, with the mouse fed through the backend: a drag step must show in the
// frame that carries it, both in the drag value and in what the character does with it. A player
// that read the value before the input wrote it would lag one frame behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/User/PlayerController.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "scenes/GameScenes.hpp"

namespace {

struct BootedGame {
    explicit BootedGame(const std::string& mapData) {
        if (!mapData.empty()) data.put("Map_Data.json", mapData);
        RegisterGameScenes(eng, std::make_shared<ContentLibrary>());
        eng.loadScene(kBootSceneIndex);
        backend.runUntil([] { return GameManager::instance && GameManager::instance->IsLoadingDone(); }, 600);
        // Playing: the track moves while she is dragged.
        GameManager::instance->BeginToPlay();
        backend.runFrame();
        player = eng.findByName("Player")->getComponent<PlayerController>();
    }
    float Value() const { return MapManager::instance->userSO->valueInput; }

    engine::LogCapture quiet;
    testing_support::TempFolder data;
    engine::Engine eng{engine::EngineOptions{data.path(), 1}};
    engine::HeadlessBackend backend{eng};
    PlayerController* player = nullptr;
};

// Presses the mouse, then moves it by `step` of the view width a frame; after each frame `shows`
// must hold for the value that frame ended with, and the value must have moved in that frame.
template <typename Shows>
void DragAndCheckEachFrame(BootedGame& g, float step, Shows shows) {
    g.backend.mouseButton(true);
    g.backend.runFrame();
    float before = g.Value();
    for (int frame = 0; frame < 12; ++frame) {
        g.backend.mouseMove(g.backend.pointer() + glm::vec2(step, 0.0f));
        g.backend.runFrame();
        const float now = g.Value();
        ASSERT_NE(now, before) << "frame " << frame << ": the value did not move with the mouse";
        shows(now, frame);
        before = now;
    }
    // A still frame changes nothing, so nothing was left over for it.
    g.backend.runFrame();
    EXPECT_EQ(g.Value(), before);
    shows(before, 12);
    g.backend.mouseButton(false);
    g.backend.runFrame();
}

}  // namespace

TEST(DragFrameOrderTest, WalkingSheStandsAtTheNewValueInTheFrameOfTheMouseMove) {
    BootedGame g("");
    ASSERT_TRUE(g.player);
    ASSERT_EQ(g.player->_currentState, &g.player->walkState);
    DragAndCheckEachFrame(g, -0.01f, [&g](float value, int frame) {
        EXPECT_FLOAT_EQ(g.player->transform().position().x, 2.0f * value - 1.0f) << "frame " << frame;
    });
}

TEST(DragFrameOrderTest, PosingSheShowsTheNewPoseTimeInTheFrameOfTheMouseMove) {
    BootedGame g(R"({"currentTheme":0,"currentLevel":2})");
    ASSERT_TRUE(g.player);
    ASSERT_EQ(g.player->_currentState, &g.player->poseState);
    const double duration = g.player->playableDirector->duration();
    DragAndCheckEachFrame(g, 0.01f, [&g, duration](float value, int frame) {
        EXPECT_NEAR(g.player->playableDirector->time(), value * duration, 1e-5) << "frame " << frame;
    });
}
