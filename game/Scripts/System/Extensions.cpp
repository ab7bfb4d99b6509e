/*
 * Works only from the arguments given, keeping no state between calls. The two image fills share
 * one tween builder and differ in direction only, the difficulty value is built on the clamped
 * percentage, and the integer helpers answer malformed or overflowing input with zero or a limit.
 */
#include "Scripts/System/Extensions.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"

namespace {

// A child whose own tag differs is still searched, so matches below it are found; the one list
// passed down keeps the visiting order.
void CollectWithTag(engine::Transform& parent, std::string_view tag, std::vector<engine::SceneObject*>& out) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = parent.child(i);
        if (child.object().compareTag(tag)) out.push_back(&child.object());
        if (child.childCount() > 0) CollectWithTag(child, tag, out);
    }
}

// The start amount is written first, so the tween's getter has it to read. The callbacks hold the
// image by reference, so it must stay alive while the tween runs.
engine::TweenHandle Fill(engine::Image& image, float from, float to, float duration,
                         std::function<void()> actionUpdate, std::function<void()> actionComplete) {
    image.setFillAmount(from);
    engine::TweenHandle tween = image.engine()
                                    .tweens()
                                    .fill([&image] { return image.fillAmount(); },
                                          [&image](const float& v) { image.setFillAmount(v); }, to, duration)
                                    .easing(engine::Easing::InOutSine)
                                    .owner(image);
    if (actionUpdate) tween.onStep(std::move(actionUpdate));
    if (actionComplete) tween.onDone(std::move(actionComplete));
    return tween;
}

}  // namespace

float Extensions::ScaleValue(float OldValue, float OldMin, float OldMax, float NewMin, float NewMax) {
    return (OldValue - OldMin) * (NewMax - NewMin) / (OldMax - OldMin) + NewMin;
}

std::vector<engine::SceneObject*> Extensions::FindObjectsWithTag(engine::Transform& parent,
                                                                 std::string_view tag) {
    std::vector<engine::SceneObject*> found;
    CollectWithTag(parent, tag, found);
    return found;
}

engine::TweenHandle Extensions::FillUpImage(engine::Image& image, float duration,
                                            std::function<void()> actionUpdate,
                                            std::function<void()> actionComplete) {
    return Fill(image, 0.0f, 1.0f, duration, std::move(actionUpdate), std::move(actionComplete));
}

engine::TweenHandle Extensions::FillDownImage(engine::Image& image, float duration,
                                              std::function<void()> actionUpdate,
                                              std::function<void()> actionComplete) {
    return Fill(image, 1.0f, 0.0f, duration, std::move(actionUpdate), std::move(actionComplete));
}

float Extensions::GetDifficultyPercent(float timer, float secondsToMaxDifficulty) {
    return std::clamp(timer / secondsToMaxDifficulty, 0.0f, 1.0f);
}

// With min 2, max 6 and 15 of 60 seconds the share is 0.25 and the result 3; from 60 seconds on it
// stays 6.
float Extensions::ValueIncreaseOverTime(float min, float max, float timer, float secondsToMaxDifficulty) {
    return min + (max - min) * GetDifficultyPercent(timer, secondsToMaxDifficulty);
}

engine::TweenHandle Extensions::TweenFloatValue(engine::TweenManager& tweens, float from, float to,
                                                float duration) {
    return tweens.animate<float>([from] { return from; }, [](const float&) {}, to, duration)
        .fromValue(from)
        .easing(engine::Easing::InOutSine);
}

std::int32_t Extensions::ConvertStringToInt(std::string_view text) {
    // from_chars takes a minus sign but not a plus sign.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // Catches "+-5": with the plus removed, from_chars would read -5 and accept it.
    const bool signTwice = digits.size() < text.size() && !digits.empty() && digits.front() == '-';
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // A number followed by anything else, such as "12a", parses but stops short of the end;
    // 2147483648 comes back as an out-of-range error.
    if (digits.empty() || signTwice || error != std::errc() || stop != end) {
        engine::Log::error("ConvertStringToInt: \"" + std::string(text) +
                           "\" is not a 32-bit decimal integer");
        return 0;
    }
    return value;
}

// The 2^32 limit on the amount never alters the result: even -2147483648 + 4294967296 is
// 2147483648, already above any hi. lo must not exceed hi, as std::clamp requires.
std::int32_t Extensions::AddClamped(std::int32_t value, std::int64_t amount, std::int32_t lo,
                                    std::int32_t hi) {
    // Amounts within 32 bits either way keep the 64-bit sum exact.
    const std::int64_t step =
        std::clamp<std::int64_t>(amount, -(std::int64_t{1} << 32), std::int64_t{1} << 32);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + step, lo, hi));
}
