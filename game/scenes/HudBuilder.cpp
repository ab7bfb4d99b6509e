#include "scenes/HudBuilder.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "Scripts/UI/GameSceneUI.hpp"
#include "Scripts/UI/HiddenUnderPanel.hpp"
#include "Scripts/UI/NumberCounter.hpp"
#include "Scripts/UI/PassObstacleUI.hpp"
#include "Scripts/UI/TapToPlayControl.hpp"
#include "Scripts/UI/TutorialPanel.hpp"
#include "Scripts/UI/Tutorial_01.hpp"
#include "Scripts/UI/Tutorial_02.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "content/ContentLibrary.hpp"
#include "content/PraiseWordsData.hpp"
#include "content/TutorialHintsData.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "scenes/BonusScreenBuilder.hpp"
#include "scenes/EffectBuilder.hpp"
#include "scenes/LoseScreenBuilder.hpp"
#include "scenes/NoticeBuilder.hpp"
#include "scenes/UiBuilder.hpp"
#include "scenes/UiLook.hpp"
#include "scenes/WinScreenBuilder.hpp"

using namespace ui_look;

namespace {

const glm::vec4 kTrack{1.0f, 0.96f, 0.98f, 0.55f};

// The money pill in the top-right corner and its coin icon, where flying coins end.
constexpr glm::vec2 kMoneySize{250.0f, 92.0f};
constexpr glm::vec2 kMoneyFromCorner{-36.0f, -112.0f};
constexpr float kMoneyIconInset = 8.0f;
// The praise word and its smoke, in the upper third: from the top, just below the native-ad strip
// (with room for the word's pop-in overshoot).
constexpr glm::vec2 kWordAt{0.0f, -(kNativeStripTop + kNativeStripHeight + kAdGap + 96.0f)};
// The start hint hangs from the top below the native-ad strip; the drag hint sits above the middle of
// the view. Both stay above the collapsible banner expanded over the game before play, on every
// shape (the view is at least 1920 units tall).
constexpr glm::vec2 kTapHintAt{0.0f, -610.0f};
constexpr glm::vec2 kTapHintSize{560.0f, 140.0f};
constexpr glm::vec2 kDragHintAt{0.0f, 220.0f};
// The avoid hints above her head, below the native-ad strip while she runs.
constexpr glm::vec2 kAvoidHintAt{0.0f, 120.0f};
// The hand picture's fingertip, as a pivot (the picture is 170 x 204, the tip at (68, 12) from its top left).
constexpr glm::vec2 kFingertip{68.0f / 170.0f, 1.0f - 12.0f / 204.0f};
constexpr glm::vec2 kHandSize{170.0f, 204.0f};

engine::Image& Decoration(engine::SceneObject& object, std::string_view sprite) {
    engine::Image& image = UiBuilder::Sprite(object, sprite);
    // Only the buttons catch the pointer; everything else lets a tap through to the start control.
    image.setRaycastTarget(false);
    return image;
}

// Where the money icon's centre is in the HUD's local units (from the middle of the canvas), on the
// canvas of the screen the game starts on (the coin paths are read once, at start).
glm::vec3 MoneyIconCentre(const engine::Engine& e) {
    const glm::vec2 corner = engine::Canvas::fitTo(e.screen().width(), e.screen().height()).size * 0.5f;
    return {corner.x + kMoneyFromCorner.x - kMoneySize.x + kMoneyIconInset, corner.y + kMoneyFromCorner.y,
            0.0f};
}

void Markers(engine::SceneObject& hud, const std::string& name, std::initializer_list<glm::vec2> points,
             engine::Handle<engine::RectTransform>& holder) {
    engine::RectTransform& h = UiBuilder::Element(hud, name, kCentre, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    int i = 0;
    for (const glm::vec2& p : points)
        UiBuilder::Element(h.object(), "Point" + std::to_string(++i), kCentre, kCentre, p, {0.0f, 0.0f});
    const glm::vec3 end = MoneyIconCentre(hud.engine());
    UiBuilder::Element(h.object(), "Point" + std::to_string(++i), kCentre, kCentre, {end.x, end.y},
                       {0.0f, 0.0f});
    holder = &h;
}

}  // namespace

GameSceneUI& HudBuilder::Build(engine::Engine& e, UserSO& user) {
    engine::SceneObject& canvas = UiBuilder::Canvas(e, "GameCanvas", 0);
    auto& screens = canvas.addComponent<UIManager>();

    engine::SceneObject& hud = UiBuilder::Stretch(canvas, "gameSceneUI").object();
    auto& ui = hud.addComponent<GameSceneUI>();
    ui.userSO = &user;
    screens.gameSceneUI = &hud;

    engine::RectTransform& rain = UiBuilder::Element(hud, "moneyRain_VFX", kTop, kCentre, {0.0f, 40.0f},
                                                     {engine::Canvas::kReferenceWidth, 10.0f});
    EffectBuilder(library_).MakeTemplate(std::string(EffectBuilder::kMoneyRain)).build(rain.object());
    ui.moneyRain_VFX = rain.object().getComponent<engine::ParticleEffect>();

    BuildPraise(hud);
    auto& hidden = hud.addComponent<HiddenUnderPanel>();
    BuildTutorial(hud, hidden);
    BuildStartControl(hud, hidden);
    BuildCoinPaths(hud, ui);
    BuildTopBar(hud, ui);

    // The screens over the HUD, in the screen manager's order; the notices over everything.
    LoseScreenBuilder::Build(canvas, screens);
    WinScreenBuilder(library_).Build(canvas, screens, user);
    BonusScreenBuilder::Build(canvas, screens);
    NoticeBuilder::Build(e, screens);
    return ui;
}

void HudBuilder::BuildTopBar(engine::SceneObject& hud, GameSceneUI& ui) {
    // Level and dots, centred.
    engine::RectTransform& panel =
        UiBuilder::Element(hud, "LevelPanel", kTop, kTop, {0.0f, -40.0f}, {360.0f, 196.0f});
    Decoration(panel.object(), "sprites/ui/notice_bg.png");
    engine::RectTransform& level =
        UiBuilder::Element(panel.object(), "levelTxt", kTop, kTop, {0.0f, -10.0f}, {360.0f, 110.0f});
    ui.levelTxt = &UiBuilder::Label(level.object(), "Level 1", UiBuilder::kTitleFont, 76, kCream);
    // The strip is as wide as its dots at 60 units each, 300 for five, so it grows with kDotCount.
    engine::RectTransform& dots = UiBuilder::Element(panel.object(), "Dots", kBottom, kCentre, {0.0f, 50.0f},
                                                     {60.0f * kDotCount, 60.0f});
    for (int i = 0; i < kDotCount; ++i) {
        // Spreads the dots evenly about the middle: five of them stand at -120, -60, 0, 60 and
        // 120.
        const float x = 60.0f * (static_cast<float>(i) - (kDotCount - 1) * 0.5f);
        const std::string n = std::to_string(i + 1);
        engine::RectTransform& slot =
            UiBuilder::Element(dots.object(), "Slot" + n, kCentre, kCentre, {x, 0.0f}, {40.0f, 40.0f});
        Decoration(slot.object(), "sprites/ui/dot_todo.png");
        // The dot is a child of its slot and larger, 56 units against 40, so it covers the slot's
        // picture while shown and leaves it visible when hidden.
        engine::RectTransform& dot =
            UiBuilder::Element(slot.object(), "Dot" + n, kCentre, kCentre, {0.0f, 0.0f}, {56.0f, 56.0f});
        Decoration(dot.object(), "sprites/ui/dot_current.png");
        // Only the inner dots are handed over, from left to right, so index 0 is the first dot.
        ui.listDot.emplace_back(&dot.object());
    }

    // Money, top right.
    engine::RectTransform& money =
        UiBuilder::Element(hud, "Money", kTopRight, {1.0f, 0.5f}, kMoneyFromCorner, kMoneySize);
    Decoration(money.object(), "sprites/ui/notice_bg.png");
    engine::RectTransform& icon = UiBuilder::Element(money.object(), "moneyImage", kLeft, kCentre,
                                                     {kMoneyIconInset, 0.0f}, {104.0f, 104.0f});
    ui.moneyImage = &Decoration(icon.object(), "sprites/icons/coin.png");
    engine::RectTransform& amount =
        UiBuilder::Element(money.object(), "moneyTxt", kLeft, kLeft, {64.0f, 0.0f}, {176.0f, 84.0f});
    engine::Text& label = UiBuilder::Label(amount.object(), "0", UiBuilder::kBodyFont, 52, kCream);
    ui.moneyTxt = &label;
    // The counter and GameSceneUI both hold this one label, so a number written through either
    // appears in the same place.
    amount.object().addComponent<NumberCounter>().text = &label;

    // Settings, top left; the skin shop below it. Their screens are opened through the screen manager.
    engine::RectTransform& setting =
        UiBuilder::Element(hud, "settingButton", kTopLeft, kCentre, {110.0f, -120.0f}, {130.0f, 130.0f});
    UiBuilder::Sprite(setting.object(), "sprites/ui/dialog_bg.png");
    // The screen manager is looked up at the moment of the click and nothing is captured. Without
    // a manager the click does nothing.
    setting.object().addComponent<engine::Button>().addListener([] {
        if (UIManager* screens = UIManager::instance.get()) screens->ShowSettingPanel();
    });
    // Three bars at heights 22, 0 and -22 form the menu sign. They ignore the pointer, so a press
    // on a bar still reaches the button beneath.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform& bar =
            UiBuilder::Element(setting.object(), "Bar" + std::to_string(i + 1), kCentre, kCentre,
                               {0.0f, 22.0f * static_cast<float>(1 - i)}, {62.0f, 11.0f});
        UiBuilder::Color(bar.object(), kPlum).setRaycastTarget(false);
    }
    ui.settingButton = &setting.object();

