#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "Scripts/System/GameManager.hpp"
#include "common/WindowRenderTest.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/GameScenes.hpp"

namespace testing_support {

// The game's scenes in a real window, booted until the loading is done (the first level behind the
// HUD). A derived SetUp calls this one first and returns if it skipped or failed.
class GameWindowTest : public WindowRenderTest {
  protected:
    explicit GameWindowTest(const std::string& name) : WindowRenderTest(name, 1) {}

    void SetUp() override {
        WindowRenderTest::SetUp();
        if (SetUpStopped()) return;
        RegisterGameScenes(*eng, std::make_shared<ContentLibrary>());
        eng->loadScene(kBootSceneIndex);
        for (int i = 0; i < 600 && !(GameManager::instance && GameManager::instance->IsLoadingDone()); ++i)
            frame();
        ASSERT_TRUE(GameManager::instance && GameManager::instance->IsLoadingDone());
    }

    engine::SceneObject& Find(std::string_view name) const {
        engine::SceneObject* o = eng->findByName(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    engine::UiRect ScreenRect(std::string_view element) const {
        return Find(element).getComponent<engine::RectTransform>()->screenRect();
    }
    using WindowRenderTest::changedShare;
    // Share of the pixels of an element's screen rectangle that differ between the two frames.
    double changedShare(const engine::sdl::Image& a, const engine::sdl::Image& b,
                        std::string_view element) const {
        return changedShare(a, b, ScreenRect(element));
    }
};

}  // namespace testing_support
