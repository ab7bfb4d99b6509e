#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Text;
}

// Counts a label from its value to a new one in equal steps, `countFPS` updates a second over about
// `duration` seconds. Typical use: SetBeginValue(old), SetFormat(f), then Value(new).
class NumberCounter : public engine::Component {
  public:
    engine::Handle<engine::Text> text;
    std::int32_t countFPS = 30;
    float duration = 1.0f;
    std::int32_t _value = 0;
    engine::RoutineHandle countingRoutine;
    std::string _format;

    // Reading the property `Value`.
    std::int32_t Value() const { return _value; }
    // Writing it: the count starts from the old value, then the value becomes `value`.
    void Value(std::int32_t value);
    void SetBeginValue(std::int32_t value) { _value = value; }
    void SetFormat(std::string format) { _format = std::move(format); }
    // Stops the count in progress; counts to `newValue` when the label is on show, else writes it at once.
    void UpdateText(std::int32_t newValue);

    void onDisabled() override;

  private:
    engine::Routine CountText(std::int32_t newValue, std::string format);
    void Write(std::int32_t value, const std::string& format);
};