    engine::RectTransform& skin =
        UiBuilder::Element(hud, "skinButton", kTopLeft, kCentre, {110.0f, -290.0f}, {150.0f, 150.0f});
    UiBuilder::Sprite(skin.object(), "sprites/ui/dialog_bg.png");
    skin.object().addComponent<engine::Button>().addListener([] {
        if (UIManager* screens = UIManager::instance.get()) screens->ShowShopPanel();
    });
    // The badge must be the button's first child; it sits out on the corner, clear of the bust.
    engine::RectTransform& badge =
        UiBuilder::Element(skin.object(), "Badge", kTopRight, kCentre, {4.0f, 2.0f}, {100.0f, 60.0f});
    Decoration(badge.object(), "sprites/ui/button_primary.png");
    engine::RectTransform& news =
        UiBuilder::Element(badge.object(), "Label", kCentre, kCentre, {0.0f, 4.0f}, {100.0f, 50.0f});
    UiBuilder::Label(news.object(), "NEW", UiBuilder::kBodyFont, 30, kCream);
    engine::RectTransform& bust =
        UiBuilder::Element(skin.object(), "Icon", kCentre, kCentre, {0.0f, -4.0f}, {120.0f, 120.0f});
    Decoration(bust.object(), "sprites/skins/Skin_01.png");
    ui.skinButton = &skin.object();
}

