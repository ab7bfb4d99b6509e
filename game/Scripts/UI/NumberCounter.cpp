/*
 * Steps a label towards a new number in a routine, or writes it at once when the object is
 * inactive; one count runs at a time.
 */
#include "Scripts/UI/NumberCounter.hpp"

#include <algorithm>
#include <cmath>

#include "Scripts/UI/NumberFormat.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"

// _value is overwritten last, because CountText takes it as the starting number.
void NumberCounter::Value(std::int32_t value) {
    UpdateText(value);
    _value = value;
}

void NumberCounter::UpdateText(std::int32_t newValue) {
    if (countingRoutine) {
        stopRoutine(countingRoutine);
        countingRoutine = {};
    }
    if (object().activeInHierarchy())
        countingRoutine = startRoutine(CountText(newValue, _format));
    else
        Write(newValue, _format);
}

void NumberCounter::onDisabled() {
    if (countingRoutine) stopRoutine(countingRoutine);
    countingRoutine = {};
}

engine::Routine NumberCounter::CountText(std::int32_t newValue, std::string format) {
    const float interval = 1.0f / static_cast<float>(countFPS);
    // 64 bits, so a step past the end of the int range clamps instead of wrapping.
    std::int64_t previous = _value;
    // The step is rounded away from zero, so it is never 0 while the numbers differ and the loops
    // end. From 0 to 70 at 30 updates over 1 second, 2.33 becomes 3; the 24th update would reach
    // 72 and is clamped to 70.
    const double exact =
        (static_cast<double>(newValue) - previous) / (countFPS * static_cast<double>(duration));
    const auto step = static_cast<std::int64_t>(newValue < previous ? std::floor(exact) : std::ceil(exact));
    // When both numbers are equal neither loop runs and the label is left alone.
    if (previous < newValue) {
        while (previous < newValue) {
            previous = std::min<std::int64_t>(previous + step, newValue);
            Write(static_cast<std::int32_t>(previous), format);
            co_await engine::WaitSeconds{interval};
        }
    } else {
        while (previous > newValue) {
            previous = std::max<std::int64_t>(previous + step, newValue);
            Write(static_cast<std::int32_t>(previous), format);
            co_await engine::WaitSeconds{interval};
        }
    }
}

void NumberCounter::Write(std::int32_t value, const std::string& format) {
    if (engine::Text* label = text.get()) label->setText(FormatNumber(value, format));
}
