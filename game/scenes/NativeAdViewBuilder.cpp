#include "scenes/NativeAdViewBuilder.hpp"

#include <glm/glm.hpp>

#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Advertiser_DisplayField.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Button_DisplayFied.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Icon_DisplayField.hpp"
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/ImageOne_DisplayField.hpp"
#include "ProjectCore/Scripts/NativeAds/UINativeAdView.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/UiBuilder.hpp"
#include "scenes/UiLook.hpp"

using namespace ui_look;

namespace {

const glm::vec4 kPanel{1.0f, 0.96f, 0.98f, 0.94f};
const glm::vec4 kBadge{0.98f, 0.75f, 0.2f, 1.0f};
const glm::vec4 kIconTint{0.86f, 0.82f, 0.9f, 1.0f};
const glm::vec4 kImageTint{0.72f, 0.8f, 0.92f, 1.0f};

// Under the HUD's buttons, over the sky above the horizon: the runway, the walls and the character
// (whose silhouette matters in posing levels) stay in full view, and the bottom is left to the
// banner and the tap-to-play hint.
constexpr glm::vec2 kViewAt{0.0f, -kNativeStripTop};
constexpr glm::vec2 kViewSize{1040.0f, kNativeStripHeight};
constexpr float kIconSize = 96.0f;
// The main image is square before its width takes the picture's aspect (at most 4 times as wide).
constexpr float kImageSide = 96.0f;

}  // namespace

AdmobNative& NativeAdViewBuilder::BuildManager(engine::Engine& engine) {
    auto& manager = engine.createObject("AdmobNative").addComponent<AdmobNative>();
    manager.AndroidUnitID = "glasswalk-native-android";
    manager.IOSUnitID = "glasswalk-native-ios";
    manager.lstIndex = {kViewIndex};
    return manager;
}

engine::SceneObject& NativeAdViewBuilder::BuildView(engine::SceneObject& canvas) {
    engine::SceneObject& view =
        UiBuilder::Element(canvas, "nativeAds", {0.5f, 1.0f}, {0.5f, 1.0f}, kViewAt, kViewSize).object();
    auto& component = view.addComponent<UINativeAdView>();
    component.indexNative = kViewIndex;

    engine::SceneObject& root = UiBuilder::Stretch(view, "root").object();
    UiBuilder::Color(root, kPanel);
    component.root = &root;

    auto& icon = UiBuilder::Element(root, "Icon", kLeft, kLeft, {14.0f, 0.0f}, {kIconSize, kIconSize});
    icon.object().addComponent<engine::RawImage>().setColor(kIconTint);
    auto& iconField = icon.object().addComponent<Icon_DisplayField>();
    iconField.OnValidate();

    auto& headline = UiBuilder::Element(root, "Headline", kLeft, kLeft, {130.0f, 26.0f}, {420.0f, 52.0f});
    UiBuilder::Label(headline.object(), "", UiBuilder::kBodyFont, 34, kPlum)
        .setAlignment(engine::TextAlignment::MiddleLeft);
    auto& headlineField = headline.object().addComponent<Advertiser_DisplayField>();
    headlineField.OnValidate();

    auto& cta = UiBuilder::Element(root, "CallToAction", kLeft, kLeft, {130.0f, -28.0f}, {200.0f, 50.0f});
    UiBuilder::Sprite(cta.object(), "sprites/ui/button_primary.png");
    auto& ctaLabel = UiBuilder::Stretch(cta.object(), "txtContent");
    auto& ctaText = UiBuilder::Label(ctaLabel.object(), "", UiBuilder::kBodyFont, 30, glm::vec4(1.0f));
    auto& ctaField = cta.object().addComponent<Button_DisplayFied>();
    ctaField.txtContent = &ctaText;

    // Grows leftwards from the right edge, so a wide picture never reaches the texts.
    auto& image =
        UiBuilder::Element(root, "MainImage", kRight, kRight, {-12.0f, 0.0f}, {kImageSide, kImageSide});
    image.object().addComponent<engine::RawImage>().setColor(kImageTint);
    auto& imageField = image.object().addComponent<ImageOne_DisplayField>();
    imageField.gameObjects = {engine::Handle<engine::SceneObject>(&image.object())};

    auto& badge = UiBuilder::Element(root, "AdBadge", kTopLeft, kTopLeft, {0.0f, 0.0f}, {52.0f, 30.0f});
    UiBuilder::Color(badge.object(), kBadge);
    auto& badgeText = UiBuilder::Stretch(badge.object(), "Label");
    UiBuilder::Label(badgeText.object(), "Ad", UiBuilder::kBodyFont, 22, kPlum);

    component.displayFields = {
        engine::Handle<NativeAdDisplayField>(&headlineField), engine::Handle<NativeAdDisplayField>(&ctaField),
        engine::Handle<NativeAdDisplayField>(&iconField), engine::Handle<NativeAdDisplayField>(&imageField)};

    // Shown once an ad has filled it; the view itself is shown by the game manager after loading.
    root.setActive(false);
    view.setActive(false);
    return view;
}