void HudBuilder::BuildCoinPaths(engine::SceneObject& hud, GameSceneUI& ui) {
    // One up the left and middle of the view, one up the right side, both ending on the icon.
    Markers(hud, "pathHolder_01", {{-160.0f, 180.0f}, {40.0f, 600.0f}}, ui.pathHolder_01);
    Markers(hud, "pathHolder_02", {{430.0f, 220.0f}, {400.0f, 620.0f}}, ui.pathHolder_02);
    // The lambda captures nothing, so coins can be made from the template long after this builder
    // is gone.
    ui.moneyFly = engine::Template{"moneyFly", [](engine::SceneObject& root) {
                                       auto& rect = root.addComponent<engine::RectTransform>();
                                       rect.setSizeDelta({96.0f, 96.0f});
                                       Decoration(root, "sprites/icons/coin.png");
                                   }};
}

void HudBuilder::BuildPraise(engine::SceneObject& hud) {
    engine::SceneObject& root = UiBuilder::Stretch(hud, "PassObstacleUI").object();
    auto& praise = root.addComponent<PassObstacleUI>();
    engine::RectTransform& smoke =
        UiBuilder::Element(root, "smokeVFX", kTop, kCentre, kWordAt, {10.0f, 10.0f});
    EffectBuilder(library_).MakeTemplate(std::string(EffectBuilder::kSmokeBurst)).build(smoke.object());
    praise.smokeVFX = smoke.object().getComponent<engine::ParticleEffect>();
    engine::RectTransform& word =
        UiBuilder::Element(root, "wordImage", kTop, kCentre, kWordAt, {600.0f, 160.0f});
    word.object().transform().setLocalScale(glm::vec3(0.0f));
    auto& image = word.object().addComponent<engine::Image>();
    image.setRaycastTarget(false);
    praise.wordImage = &image;

    engine::SpriteLoader& sprites = hud.engine().ui().sprites();
    if (const auto words = library_.Load<PraiseWordsData>("PraiseWords")) {
        for (const PraiseWordsData::Word& w : words->listOfWord)
            praise.listOfWord.emplace_back(w.soundName,
                                           sprites.load(std::string(ToText(w.soundName)), w.wordImage));
    } else {
        engine::Log::error("The praise words (PraiseWords) are missing");
    }
}

