/*
 * Turns the engine's lifecycle callbacks into an ordered list of strings, so a test can compare
 * when several objects are notified: recorders given the same list interleave their entries. Frame
 * hooks write only while logFrames is set, and fixed steps are only counted.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"

namespace testing_support {

// A component that logs its lifecycle notifications as "label:hook" into a shared list.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnabled() override { note("enable"); }
    void onDisabled() override { note("disable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override {
        if (logFrames) note("frame");
        ++frames;
    }
    void onAfterFrame() override {
        if (logFrames) note("after");
    }
    void onFixedStep() override { ++fixedSteps; }
    void onFocus(bool focused) override { note(focused ? "focus" : "blur"); }
    void onDestroy() override { note("destroy"); }

    bool logFrames = false;
    int frames = 0;
    int fixedSteps = 0;

  private:
    void note(const char* hook) { log_.push_back(label_ + ":" + hook); }
    // Held by reference, so the list must outlive the component: even onDestroy appends to it.
    std::vector<std::string>& log_;
    std::string label_;
};

}  // namespace testing_support
