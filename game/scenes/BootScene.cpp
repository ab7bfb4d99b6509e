/*
 * Creates the start-up objects one after another and wires them together by address. The event,
 * connectivity, analytics and ad components come first, then the save manager, then one canvas
 * with the loading screen, the native ad view and the no-internet overlay. The game manager comes
 * last because it is handed the panels built before it. The loading screen and the no-internet
 * overlay are left inactive, so they stay unseen until something activates them.
 */
#include "scenes/BootScene.hpp"

#include "Consent/UMPManager.hpp"
#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"
#include "OrvaneSDK/Scripts/CheckQC.hpp"
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"
#include "OrvaneSDK/Scripts/Mediation/Banner.hpp"
#include "OrvaneSDK/Scripts/Mediation/Interstitials.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"
#include "OrvaneSDK/Scripts/Mediation/Rewarded.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "Scripts/UI/ExpandedBannerRoom.hpp"
#include "Scripts/UI/LoadingPanel.hpp"
#include "Scripts/UI/NoInternetUI.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/NativeAdViewBuilder.hpp"
#include "scenes/UiBuilder.hpp"
#include "scenes/UiLook.hpp"

using namespace ui_look;

namespace {

constexpr glm::vec2 kInternetDialogSize{900.0f, 400.0f};
// The dialog's top edge lies 25 units under the rectangle: its centre is 25 plus half of the
// height of 400, so 225, below the rectangle's lower edge at -kMrecHalf.y.
constexpr glm::vec2 kInternetDialogAt{0.0f, -(kMrecHalf.y + 25.0f + kInternetDialogSize.y * 0.5f)};

// What the game manager needs from the loading screen. The pointers own nothing: the objects sit
// in the canvas's tree, and the pointers are good only while it exists.
struct LoadingScreen {
    engine::SceneObject* panel = nullptr;
    engine::Image* bar = nullptr;
};

// The logo and title hang from the middle of the view, the bar and caption from its bottom edge,
// so on a taller view the two groups move apart. The frame is centred 460 above the bottom and is
// 88 high, so it spans 416 to 504; the caption at 340 spans 295 to 385 beneath it.
LoadingScreen BuildLoadingPanel(engine::SceneObject& canvas) {
    engine::SceneObject& panel = UiBuilder::Stretch(canvas, "loadingPanel").object();
    UiBuilder::Color(panel, kPlum);
    auto& icon =
        UiBuilder::Element(panel, "Logo", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 260.0f}, {512.0f, 512.0f});
    UiBuilder::Sprite(icon.object(), "sprites/app/icon_512.png");
    auto& title =
        UiBuilder::Element(panel, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {1000.0f, 200.0f});
    UiBuilder::Label(title.object(), "Glasswalk", UiBuilder::kTitleFont, 150, kGold);

    auto& frame = UiBuilder::Element(panel, "LoadingFrame", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 460.0f},
                                     {800.0f, 88.0f});
    UiBuilder::Sprite(frame.object(), "sprites/ui/progress_frame.png");
    // Smaller than the frame's 800 by 88 by 12 units on every side, which leaves a rim of the
    // frame round the fill.
    auto& fill = UiBuilder::Element(frame.object(), "loadingBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {776.0f, 64.0f});
    engine::Image& bar = UiBuilder::Sprite(fill.object(), "sprites/ui/progress_fill.png");
    // With a horizontal fill from the left, progress can be shown through the image's fill amount
    // while its rectangle keeps its full width.
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    bar.setHorizontalOrigin(engine::Image::HorizontalOrigin::Left);
    auto& caption =
        UiBuilder::Element(panel, "LoadingText", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 340.0f}, {800.0f, 90.0f});
    UiBuilder::Label(caption.object(), "Loading...", UiBuilder::kBodyFont, 56, kCream);
    panel.addComponent<LoadingPanel>();
    // Shown by the game manager as loading starts.
    panel.setActive(false);
    return {&panel, &bar};
}

