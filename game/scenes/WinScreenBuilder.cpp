#include "scenes/WinScreenBuilder.hpp"

#include <string>

#include "Scripts/UI/ExpandedBannerRoom.hpp"
#include "Scripts/UI/NumberCounter.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "Scripts/UI/WinGameUI.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/EffectBuilder.hpp"
#include "scenes/ScreenLook.hpp"
#include "scenes/UiBuilder.hpp"

using namespace screen_look;
using namespace ui_look;

namespace {

constexpr glm::vec2 kCaseAt{0.0f, 300.0f};
// Under the collapsible banner expanded over the screen: the two buttons side by side at the foot,
// the money, the bar, the case and the title above them (at scale 1, from the foot's centre).
constexpr float kCompactHeight = 1010.0f;
// The offer at the top of its pulse reaches 600 to the left; 20 kept from each edge.
constexpr float kCompactWidth = 1240.0f;
constexpr glm::vec2 kCompactOfferAt{-270.0f, 83.0f};
constexpr glm::vec2 kCompactNoThanksAt{300.0f, 83.0f};
constexpr glm::vec2 kCompactRewardAt{0.0f, 251.0f};
constexpr glm::vec2 kCompactBarAt{0.0f, 373.0f};
constexpr glm::vec2 kCompactCaseAt{0.0f, 630.0f};
constexpr glm::vec2 kCompactTitleAt{0.0f, 925.0f};
// The HUD's level panel stays on show above the screen.
constexpr float kHudBarHeight = 236.0f;

engine::RectTransform& At(engine::SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    return UiBuilder::Element(parent, std::move(name), kCentre, kCentre, position, size);
}

}  // namespace

WinGameUI& WinScreenBuilder::Build(engine::SceneObject& canvas, UIManager& screens, UserSO& user) {
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "winGamePanel").object();
    auto& ui = panel.addComponent<WinGameUI>();
    ui.userSO = &user;
    screens.winGamePanel = &panel;

    UiBuilder::Color(UiBuilder::Stretch(panel, "Backdrop").object(), kDim).setRaycastTarget(false);
    engine::RectTransform& title = At(panel, "Title", kTitleAt, kTitleSize);
    UiBuilder::Label(title.object(), "Level complete!", UiBuilder::kTitleFont, 100, kGold);

    // The case with its rays, its money and its burst, moved as one.
    engine::RectTransform& prize = At(panel, "Case", kCaseAt, {400.0f, 400.0f});
    ui.sunLightBG = &At(prize.object(), "sunLightBG", {0.0f, 0.0f}, {780.0f, 780.0f});
    UiBuilder::Picture(ui.sunLightBG->object(), "sprites/prize/sun_rays.png");
    ui.prizeImage =
        &UiBuilder::Picture(At(prize.object(), "prizeImage", {0.0f, 0.0f}, {400.0f, 400.0f}).object(),
                            "sprites/prize/case_closed.png");
    engine::RectTransform& money = At(prize.object(), "moneyImage", {0.0f, 0.0f}, {320.0f, 320.0f});
    ui.moneyImage = &UiBuilder::Picture(money.object(), "sprites/icons/money_stack.png");
    money.object().setActive(false);

    engine::RectTransform& burst = At(prize.object(), "moneyExplode_VFX", {0.0f, 0.0f}, {10.0f, 10.0f});
    EffectBuilder(library_).MakeTemplate(std::string(EffectBuilder::kCoinBurst)).build(burst.object());
    ui.moneyExplode_VFX = burst.object().getComponent<engine::ParticleEffect>();
    engine::RectTransform& rain =
        UiBuilder::Element(panel, "moneyRain_VFX", {0.5f, 1.0f}, kCentre, {0.0f, 40.0f}, {1080.0f, 10.0f});
    EffectBuilder(library_).MakeTemplate(std::string(EffectBuilder::kMoneyRain)).build(rain.object());
    ui.moneyRain_VFX = rain.object().getComponent<engine::ParticleEffect>();

    // The prize bar, its fill growing from the left, the percentage over it.
    engine::RectTransform& frame = At(panel, "PrizeBar", {0.0f, 20.0f}, {660.0f, 74.0f});
    UiBuilder::Picture(frame.object(), "sprites/ui/progress_frame.png");
    engine::Image& fill = UiBuilder::Picture(UiBuilder::Element(frame.object(), "prizeImageFillUp", kCentre,
                                                                kCentre, {0.0f, 0.0f}, {636.0f, 50.0f})
                                                 .object(),
                                             "sprites/ui/progress_fill.png");
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    fill.setHorizontalOrigin(engine::Image::HorizontalOrigin::Left);
    fill.setFillAmount(0.0f);
    ui.prizeImageFillUp = &fill;
    engine::RectTransform& percent = At(frame.object(), "processText", {0.0f, 2.0f}, {300.0f, 74.0f});
    engine::Text& percentLabel = UiBuilder::Label(percent.object(), "0%", UiBuilder::kBodyFont, 44, kCream);
    percent.object().addComponent<NumberCounter>().text = &percentLabel;
    ui.processText = &percentLabel;

    // The money of this win: a coin and the amount.
    engine::RectTransform& reward = At(panel, "Reward", {0.0f, -160.0f}, {460.0f, 130.0f});
    UiBuilder::Picture(At(reward.object(), "Coin", {-150.0f, 0.0f}, {120.0f, 120.0f}).object(),
                       "sprites/icons/coin.png");
    ui.moneyText =
        &UiBuilder::Label(At(reward.object(), "moneyText", {50.0f, 0.0f}, {300.0f, 130.0f}).object(), "0",
                          UiBuilder::kBodyFont, 92, kGold);

    // The offer pulses by its own scale, so it is moved by a holder.
    engine::RectTransform& offer = At(panel, "Offer", {0.0f, -420.0f}, kAdButtonSize);
    ui.unlockByAdsButton =
        &UiBuilder::LabelButton(offer.object(), "unlockByAdsButton", {0.0f, 0.0f}, kAdButtonSize,
                                "sprites/ui/button_primary.png", "Open now", true);
    ui.noThanksButton = &UiBuilder::LabelButton(panel, "noThanksButton", {0.0f, -640.0f}, kNoThanksSize, "",
                                                "No, thanks", false);

    auto& room = panel.addComponent<ExpandedBannerRoom>();
    room.designHeight = kCompactHeight;
    room.designWidth = kCompactWidth;
    room.topReserve = kHudBarHeight;
    room.keptStrip = kBannerStrip;
    room.gap = kAdGap;
    auto* noThanks = ui.noThanksButton->object().getComponent<engine::RectTransform>();
    room.parts = {{&title, kCompactTitleAt, 1.0f}, {&prize, kCompactCaseAt, 1.0f},
                  {&frame, kCompactBarAt, 1.0f},   {&reward, kCompactRewardAt, 1.0f},
                  {&offer, kCompactOfferAt, 1.0f}, {noThanks, kCompactNoThanksAt, 1.0f}};

    panel.setActive(false);
    return ui;
}
