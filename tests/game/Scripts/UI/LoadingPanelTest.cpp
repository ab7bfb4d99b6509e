/*
 * Checks that the loading panel held by the game manager after boot is the scene object with the
 * LoadingPanel component, and that the trace shows it switched on and then off.
 */
#include "Scripts/UI/LoadingPanel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.hpp"

TEST(LoadingPanelTest, TheBootScenesLoadingScreenCarriesItAndIsShownUntilTheLoadingEnds) {
    testing_support::ScreenWorld game;
    const engine::SceneObject* panel = GameManager::instance->loadingPanel.get();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "loadingPanel");
    EXPECT_TRUE(panel->getComponent<LoadingPanel>());
    std::vector<std::string> shown;
    for (const auto& r : game.trace.records())
        if (r["kind"] == "panel" && r["name"] == "loadingPanel") shown.push_back(r.dump());
    // Comparing the whole list also fails on a second showing or a reversed order.
    EXPECT_EQ(shown, (std::vector<std::string>{R"({"kind":"panel","name":"loadingPanel","active":true})",
                                               R"({"kind":"panel","name":"loadingPanel","active":false})"}));
}
