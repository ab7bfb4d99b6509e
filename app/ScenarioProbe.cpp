/*
 * Logs what the engine delivers to a component, so that a scenario can check input, network and
 * focus changes by reading log lines. Touches and mouse events are read every frame, the network
 * state is compared with the last one seen, and button presses and focus changes arrive as
 * callbacks. The wording of the lines is what scenarios match, so changing it can break them.
 */
#include "app/ScenarioProbe.hpp"

#include <cstdio>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/ui/Button.hpp"

namespace glasswalk {

namespace {

std::string point(glm::vec2 p) {
    char buf[64];
    // One decimal keeps the logged positions short and steady: (270, 480.04) reads "(270.0,
    // 480.0)".
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

const char* reachabilityText(engine::Reachability r) {
    switch (r) {
        case engine::Reachability::NotReachable:
            return "off";
        case engine::Reachability::ViaCarrier:
            return "on (carrier)";
        case engine::Reachability::ViaLocalNetwork:
            return "on (local network)";
    }
    // Reached only by a value outside the listed ones; with no default case, a compiler can warn
    // when the enum grows.
    return "unknown";
}

const char* phaseText(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "began";
        case engine::TouchPhase::Moved:
            return "moved";
        case engine::TouchPhase::Stationary:
            return "stationary";
        case engine::TouchPhase::Ended:
            return "ended";
        case engine::TouchPhase::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

}  // namespace

void ScenarioProbe::onCreate() {
    // The state at creation is the baseline, so the first network line appears only after a real
    // change.
    reachability_ = engine().device().reachability();
    auto& button = object().createChild("ProbeButton").addComponent<engine::Button>();
    // The count grows before it is printed, so the first press logs 1. The listener uses this, and
    // the button hangs under the probe's own object.
    button.addListener([this] { engine::Log::info("probe: button pressed " + std::to_string(++presses_)); });
}

void ScenarioProbe::onFrame() {
    const engine::Input& in = engine().input();
    for (int i = 0; i < in.touchCount(); ++i) {
        const engine::Touch& t = in.touch(i);
        const bool moved = t.phase == engine::TouchPhase::Moved;
        // Every touch logs one line per frame, even a resting one. A moved touch reads "to" its
        // new place and "by" its step; other phases read "at".
        std::string line = "probe: touch " + std::to_string(t.fingerId) + " " + phaseText(t.phase) +
                           (moved ? " to " : " at ") + point(t.position);
        if (moved) line += " by " + point(t.deltaPosition);
        engine::Log::info(line);
    }
    if (in.mouseButtonDown(0)) engine::Log::info("probe: mouse down at " + point(in.mousePosition()));
    if (in.mouseButtonUp(0)) engine::Log::info("probe: mouse up at " + point(in.mousePosition()));
    const float mouseX = in.axis("Mouse X");
    // An idle axis reads exactly 0 and is left out, which keeps still frames from filling the log.
    if (mouseX != 0.0f) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "probe: Mouse X %.2f", static_cast<double>(mouseX));
        engine::Log::info(buf);
    }
}

void ScenarioProbe::onAfterFrame() {
    const engine::Reachability now = engine().device().reachability();
    // Only the difference between two frames is seen: a network that drops and returns between two
    // checks leaves no line.
    if (now == reachability_) return;
    reachability_ = now;
    engine::Log::info(std::string("probe: network ") + reachabilityText(now));
}

void ScenarioProbe::onFocus(bool focused) {
    engine::Log::info(focused ? "probe: focus on" : "probe: focus off");
    if (!focused) {
        // Only losses are counted and stored. The count starts with this component, so a new run
        // overwrites the number saved by the one before.
        ++focusLosses_;
        writePrefs();
    }
}

void ScenarioProbe::writePrefs() {
    // The engine writes the preferences file at the end of the frame.
    engine().prefs().setInt("probe_focus_losses", focusLosses_);
}

}  // namespace glasswalk
