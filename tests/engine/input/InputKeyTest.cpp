/*
 * Checks that a key press is reported for a single frame, first on the input object directly, then
 * through the headless backend and a component that reads it. beginFrame separates the frames and
 * clears what was pressed before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/FrameHook.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"

TEST(InputKeyTest, AKeyCountsAsPressedInTheFrameItWentDownOnly) {
    engine::Input input;
    input.beginFrame();
    input.keyEvent(engine::Key::Escape, true);
    EXPECT_TRUE(input.keyDown(engine::Key::Escape));
    input.beginFrame();
    EXPECT_FALSE(input.keyDown(engine::Key::Escape)) << "held is not pressed again";
    // A repeated down event without a release in between is not a new press.
    input.keyEvent(engine::Key::Escape, true);  // the system's key repeat
    EXPECT_FALSE(input.keyDown(engine::Key::Escape));
    input.keyEvent(engine::Key::Escape, false);
    input.beginFrame();
    input.keyEvent(engine::Key::Escape, true);
    // The release must not erase the press, or a quick tap would be lost.
    input.keyEvent(engine::Key::Escape, false);
    EXPECT_TRUE(input.keyDown(engine::Key::Escape)) << "down and up between two frames still counts";
}

TEST(InputKeyTest, TheHeadlessBackendDeliversAPressToTheNextFrameOnly) {
    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    std::vector<bool> seen;
    eng.createObject("Reader").addComponent<testing_support::FrameHook>(
        [&] { seen.push_back(eng.input().keyDown(engine::Key::Escape)); });
    backend.runFrame();
    // Sent between frames, so the second of the three readings is the true one.
    backend.keyPress(engine::Key::Escape);
    backend.runFrame();
    backend.runFrame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}
