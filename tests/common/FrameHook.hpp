#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.hpp"

namespace testing_support {

// A component that runs a test's function in every per-frame notification.
class FrameHook : public engine::Component {
  public:
    explicit FrameHook(std::function<void()> each) : each_(std::move(each)) {}
    void onFrame() override { each_(); }

  private:
    std::function<void()> each_;
};

}  // namespace testing_support
