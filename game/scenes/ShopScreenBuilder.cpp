#include "scenes/ShopScreenBuilder.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "Scripts/UI/BalanceLabel.hpp"
#include "Scripts/UI/ExpandedBannerRoom.hpp"
#include "Scripts/UI/ShopUI.hpp"
#include "Scripts/UI/SkinTileLock.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/PreviewStand.hpp"
#include "scenes/UiBuilder.hpp"
#include "scenes/UiLook.hpp"

using namespace ui_look;

namespace {

// The frame of the skin in use: a touch lighter than the screens' pink.
const glm::vec4 kUsingPink{1.0f, 0.44f, 0.66f, 1.0f};
const glm::vec4 kBackdrop{0.85f, 0.79f, 1.0f, 1.0f};
const glm::vec4 kPriceBack{0.29f, 0.14f, 0.34f, 0.85f};

// An opaque top bar (over the HUD's buttons), the preview window below it where the 3D stand shows
// through, and the background with the skins at the bottom. The window and the background hang
// from the top, so the shift for tall screens (100 units on the 1080x1920 reference) moves them into
// the extra height; the stand is placed for that shift.
constexpr float kTopBarHeight = 380.0f;
constexpr glm::vec2 kPreviewSize{1080.0f, 440.0f};
constexpr glm::vec2 kBackgroundSize{1040.0f, 980.0f};
constexpr float kBackgroundTop = -820.0f;
constexpr float kCell = 220.0f;
constexpr float kFirstRow = -125.0f;
constexpr glm::vec2 kSkinButtonSize{200.0f, 200.0f};
constexpr glm::vec2 kIconSize{156.0f, 156.0f};
// The unlock buttons at the foot of the background, above the banner's strip, under the last row.
// The binding view is 9:16, where the tall-screen shift of 100 puts the background's foot 20 units
// up; taller views shift it further, wider ones not at all.
constexpr glm::vec2 kUnlockSize{440.0f, 140.0f};
constexpr float kBackgroundFootOn916 = 20.0f;
constexpr glm::vec2 kUnlockAt{-250.0f,
                              kBannerStrip + kAdGap + 5.0f + kUnlockSize.y * 0.5f - kBackgroundFootOn916};
// The player's balance, top left in the bar, opposite the close button.
constexpr glm::vec2 kBalanceAt{36.0f, -150.0f};
constexpr glm::vec2 kBalanceSize{230.0f, 92.0f};
// The backdrop behind the stand, in front of the level: viewport centre, distance from the camera.
constexpr glm::vec3 kBackdropAt{0.5f, 0.5f, 4.5f};

engine::Image& Decoration(engine::SceneObject& object, std::string_view sprite) {
    engine::Image& image = UiBuilder::Sprite(object, sprite);
    // The picture must not take the tap meant for the button it lies on.
    image.setRaycastTarget(false);
    return image;
}

// A hollow frame of four bars, so the icon under it stays visible.
engine::RectTransform& Frame(engine::SceneObject& parent, std::string name, glm::vec2 size, float bar,
                             const glm::vec4& color) {
    engine::RectTransform& frame =
        UiBuilder::Element(parent, std::move(name), kCentre, kCentre, {0.0f, 0.0f}, size);
    // Bars are placed by their centres, so half a bar is taken off to keep the outer edges at
    // `size`. For 232 with bars of 10 the centres sit at 111 and the edges at 116, half of 232.
    const glm::vec2 half = size * 0.5f - glm::vec2(bar * 0.5f);
    const struct {
        const char* name;
        glm::vec2 at;
        glm::vec2 size;
    } bars[] = {{"Top", {0.0f, half.y}, {size.x, bar}},
                {"Bottom", {0.0f, -half.y}, {size.x, bar}},
                {"Left", {-half.x, 0.0f}, {bar, size.y}},
                {"Right", {half.x, 0.0f}, {bar, size.y}}};
    for (const auto& b : bars) {
        engine::RectTransform& r = UiBuilder::Element(frame.object(), b.name, kCentre, kCentre, b.at, b.size);
        // The frame lies over a skin button, so its bars must let taps through.
        UiBuilder::Color(r.object(), color).setRaycastTarget(false);
    }
    return frame;
}

engine::Text& Caption(engine::SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                      std::string text, int fontSize) {
    engine::RectTransform& r = UiBuilder::Element(parent, std::move(name), kCentre, kCentre, at, size);
    return UiBuilder::Label(r.object(), std::move(text), UiBuilder::kBodyFont, fontSize, kCream);
}

}  // namespace

