/*
 * Puts together two text notices that share one canvas and one spot on screen. The helper stacks a
 * label on a picture, sets the scale to zero and hands back the animator holding the "play" clip.
 * Build stores both animators in the screen manager, and nothing here starts them.
 */
#include "scenes/NoticeBuilder.hpp"

#include <string>

#include "Scripts/UI/UIManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorClip.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/ScreenLook.hpp"
#include "scenes/UiBuilder.hpp"

using namespace screen_look;
using namespace ui_look;

namespace {

// Below the skin button's badge and above the native-ad strip; narrow enough to pass between the
// HUD's corner buttons.
constexpr glm::vec2 kNoticeSize{640.0f, 80.0f};
// The minus sign goes down from the top anchor. Half the height is 40, so the centre sits 52 units
// above the strip's top and the lower edge stays 12 clear of it.
constexpr glm::vec2 kNoticeAt{0.0f, -(kNativeStripTop - 12.0f - kNoticeSize.y * 0.5f)};

engine::Animator& Notice(engine::SceneObject& canvas, std::string name, std::string text) {
    engine::RectTransform& rect =
        UiBuilder::Element(canvas, std::move(name), kTop, kCentre, kNoticeAt, kNoticeSize);
    UiBuilder::Picture(rect.object(), "sprites/ui/notice_bg.png");
    UiBuilder::Label(UiBuilder::Stretch(rect.object(), "Label").object(), std::move(text),
                     UiBuilder::kBodyFont, 44, kCream);
    rect.transform().setLocalScale(glm::vec3(0.0f));
    // Pop in, stay a moment, shrink away.
    engine::AnimatorClip play = engine::AnimatorClip::show(0.3f);
    engine::AnimatorClip::Step away = engine::AnimatorClip::hide(0.2f).steps.front();
    // The delay comes before the shrink step, so it is what keeps the notice readable after the
    // pop-in.
    away.delay = NoticeBuilder::kHoldSeconds;
    play.steps.push_back(away);
    auto& animator = rect.object().addComponent<engine::Animator>();
    animator.addClip("play", std::move(play));
    return animator;
}

}  // namespace

void NoticeBuilder::Build(engine::Engine& engine, UIManager& screens) {
    engine::SceneObject& canvas = UiBuilder::Canvas(engine, "NoticeCanvas", kSortOrder);
    screens.animNoAds = &Notice(canvas, "animNoAds", "No ads available right now");
    screens.animNotEnoughMoney = &Notice(canvas, "animNotEnoughMoney", "Not enough money");
}
