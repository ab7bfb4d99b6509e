/*
 * Drives a SystemCheck component on a headless engine and checks how it reacts when the network
 * comes and goes, and what its frame rate readout says. The fixture builds an event hub, a hidden
 * dialog and the check; Frame then sets the reachability and runs a single frame, and Events reads
 * back from the engine's trace what that frame raised.
 */
#include "Scripts/System/SystemCheck.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Event/EventManager.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

class SystemCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng.createObject("EventManager").addComponent<EventManager>();
        dialog = &eng.createObject("internetDialog");
        dialog->setActive(false);
        check = &eng.createObject("SystemCheck").addComponent<SystemCheck>();
        // Assigned by hand before the first frame, so the check already has a dialog to switch
        // when it first looks at the network.
        check->_internetDailog = dialog;
    }
    void Frame(bool reachable) {
        backend.setReachability(reachable ? engine::Reachability::ViaLocalNetwork
                                          : engine::Reachability::NotReachable);
        // Empties the trace first, so Events holds this frame's events only; otherwise the steps
        // that expect no event would see those of earlier steps.
        trace.clear();
        backend.runFrame();
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : trace.records())
            if (r["kind"] == "event") out.push_back(r["name"].get<std::string>());
        return out;
    }

    testing_support::TempFolder tmp;
    engine::LogCapture quiet;
    // Members are built in this order and destroyed in reverse: the folder outlives the engine
    // that uses its path, and the backend and trace go before the engine they refer to.
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    engine::SceneObject* dialog = nullptr;
    SystemCheck* check = nullptr;
};

const std::vector<std::string> kResume{"onResumeGameEvent", "onInputEnable"};
const std::vector<std::string> kPause{"onPauseGameEvent", "onInputDisable"};

}  // namespace

// It starts from "not connected": a first check online resumes once, a first check offline only
// shows the dialog; afterwards every change pauses or resumes once and flips the dialog.
TEST_F(SystemCheckTest, EachChangeOfReachabilityPausesOrResumesOnceAndFlipsTheDialog) {
    struct Step {
        bool reachable;
        std::vector<std::string> events;
    };
    const std::vector<std::vector<Step>> runs = {
        {{true, kResume}, {true, {}}, {false, kPause}, {false, {}}, {true, kResume}},
        {{false, {}}, {false, {}}, {true, kResume}},
    };
    for (std::size_t run = 0; run < runs.size(); ++run) {
        SCOPED_TRACE(run);
        // Both runs share one component and the first ends online, so the flag is put back for the
        // second. The dialog is hidden by then, which lets the second run's first offline frame
        // prove that it is shown.
        check->_isConnectInternet = false;
        for (const Step& step : runs[run]) {
            Frame(step.reachable);
            EXPECT_EQ(Events(), step.events);
            EXPECT_EQ(check->IsConnectInternet(), step.reachable);
            EXPECT_EQ(check->_isShowInternetDailog, !step.reachable);
            EXPECT_EQ(dialog->activeSelf(), !step.reachable);
        }
    }
    EXPECT_EQ(SystemCheck::instance.get(), check);
}

TEST_F(SystemCheckTest, TheReadoutSamplesTheFrameRate) {
    // At 60 frames a second, 70 frames last about 1.17 seconds.
    backend.runFrames(70);
    EXPECT_EQ(check->_fps, "FPS: 60");
}