ShopUI& ShopScreenBuilder::Build(engine::SceneObject& canvas) {
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "shopPanel").object();
    auto& ui = panel.addComponent<ShopUI>();
    ui.shopSO = &shop_;
    ui.library = &library_;

    engine::RectTransform& preview =
        UiBuilder::Element(panel, "preview_3D", kTop, kTop, {0.0f, -kTopBarHeight}, kPreviewSize);
    ui.preview_3D = &preview;
    BuildPreview(panel, ui);

    // Covers the HUD's top bar across the whole top edge, whatever the view's width, and no more: on
    // views without the tall-screen shift (tablets, landscape windows) the window starts right
    // below it, and the stand's head must not go under it. Where the window is shifted, the gap
    // shows the stand's backdrop.
    engine::RectTransform& bar =
        UiBuilder::Element(panel, "TopBar", kTop, kTop, {0.0f, 0.0f}, {0.0f, kTopBarHeight});
    bar.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    UiBuilder::Color(bar.object(), kPlum);
    engine::RectTransform& title =
        UiBuilder::Element(bar.object(), "Title", kTop, kTop, {0.0f, -70.0f}, {560.0f, 200.0f});
    UiBuilder::Label(title.object(), "Skins", UiBuilder::kTitleFont, 130, kCream);
    BuildBalance(bar.object());

    engine::RectTransform& background =
        UiBuilder::Element(panel, "BG_Shop", kTop, kTop, {0.0f, kBackgroundTop}, kBackgroundSize);
    UiBuilder::Sprite(background.object(), "sprites/ui/dialog_bg.png");
    ui.BG_Shop = &background;
    BuildSkinGrid(background.object(), ui);
    // Starts on the first skin; a close puts it back first in the panel, under the background.
    ui.selectedFrame =
        &Frame(ui.listSkinButton.front()->object(), "selectedFrame", {216.0f, 216.0f}, 10.0f, kGold);
    BuildUnlockButtons(background.object(), ui);

    engine::RectTransform& close =
        UiBuilder::Element(panel, "closeButton", kTopRight, kCentre, {-100.0f, -150.0f}, {130.0f, 130.0f});
    UiBuilder::Sprite(close.object(), "sprites/ui/button_primary.png");
    auto& closeButton = close.object().addComponent<engine::Button>();
    closeButton.addListener([] {
        if (UIManager* screens = UIManager::instance.get()) screens->CloseShopPanel();
    });
    Caption(close.object(), "Label", {0.0f, 6.0f}, {120.0f, 110.0f}, "X", 64);
    ui.closeButton = &closeButton;

    // Last child: drawn over the selection frame.
    ui.usingFrame = &Frame(panel, "usingFrame", {228.0f, 228.0f}, 12.0f, kUsingPink);

    // Under the collapsible banner expanded over the shop, the skins with their prices and the
    // unlock buttons go up under the top bar, over the preview window, as large as the room allows.
    auto& room = panel.addComponent<ExpandedBannerRoom>();
    room.designHeight = kBackgroundSize.y;
    room.designWidth = kBackgroundSize.x;
    room.topReserve = kTopBarHeight;
    room.keptStrip = kBannerStrip;
    room.gap = kAdGap;
    room.parts = {{&background, {0.0f, kBackgroundSize.y}, 1.0f}};

    if (auto* screens = canvas.getComponent<UIManager>()) screens->shopPanel = &panel;
    panel.setActive(false);
    return ui;
}

