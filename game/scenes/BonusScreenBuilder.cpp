/*
 * Lays out the bonus screen in code and connects it to its behaviour component. The file's
 * constants stack the elements up and down from the middle of the view, each position derived from
 * the one before it, so moving one shifts those that follow. Build creates the panel first,
 * registers it with the UI manager, fills it, and gives BonusUI the arrow, the money text and the
 * two buttons it works with. The panel is switched off at the end.
 */
#include "scenes/BonusScreenBuilder.hpp"

#include <string>

#include "Scripts/UI/BonusUI.hpp"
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

// Anchors and pivots on the centre, so `position` is the offset from the parent's centre to the
// element's centre.
engine::RectTransform& At(engine::SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    return UiBuilder::Element(parent, std::move(name), kCentre, kCentre, position, size);
}

constexpr float kBarHeight = 110.0f;
// The medium rectangle takes the middle of the view on this screen: the bar, the hint and the title
// go above it (the hint above the bar's arrow, never behind the bar), the money and the buttons
// below it and above the banner's strip.
constexpr glm::vec2 kBarAt{0.0f, kMrecHalf.y + kAdGap + kBarHeight * 0.5f};
// The arrow reaches 112 above the bar's centre; a hint 70 high, centred at 150, starts at 115 and
// just clears it.
constexpr glm::vec2 kHintAt{0.0f, kBarAt.y + 150.0f};
constexpr glm::vec2 kBonusTitleAt{0.0f, kHintAt.y + 110.0f};
constexpr glm::vec2 kRewardAt{0.0f, -(kMrecHalf.y + 15.0f + 60.0f)};
// Each step down adds half of the upper element, a gap of 15 and half of the lower one. The halves
// are plain numbers, while the button sizes come from kAdButtonSize and kNoThanksSize, so a change
// there must be repeated here.
constexpr glm::vec2 kClaimAt{0.0f, kRewardAt.y - 60.0f - 15.0f - 75.0f};
constexpr glm::vec2 kNoThankAt{0.0f, kClaimAt.y - 75.0f - 15.0f - 55.0f};

}  // namespace

BonusUI& BonusScreenBuilder::Build(engine::SceneObject& canvas, UIManager& screens) {
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "bonusPanel").object();
    auto& ui = panel.addComponent<BonusUI>();
    screens.bonusPanel = &panel;

    UiBuilder::Color(UiBuilder::Stretch(panel, "Backdrop").object(), kDim).setRaycastTarget(false);
    UiBuilder::Label(At(panel, "Title", kBonusTitleAt, {700.0f, 130.0f}).object(), "Bonus!",
                     UiBuilder::kTitleFont, 100, kGold);
    UiBuilder::Label(At(panel, "Hint", kHintAt, {800.0f, 70.0f}).object(), "Stop the arrow on x5",
                     UiBuilder::kBodyFont, 48, kCream);

    // The zones, 500 units across: their edges are where the multiplier changes.
    const float half = BonusUI::xDis;
    engine::RectTransform& bar = At(panel, "MultiplierBar", kBarAt, {2.0f * half, kBarHeight});
    struct Zone {
        const char* name;
        float from, to;
        const char* text;
        glm::vec4 colour;
    };
    // Neighbouring zones share an edge, so the five cover the bar from -half to half with no hole.
    // With a half-width of 250, ZoneLeft3 runs from -132.5 to -62.5: its centre is -97.5 and its
    // width 70, drawn as 66 to leave a gap of 4 between zones.
    const Zone zones[] = {{"ZoneLeft2", -half, -kThreeEdge, "x2", kPurple},
                          {"ZoneLeft3", -kThreeEdge, -kFiveEdge, "x3", kPink},
                          {"Zone5", -kFiveEdge, kFiveEdge, "x5", kGold},
                          {"ZoneRight3", kFiveEdge, kThreeEdge, "x3", kPink},
                          {"ZoneRight2", kThreeEdge, half, "x2", kPurple}};
    for (const Zone& z : zones) {
        engine::RectTransform& zone =
            At(bar.object(), z.name, {(z.from + z.to) * 0.5f, 0.0f}, {z.to - z.from - 4.0f, kBarHeight});
        UiBuilder::Color(zone.object(), z.colour).setRaycastTarget(false);
        UiBuilder::Label(At(zone.object(), "Label", {0.0f, 0.0f}, {z.to - z.from, kBarHeight}).object(),
                         z.text, UiBuilder::kBodyFont, 44, kPlum);
    }
    // The arrow points down onto the bar, its tip over the zones; its x sweeps from -250 to 250.
    engine::RectTransform& arrow =
        At(bar.object(), "arrowTrans", {-half, kBarHeight * 0.5f + 15.0f}, {84.0f, 70.0f});
    // The sprite points right, so a quarter turn clockwise aims it down. The size above is given
    // before the turn: its 84 becomes the height, which puts the tip 28 above the bar's centre, 27
    // inside its top edge.
    arrow.transform().setLocalEulerAngles({0.0f, 0.0f, -90.0f});
    UiBuilder::Picture(arrow.object(), "sprites/hints/arrow_right.png");
    ui.arrowTrans = &arrow;

    engine::RectTransform& reward = At(panel, "Reward", kRewardAt, {520.0f, 120.0f});
    UiBuilder::Picture(At(reward.object(), "Coin", {-170.0f, 0.0f}, {110.0f, 110.0f}).object(),
                       "sprites/icons/coin.png");
    ui.moneyText =
        &UiBuilder::Label(At(reward.object(), "moneyText", {50.0f, 0.0f}, {340.0f, 120.0f}).object(), "0",
                          UiBuilder::kBodyFont, 100, kGold);

    ui.claimButton = &UiBuilder::LabelButton(panel, "claimButton", kClaimAt, kAdButtonSize,
                                             "sprites/ui/button_primary.png", "Claim", true);
    ui.noThankButton =
        &UiBuilder::LabelButton(panel, "noThankButton", kNoThankAt, kNoThanksSize, "", "No, thanks", false);

    panel.setActive(false);
    return ui;
}
