/*
 * Checks that a callback bound to a screen's opening runs only while that same opening lasts. Each
 * case binds a callback, changes the panel in its own way, and then delivers the ad's answer late.
 */
#include "Scripts/UI/ScreenOpening.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

// The smallest screen that uses an opening: it begins when the component is enabled and ends when
// it is disabled.
class Screen : public engine::Component {
  public:
    ScreenOpening opening;
    void onEnabled() override { opening.Begin(); }
    void onDisabled() override { opening.End(); }
};

}  // namespace

TEST(ScreenOpeningTest, AnAdResultReachesItsScreenOnlyWhileTheOpeningItWasAskedInLasts) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, engine::SceneObject&)> meanwhile;
        bool delivered;
    };
    const Case cases[] = {
        {"still open", [](engine::Engine&, engine::SceneObject&) {}, true},
        {"switched off", [](engine::Engine&, engine::SceneObject& o) { o.setActive(false); }, false},
        {"switched off and opened again",
         [](engine::Engine&, engine::SceneObject& o) {
             // The panel is on again when the answer comes, but in a new opening, so the old
             // callback must stay silent.
             o.setActive(false);
             o.setActive(true);
         },
         false},
        {"destroyed", [](engine::Engine& e, engine::SceneObject& o) { e.destroy(o); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder tmp;
        engine::Engine eng{engine::EngineOptions{tmp.path()}};
        engine::HeadlessBackend backend{eng};
        engine::SceneObject& panel = eng.createObject("panel");
        auto& screen = panel.addComponent<Screen>();
        int results = 0;
        const std::function<void(bool)> callback = screen.opening.Bind(screen, [&](bool) { ++results; });
        c.meanwhile(eng, panel);
        // The answer arrives two frames later, after the change to the panel has had time to take
        // effect.
        backend.runFrames(2);
        callback(true);
        callback(false);
        // A live callback passes both answers on, the granted and the refused; a stale one passes
        // neither.
        EXPECT_EQ(results, c.delivered ? 2 : 0);
    }
}