void ShopScreenBuilder::BuildPreview(engine::SceneObject& panel, ShopUI& ui) {
    // A 3D stand under the panel, shown with it; the panel sits at the world origin unscaled.
    engine::SceneObject& root = panel.createChild("ShopPreview");
    engine::SceneObject* eye = panel.engine().findWithTag(engine::Camera::kMainCameraTag);
    const engine::Camera* camera = eye ? eye->getComponent<engine::Camera>() : nullptr;
    const glm::quat facing = eye ? eye->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

    engine::SceneObject& backdrop = root.createChild("Backdrop");
    backdrop.addComponent<engine::MeshRenderer>(
        engine::Primitives::shared(engine::PrimitiveType::Quad),
        std::make_shared<engine::Material>("ShopBackdrop", kBackdrop));
    backdrop.transform().setLocalScale({12.0f, 12.0f, 1.0f});
    backdrop.transform().setLocalRotation(facing);

    engine::SceneObject& stand = root.createChild("Stand");
    // Facing the camera to begin with.
    const glm::vec3 forward = facing * glm::vec3(0.0f, 0.0f, 1.0f);
    stand.transform().setLocalEulerAngles(
        {0.0f, glm::degrees(std::atan2(forward.x, forward.z)) + 180.0f, 0.0f});
    stand.addComponent<PreviewStand>().area = ui.preview_3D;
    if (camera) backdrop.transform().setLocalPosition(camera->viewportToWorldPoint(kBackdropAt));

    CharacterBuilder::Options options;
    options.physics = false;
    const BuiltCharacter character = CharacterBuilder(library_).Build(stand, options);
    const auto idle = library_.Timeline("animations/Idle");
    const auto change = library_.Timeline("animations/Change_Cloth");
    const auto animate = [&](const BuiltModel& model, engine::Handle<engine::Animator>& field) {
        if (!model.root) return;
        if (model.player && idle) {
            model.player->setAsset(idle.get());
            model.player->setTime(0.0);
            model.player->evaluate();
        }
        auto& animator = model.root->addComponent<engine::Animator>();
        engine::AnimatorClip clip;
        clip.timeline = change.get();
        // A full spin with a little hop while the clothes change.
        engine::AnimatorClip::Step spin;
        spin.property = engine::AnimatorClip::Property::LocalRotation;
        spin.from = glm::vec3(0.0f);
        spin.to = glm::vec3(0.0f, 360.0f, 0.0f);
        spin.duration = 0.6f;
        spin.rotateMode = engine::RotateMode::FullTurn;
        clip.steps.push_back(spin);
        engine::AnimatorClip::Step grow;
        grow.property = engine::AnimatorClip::Property::Scale;
        grow.from = glm::vec3(0.85f);
        grow.to = glm::vec3(1.0f);
        grow.duration = 0.45f;
        grow.easing = engine::Easing::OutBack;
        grow.withPrevious = true;
        clip.steps.push_back(grow);
        animator.addClip(std::string(ShopUI::_aniChangeClothName), std::move(clip));
        field = &animator;
    };
    animate(character.first, ui.characterAnimator);
    animate(character.second, ui.character2Animator);
    // The builder hides the second model's renderers (the player switches models by renderer);
    // the shop switches them by object, so both models' renderers stay on here.
    for (const BuiltModel* model : {&character.first, &character.second}) {
        if (model->body) model->body->setVisible(true);
        if (model->detail) model->detail->setVisible(true);
    }
    ui.char1 = character.first.root;
    ui.char2 = character.second.root;
    ui.characterRender = character.first.body;
}