void HudBuilder::BuildTutorial(engine::SceneObject& hud, HiddenUnderPanel& hidden) {
    engine::SceneObject& root = UiBuilder::Stretch(hud, "TutorialPanel").object();
    auto& panel = root.addComponent<TutorialPanel>();
    const auto hints = library_.Load<TutorialHintsData>("TutorialHints");
    if (!hints) engine::Log::error("The tutorial hints (TutorialHints) are missing");
    const std::string handPath = hints ? hints->handImage : "sprites/hints/hand.png";

    // The drag hint, below the start hint: the hand swipes along a faint track.
    engine::RectTransform& drag =
        UiBuilder::Element(root, "tutorial_01", kCentre, kCentre, kDragHintAt, {700.0f, 240.0f});
    engine::RectTransform& track =
        UiBuilder::Element(drag.object(), "Track", kCentre, kCentre, {50.0f, 0.0f}, {600.0f, 14.0f});
    engine::Image& trackImage = UiBuilder::Color(track.object(), kTrack);
    trackImage.setRaycastTarget(false);
    engine::RectTransform& hand =
        UiBuilder::Element(drag.object(), "Hand", kCentre, kFingertip, {-200.0f, 0.0f}, kHandSize);
    hidden.graphics = {engine::Handle<engine::Graphic>(&trackImage),
                       engine::Handle<engine::Graphic>(&Decoration(hand.object(), handPath))};
    drag.object().addComponent<Tutorial_01>().handTrans = &hand;
    drag.object().setActive(false);
    panel.tutorial_01 = &drag.object();

    // The avoid hints, above her head: arrows that light up along the way back to the gap.
    for (const char* name : {"tutorial_02", "tutorial_03"}) {
        const TutorialHintsData::AvoidHint* data = nullptr;
        if (hints)
            for (const auto& h : hints->avoidHints)
                if (h.name == name) data = &h;
        engine::RectTransform& hint =
            UiBuilder::Element(root, name, kCentre, kCentre, kAvoidHintAt, {480.0f, 300.0f});
        auto& animation = hint.object().addComponent<Tutorial_02>();
        if (data) {
            animation.xStart = data->xStart;
            animation.xEnd = data->xEnd;
            for (int i = 0; i < data->arrowCount; ++i) {
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(data->arrowCount);
                const float x = data->xStart + (data->xEnd - data->xStart) * t;
                engine::RectTransform& arrow =
                    UiBuilder::Element(hint.object(), "Arrow" + std::to_string(i + 1), kCentre, kCentre,
                                       {x, 30.0f}, {120.0f, 100.0f});
                animation.listOfArrow.emplace_back(&Decoration(arrow.object(), data->arrowImage));
            }
        }
        engine::RectTransform& pointer = UiBuilder::Element(hint.object(), "Hand", kCentre, kFingertip,
                                                            {animation.xStart, -10.0f}, kHandSize);
        animation.handImage = &Decoration(pointer.object(), handPath);
        hint.object().setActive(false);
        (std::string_view(name) == "tutorial_02" ? panel.tutorial_02 : panel.tutorial_03) = &hint.object();
    }
}

void HudBuilder::BuildStartControl(engine::SceneObject& hud, HiddenUnderPanel& hidden) {
    auto& control = hud.addComponent<TapToPlayControl>();
    // The whole view but the banner's strip (and the room beside it): a press meant for the banner,
    // or where it is about to be, never starts play.
    engine::RectTransform& area = UiBuilder::Stretch(hud, "tapToPlay");
    const float inset = kBannerStrip + kAdGap;
    area.setSizeDelta({0.0f, -inset});
    area.setAnchoredPosition({0.0f, inset * 0.5f});
    engine::SceneObject& tap = area.object();
    tap.addComponent<engine::Button>();
    engine::RectTransform& hint = UiBuilder::Element(tap, "TapHint", kTop, kCentre, kTapHintAt, kTapHintSize);
    hidden.graphics.emplace_back(&Decoration(hint.object(), "sprites/ui/tap_to_start.png"));
    tap.setActive(false);
    control.tapToPlay = &tap;
    control.hint = &hint.object();
}
