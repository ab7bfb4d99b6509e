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

engine::RectTransform& At(engine::SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    return UiBuilder::Element(parent, std::move(name), kCentre, kCentre, position, size);
}

// The medium rectangle takes the middle of the view on this screen: the caption and the timer go
// above it, the buttons below.
constexpr glm::vec2 kAdButtonAt{0.0f, -470.0f};
const glm::vec4 kLoseDim{kDim.x, kDim.y, kDim.z, 0.42f};
const glm::vec4 kTimerStart{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

LoseGameUI& LoseScreenBuilder::Build(engine::SceneObject& canvas, UIManager& screens) {
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "loseGamePanel").object();
    auto& ui = panel.addComponent<LoseGameUI>();
    screens.loseGamePanel = &panel;

    // Lighter than the other screens' dim: the broken wall behind it tells what went wrong.
    UiBuilder::Color(UiBuilder::Stretch(panel, "Backdrop").object(), kLoseDim).setRaycastTarget(false);
    engine::RectTransform& caption = At(panel, "failTextImage", {0.0f, 630.0f}, {760.0f, 160.0f});
    ui.failTextImage = &UiBuilder::Picture(caption.object(), "sprites/ui/dialog_bg.png", kPink);
    UiBuilder::Label(At(caption.object(), "Label", {0.0f, 6.0f}, {760.0f, 190.0f}).object(),
                     "Oops! You failed", UiBuilder::kTitleFont, 84, kCream);

    // The timer: a disc drained and refilled around its centre, on a dark ring.
    engine::RectTransform& back = At(panel, "CircleBack", {0.0f, 460.0f}, {170.0f, 170.0f});
    UiBuilder::Picture(back.object(), "sprites/ui/notice_bg.png");
    engine::Image& circle =
        UiBuilder::Picture(At(back.object(), "circleFill", {0.0f, 0.0f}, {330.0f, 330.0f}).object(),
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