void ShopScreenBuilder::BuildSkinGrid(engine::SceneObject& background, ShopUI& ui) {
    for (int i = 0; i < static_cast<int>(EnumTexts<SkinId>::texts.size()); ++i) {
        const float x = kCell * static_cast<float>(i % 3 - 1);
        const float y = kFirstRow - kCell * static_cast<float>(i / 3);
        const std::string name(ToText(static_cast<SkinId>(i)));
        engine::RectTransform& cell =
            UiBuilder::Element(background, name, kTop, kCentre, {x, y}, kSkinButtonSize);
        UiBuilder::Sprite(cell.object(), "sprites/ui/button_secondary.png");
        auto& button = cell.object().addComponent<engine::Button>();
        // The icon must be the first child: locked skins shade it with the button.
        engine::RectTransform& icon =
            UiBuilder::Element(cell.object(), "Icon", kCentre, kCentre, {0.0f, 6.0f}, kIconSize);
        Decoration(icon.object(), "sprites/skins/" + name + ".png");
        // While the skin is locked: a lock in the corner and the price along the foot.
        auto& tile = cell.object().addComponent<SkinTileLock>();
        tile.shopSO = &shop_;
        tile.skinId = static_cast<SkinId>(i);
        engine::RectTransform& lock =
            UiBuilder::Element(cell.object(), "Lock", kTopRight, kCentre, {-32.0f, -32.0f}, {56.0f, 56.0f});
        Decoration(lock.object(), "sprites/icons/lock.png");
        tile.lock = &lock.object();
        engine::RectTransform& price =
            UiBuilder::Element(cell.object(), "Price", kBottom, kBottom, {0.0f, 8.0f}, {184.0f, 48.0f});
        UiBuilder::Color(price.object(), kPriceBack).setRaycastTarget(false);
        tile.price = &price.object();
        tile.priceText = &Caption(price.object(), "Label", {0.0f, 2.0f}, {180.0f, 48.0f}, "", 36);
        ui.listSkinButton.emplace_back(&button);
    }
}

void ShopScreenBuilder::BuildBalance(engine::SceneObject& bar) {
    engine::RectTransform& pill =
        UiBuilder::Element(bar, "Balance", kTopLeft, {0.0f, 0.5f}, kBalanceAt, kBalanceSize);
    Decoration(pill.object(), "sprites/ui/notice_bg.png");
    engine::RectTransform& coin =
        UiBuilder::Element(pill.object(), "Coin", kLeft, kCentre, {8.0f, 0.0f}, {96.0f, 96.0f});
    Decoration(coin.object(), "sprites/icons/coin.png");
    engine::RectTransform& amount =
        UiBuilder::Element(pill.object(), "moneyTxt", kLeft, kLeft, {60.0f, 0.0f}, {164.0f, 84.0f});
    auto& balance = pill.object().addComponent<BalanceLabel>();
    balance.userSO = shop_.userAsset;
    balance.text = &UiBuilder::Label(amount.object(), "0", UiBuilder::kBodyFont, 48, kCream);
}

void ShopScreenBuilder::BuildUnlockButtons(engine::SceneObject& background, ShopUI& ui) {
    engine::RectTransform& money =
        UiBuilder::Element(background, "unlockByMoneyButton", kBottom, kCentre, kUnlockAt, kUnlockSize);
    UiBuilder::Sprite(money.object(), "sprites/ui/button_primary.png");
    ui.unlockByMoneyButton = &money.object().addComponent<engine::Button>();
    engine::RectTransform& coin =
        UiBuilder::Element(money.object(), "Coin", kCentre, kCentre, {-120.0f, 8.0f}, {96.0f, 96.0f});
    Decoration(coin.object(), "sprites/icons/coin.png");
    ui.moneyButtonText = &Caption(money.object(), "moneyButtonText", {50.0f, 8.0f}, {260.0f, 100.0f}, "", 60);

    engine::RectTransform& ads = UiBuilder::Element(background, "unlockByAdsButton", kBottom, kCentre,
                                                    {-kUnlockAt.x, kUnlockAt.y}, kUnlockSize);
    UiBuilder::Sprite(ads.object(), "sprites/ui/button_secondary.png");
    ui.unlockByAdsButton = &ads.object().addComponent<engine::Button>();
    engine::RectTransform& video =
        UiBuilder::Element(ads.object(), "VideoAd", kCentre, kCentre, {-150.0f, 8.0f}, {90.0f, 90.0f});
    Decoration(video.object(), "sprites/icons/video_ad.png");
    ui.buttonText = &Caption(ads.object(), "buttonText", {40.0f, 22.0f}, {300.0f, 100.0f}, "", 34);
    ui.processText = &Caption(ads.object(), "processText", {40.0f, -42.0f}, {300.0f, 40.0f}, "", 30);
}