// The shade is drawn by the overlay object itself, so activating that one object brings up shade
// and dialog together. Within the dialog, which runs from -200 to 200, the title takes 40 to 160
// and the message -160 to 10.
engine::SceneObject& BuildNoInternetOverlay(engine::SceneObject& canvas) {
    engine::SceneObject& overlay = UiBuilder::Stretch(canvas, "internetCheck").object();
    UiBuilder::Color(overlay, kShade);
    // Below the middle: the medium rectangle stays up on the lose and bonus screens while offline,
    // and the banner's strip stays below.
    auto& dialog = UiBuilder::Element(overlay, "Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, kInternetDialogAt,
                                      kInternetDialogSize);
    UiBuilder::Sprite(dialog.object(), "sprites/ui/dialog_bg.png");
    auto& title = UiBuilder::Element(dialog.object(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 100.0f},
                                     {820.0f, 120.0f});
    UiBuilder::Label(title.object(), "No internet", UiBuilder::kTitleFont, 90, kPlum);
    auto& text = UiBuilder::Element(dialog.object(), "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -75.0f},
                                    {800.0f, 170.0f});
    UiBuilder::Label(text.object(), "Connect to the internet\nto keep playing.", UiBuilder::kBodyFont, 52,
                     kPlum);
    overlay.addComponent<NoInternetUI>();
    // The collapsible banner may be expanded over the level before play, the win screen or the shop
    // (never with the medium rectangle up): then the dialog goes above it, below the native strip.
    auto& room = overlay.addComponent<ExpandedBannerRoom>();
    // Height and width both follow the dialog's constant, 400 high and 900 wide plus kAdGap on
    // either side, so resizing the dialog keeps these in step.
    room.designHeight = kInternetDialogSize.y;
    room.designWidth = kInternetDialogSize.x + 2.0f * kAdGap;
    room.topReserve = kNativeStripTop + kNativeStripHeight;
    room.keptStrip = kBannerStrip;
    room.gap = kAdGap;
    // The y of 200 is half of the design height and comes from the same constant, so the two agree
    // when the size changes.
    room.parts = {{&dialog, {0.0f, kInternetDialogSize.y * 0.5f}, 1.0f}};
    overlay.setActive(false);
    return overlay;
}

}  // namespace

// The objects built here keep references to `e` and addresses from `assets`, so both must outlive
// them.
void BootScene::Build(engine::Engine& e, GameAssets& assets) {
    e.createObject("EventManager").addComponent<EventManager>();
    e.createObject("CheckSystem").addComponent<CheckSystem>();

    // The ads layer's core: analytics first, so the key table is loaded before the save manager
    // asks which map asset the remote switch names.
    e.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
    e.createObject("SDKManager").addComponent<OrvaneSDK::SDKManager>();
    // A callback, so the switch is read when the callback is called and not while the scene is
    // being built; the key table has to be loaded by then, not here.
    assets.newLevelSwitch = [&e] { return OrvaneSDK::OV_Data::GetBoolData(e, "new_level"); };
    // The ads start-up gate and the consent flow: banner-type ads on until a fetch says otherwise.
    e.createObject("CheckQC").addComponent<CheckQC>()._isEnableQC = true;
    e.createObject("UMPManager").addComponent<UMPManager>();

    // The mediation manager with its four ad components; it survives scene changes.
    engine::SceneObject& mediation = e.createObject("MediationManager");
    // The four ad components go on the object before the manager, so they are already there when
    // it is added to the same object.
    mediation.addComponent<OrvaneSDK::Interstitials>();
    mediation.addComponent<OrvaneSDK::Rewarded>();
    mediation.addComponent<OrvaneSDK::Banner>();
    mediation.addComponent<OrvaneSDK::Mrec>();
    auto& mediationManager = mediation.addComponent<OrvaneSDK::MediationManager>();
    mediationManager.APP_KEY = "glasswalk-sandbox-app";
    mediationManager.MREC_ANDROID_ID = "glasswalk-mrec-android";
    mediationManager.MREC_IOS_ID = "glasswalk-mrec-iphone";

    // The ad network's own formats: the app-open ad over the loading screen, the collapsible banner.
    auto& appOpen = e.createObject("AppOpenAdManager").addComponent<AppOpenAdManager>();
    appOpen.AndroidUnitID = "glasswalk-app-open-android";
    appOpen.IOSUnitID = "glasswalk-app-open-ios";
    e.createObject("AdMobBanner").addComponent<OrvaneSDK::AdMobBanner>().ANDROID_AD_UNIT_ID =
        "glasswalk-collapsible-banner";

    // The fields are filled in after addComponent returns, so code that runs during the adding
    // still sees them unset. The same holds for the game manager below.
    auto& save = e.createObject("SaveLoad").addComponent<SaveLoad>();
    save.canSaveLoadData = true;
    save.userSO = &assets.User();
    save.shopSO = &assets.Shop();
    save.settingSO = &assets.Setting();
    save.gameAssets = &assets;

    engine::SceneObject& canvas = UiBuilder::Canvas(e, "BootCanvas", kCanvasSortOrder);
    // The returned pointers stay usable after the panel is deactivated: it is hidden, not
    // destroyed.
    const LoadingScreen loading = BuildLoadingPanel(canvas);
    NativeAdViewBuilder::BuildManager(e);
    engine::SceneObject& nativeAds = NativeAdViewBuilder::BuildView(canvas);
    engine::SceneObject& internet = BuildNoInternetOverlay(canvas);

    // Needs the loading panel, its bar, the overlay and the native ad view, so all four are built
    // above. Its user data comes from the same `assets` call as the save manager's.
    auto& game = e.createObject("GameManager").addComponent<GameManager>();
    game.userSO = &assets.User();
    game.loadingPanel = loading.panel;
    game.loadingBar = loading.bar;
    game.internetCheck = &internet;
    game.nativeAds = &nativeAds;
}
