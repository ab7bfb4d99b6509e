#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/TweenHandle.hpp"

namespace engine {
class Image;
class SceneObject;
class Transform;
class TweenManager;
}  // namespace engine

// Small stateless helpers: the linear range mapping of the drag value, the tagged-descendant search,
// the lose screen's fill animations, a few difficulty curves and the counters' saturating sum.
class Extensions {
  public:
    // (OldValue - OldMin) * (NewMax - NewMin) / (OldMax - OldMin) + NewMin in single precision, in
    // that order. Not limited: a value outside the old range maps outside the new one.
    static float ScaleValue(float OldValue, float OldMin, float OldMax, float NewMin, float NewMax);

    // Every descendant of `parent` tagged exactly `tag`, depth first, each object before its own
    // descendants; `parent` itself never, inactive objects too.
    static std::vector<engine::SceneObject*> FindObjectsWithTag(engine::Transform& parent,
                                                                std::string_view tag);

    // Fill amount 0 (respectively 1) at once, then to 1 (respectively 0) over `duration` seconds,
    // ease-in-out-sine. The actions are optional; the tween belongs to the image.
    static engine::TweenHandle FillUpImage(engine::Image& image, float duration,
                                           std::function<void()> actionUpdate = {},
                                           std::function<void()> actionComplete = {});
    static engine::TweenHandle FillDownImage(engine::Image& image, float duration,
                                             std::function<void()> actionUpdate = {},
                                             std::function<void()> actionComplete = {});

    // timer / secondsToMaxDifficulty, limited to 0..1.
    static float GetDifficultyPercent(float timer, float secondsToMaxDifficulty);
    static float ValueIncreaseOverTime(float min, float max, float timer, float secondsToMaxDifficulty);
    // A float animated from `from` to `to`, ease-in-out-sine, whose value nobody reads.
    static engine::TweenHandle TweenFloatValue(engine::TweenManager& tweens, float from, float to,
                                               float duration);

    // The decimal 32-bit integer written in `text` (an optional sign, then digits only). Game code
    // raises no errors: anything else logs an error and gives 0.
    static std::int32_t ConvertStringToInt(std::string_view text);

    // value + amount limited to lo..hi, reckoned wide so no sum overflows, whatever a save held.
    static std::int32_t AddClamped(std::int32_t value, std::int64_t amount, std::int32_t lo, std::int32_t hi);
};
