#include "scenes/LoseScreenBuilder.hpp"

#include <string>

#include "Scripts/UI/LoseGameUI.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/ScreenLook.hpp"
#include "scenes/UiBuilder.hpp"

using namespace screen_look;
using namespace ui_look;

namespace {

// Uses the centre for both anchor arguments, so a position is the offset from the middle of the
// parent.
engine::RectTransform& At(engine::SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    return UiBuilder::Element(parent, std::move(name), kCentre, kCentre, position, size);
}

// The medium rectangle takes the middle of the view on this screen: the caption and the timer go
// above it, the buttons below it and above the banner's strip.
constexpr float kTimerSide = 150.0f;
// The fill sits inside its back, on a ring of the back's colour.
constexpr float kTimerFillSide = 116.0f;
constexpr glm::vec2 kTimerAt{0.0f, kMrecHalf.y + kAdGap + kTimerSide * 0.5f};
constexpr glm::vec2 kCaptionSize{760.0f, 150.0f};
// Room between the timer and the caption above it.
constexpr glm::vec2 kCaptionAt{0.0f, kTimerAt.y + kTimerSide * 0.5f + 30.0f + kCaptionSize.y * 0.5f};
constexpr glm::vec2 kAdButtonAt{0.0f, -(kMrecHalf.y + kAdGap + 75.0f)};
const glm::vec4 kLoseDim{kDim.x, kDim.y, kDim.z, 0.42f};
const glm::vec4 kTimerStart{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

LoseGameUI& LoseScreenBuilder::Build(engine::SceneObject& canvas, UIManager& screens) {
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "loseGamePanel").object();
    auto& ui = panel.addComponent<LoseGameUI>();
    screens.loseGamePanel = &panel;

    // Lighter than the other screens' dim: the broken wall behind it tells what went wrong.
    UiBuilder::Color(UiBuilder::Stretch(panel, "Backdrop").object(), kLoseDim).setRaycastTarget(false);
    engine::RectTransform& caption = At(panel, "failTextImage", kCaptionAt, kCaptionSize);
    ui.failTextImage = &UiBuilder::Picture(caption.object(), "sprites/ui/dialog_bg.png", kPink);
    UiBuilder::Label(At(caption.object(), "Label", {0.0f, 0.0f}, kCaptionSize).object(), "Oops! You failed",
                     UiBuilder::kTitleFont, 84, kCream);

    // The timer: a disc drained and refilled around its centre, on a dark ring.
    engine::RectTransform& back = At(panel, "CircleBack", kTimerAt, {kTimerSide, kTimerSide});
    UiBuilder::Picture(back.object(), "sprites/ui/notice_bg.png");
    engine::Image& circle = UiBuilder::Picture(
        At(back.object(), "circleFill", {0.0f, 0.0f}, {kTimerFillSide, kTimerFillSide}).object(),
        "sprites/ui/dot_todo.png", kTimerStart);
    circle.setFillMethod(engine::Image::FillMethod::Radial360);
    circle.setRadialOrigin(engine::Image::RadialOrigin::Top);
    ui.circleFill = &circle;

    ui.continueButton = &UiBuilder::LabelButton(panel, "continueButton", kAdButtonAt, kAdButtonSize,
                                                "sprites/ui/button_primary.png", "Continue", true);
    ui.skipButton = &UiBuilder::LabelButton(panel, "skipButton", kAdButtonAt, kAdButtonSize,
                                            "sprites/ui/button_secondary.png", "Skip level", true);
    ui.skipButton->object().setActive(false);
    ui.noThanksButton = &UiBuilder::LabelButton(panel, "noThanksButton", {0.0f, -700.0f}, kNoThanksSize, "",
                                                "No, thanks", false);
    ui.noThanksButton->object().setActive(false);

    panel.setActive(false);
    return ui;
}
