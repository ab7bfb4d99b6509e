/*
 * Turns game events into HUD changes: level entry redraws the dots and buttons and picks the rain,
 * the start of play hides the skin button, and money events fly a coin and run the counter. Flown
 * coins come from a pool in which an inactive object is a free one; a coin's tween ends by setting
 * a time, and onFrame switches the coin off once that time has passed. Reward coins are a separate
 * fixed set on their own layer, stepped from onFrame. Both kinds need the path points, which Start
 * reads at the end of the first frame.
 */
#include "Scripts/UI/GameSceneUI.hpp"

#include <string>

#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/Extensions.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "Scripts/UI/NumberCounter.hpp"
#include "Scripts/UI/NumberFormat.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Trace.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Child order is path order, so the last child is where a coin lands. The positions are local to
// the holder; a null holder gives an empty path.
std::vector<glm::vec3> ChildPositions(const engine::RectTransform* holder) {
    std::vector<glm::vec3> points;
    if (!holder) return points;
    const engine::SceneObject& o = holder->object();
    for (std::size_t i = 0; i < o.childCount(); ++i)
        points.push_back(o.child(i).transform().localPosition());
    return points;
}

}  // namespace

// Null when the screen manager, its HUD object or the component on it is not there, so callers
// have to check.
GameSceneUI* GameSceneUI::Find() {
    UIManager* screens = UIManager::instance.get();
    engine::SceneObject* hud = screens ? screens->gameSceneUI.get() : nullptr;
    return hud ? hud->getComponent<GameSceneUI>() : nullptr;
}

void GameSceneUI::onFirstFrame() {
    if (moneyFly) {
        _flyers.reserve(kPreparedFlyers * 2);
        for (std::size_t i = 0; i < kPreparedFlyers; ++i)
            MakeFlyer();
    }
    startRoutine(Start());
}

engine::Routine GameSceneUI::Start() {
    if (skinButton && skinButton->childCount() > 0)
        _warningTrans = skinButton->child(0).getComponent<engine::RectTransform>();
    // Until this wait is over the path points are empty, and RewardCoinsFly returns without flying
    // anything.
    co_await engine::EndOfFrame{};
    if (moneyTxt && userSO) moneyTxt->setText(FormatNumber(userSO->moneyAmount, stringFormat));
    InitPathPoint();
}

void GameSceneUI::AddEvent() {
    if (engine::Button* button = skinButton ? skinButton->getComponent<engine::Button>() : nullptr) {
        // The button keeps the listener, so it holds a handle rather than this: a tap after the
        // HUD is gone finds null and does nothing.
        engine::Handle<GameSceneUI> self(this);
        button->addListener([self] {
            if (GameSceneUI* hud = self.get()) hud->StopWarning();
        });
    }
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onBeginPlayEvent.Subscribe(this, &GameSceneUI::BeganPlayGameScene);
    // The dots are drawn from the level current at this moment, so the level has to be moved on
    // before the entry event is raised.
    hub->onEnterLevelEvent.Subscribe(this, "EnterLevel", [this] {
        ShowCurrentProcess();
        ResetGameSceneUI();
        startRoutine(RainMoneyEffect());
    });
    hub->onCollectMoneyEvent.Subscribe(this, &GameSceneUI::MoneyFly);
    hub->onReceiveMoneyEvent.Subscribe(this, &GameSceneUI::UpdateMoneyInfo);
}

void GameSceneUI::ShowCurrentProcess() {
    const GameManager* game = GameManager::instance.get();
    if (!game) return;
    if (levelTxt) levelTxt->setText("Level " + std::to_string(game->LevelCurrent));
    if (listDot.empty()) return;
    const auto count = static_cast<std::int32_t>(listDot.size());
    // Wide, so the lowest level a save can hold has a predecessor too (a level below 1 lights none).
    const std::int64_t lit = (std::int64_t{game->LevelCurrent} - 1) % count;
    for (std::int32_t i = 0; i < count; ++i)
        if (engine::SceneObject* dot = listDot[static_cast<std::size_t>(i)].get()) dot->setActive(i <= lit);
}

void GameSceneUI::ResetGameSceneUI() {
    if (settingButton) settingButton->setActive(true);
    if (skinButton) skinButton->setActive(true);
    if (engine::RectTransform* badge = _warningTrans.get()) {
        badge->object().setActive(true);
        // The swing repeats without end, so StopWarning has to kill it.
        engine()
            .tweens()
            .rotateLocal(badge->transform(), {0.0f, 0.0f, -30.0f}, 0.35f)
            .cycles(-1, engine::LoopMode::BackAndForth);
    }
}

void GameSceneUI::BeganPlayGameScene() {
    if (skinButton) skinButton->setActive(false);
    if (UIManager* ui = UIManager::instance.get()) ui->beginGame = true;
    if (auto* banner = OrvaneSDK::AdMobBanner::Instance(engine())) banner->CheckMrecShow();
    StopWarning();
}

// Reached both from a tap on the skin button and from the start of play, so it may run on a badge
// that is already hidden.
void GameSceneUI::StopWarning() {
    engine::RectTransform* badge = _warningTrans.get();
    if (!badge) return;
    // Killed before the angle is reset, or the swing would turn the badge again.
    engine().tweens().kill(badge->object());
    badge->transform().setLocalEulerAngles(glm::vec3(0.0f));
    badge->object().setActive(false);
}

void GameSceneUI::UpdateMoneyInfo(std::int32_t amount) {
    NumberCounter* counter = moneyTxt ? moneyTxt->object().getComponent<NumberCounter>() : nullptr;
    if (!counter || !userSO) return;
    // The player's handler, subscribed after this one, has not added the amount yet.
    counter->SetBeginValue(userSO->moneyAmount);
    counter->SetFormat(stringFormat);
    counter->Value(Extensions::AddClamped(userSO->moneyAmount, amount, 0, SaveLimits::kMaxMoney));
}

// Needs moneyFly to be set, which the callers check. The coin becomes a child of the HUD and
// starts inactive, that is, free; whoever takes it switches it on.
engine::SceneObject& GameSceneUI::MakeFlyer() {
    engine::SceneObject& coin = engine().instantiate(*moneyFly, &object());
    coin.setActive(false);
    _flyers.push_back({engine::Handle<engine::SceneObject>(coin), -1});
    return coin;
}

engine::SceneObject& GameSceneUI::TakeFlyer() {
    // Entries whose object is gone are dropped first, so the loop below can dereference each
    // handle unchecked.
    std::erase_if(_flyers, [](const Flyer& f) { return !f.object; });
    for (Flyer& f : _flyers)
        if (!f.object->activeSelf()) {
            f.until = -1;
            return *f.object;
        }
    return MakeFlyer();
}

void GameSceneUI::onFrame() {
    if (!_rewardCoins.empty()) StepRewardCoins(engine().clock().deltaTime());
    const double now = engine().clock().time();
    // A time of 0 or more marks an arrived coin. Switching it off is what hands it back to
    // TakeFlyer, and -1 keeps it from being handled again.
    for (Flyer& f : _flyers)
        if (engine::SceneObject* o = f.object.get(); o && f.until >= 0 && now >= f.until) {
            o->setActive(false);
            f.until = -1;
        }
}

void GameSceneUI::MoneyFly(engine::Transform& moneyTrans) {
    const MapManager* maps = MapManager::instance.get();
    const engine::Camera* camera = maps ? maps->camera.get() : nullptr;
    if (!camera || !moneyFly) return;
    const glm::vec3 screenPoint = camera->worldToScreenPoint(moneyTrans.position());
    const engine::Screen& screen = engine().screen();

    engine::SceneObject& coin = TakeFlyer();
    coin.setActive(true);
    // First among its siblings, so the coin is drawn beneath the rest of the HUD.
    coin.setSiblingIndex(0);
    coin.transform().setLocalScale(glm::vec3(0.8f));
    // Screen pixels to local units through the canvas, which scales the reference layout to the view.
    glm::vec2 local(screenPoint.x - screen.width() * 0.5f, screenPoint.y - screen.height() * 0.5f);
    const auto* rect = object().getComponent<engine::RectTransform>();
    // Without a canvas the value above stands, taking one pixel as one local unit from the middle
    // of the screen. With one, the inverse of the frame's matrix brings the canvas point into the
    // HUD's own space.
    if (const engine::Canvas* canvas = rect ? rect->canvas() : nullptr) {
        const glm::vec2 onCanvas = canvas->screenToCanvas({screenPoint.x, screenPoint.y});
        local = glm::vec2(glm::inverse(rect->frame().toCanvas) * glm::vec3(onCanvas, 1.0f));
    }
    coin.transform().setLocalPosition({local, 0.0f});

    // The split is at 60% of the width: on a 1080 pixel screen, a coin at x 648 or beyond takes
    // the second path.
    const bool rightSide = screenPoint.x >= 0.6f * static_cast<float>(screen.width());
    // The coin is this object's child, so the tween dies with either of them: plain pointers do.
    engine()
        .tweens()
        .pathLocal(coin.transform(), rightSide ? _pathPoints_02 : _pathPoints_01, 1.2f, 10)
        .onDone([this, flying = &coin] {
            MoneyImageAnimation();
            flying->transform().setLocalScale(glm::vec3(0.0f));
            // The entry is looked up by its object, because the list may have grown or been pruned
            // during the flight and a pointer to the entry would not survive that.
            for (Flyer& f : _flyers)
                if (f.object.get() == flying) f.until = engine().clock().time() + kArrivedFor;
        });
}

// Builds the layer and its coins on the first call and returns the kept one afterwards. Null when
// the HUD has no parent or there is no coin template.
engine::RectTransform* GameSceneUI::RewardLayer() {
    if (engine::RectTransform* layer = _rewardLayer.get()) return layer;
    engine::SceneObject* canvas = object().parent();
    if (!canvas || !moneyFly) return nullptr;
    // The canvas's last child, drawn over every screen; the HUD's own space (full view, pivot in
    // the middle), so the icon's path points hold there too.
    engine::SceneObject& layer = canvas->createChild("rewardCoins");
    auto& rect = layer.addComponent<engine::RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    _rewardLayer = rect;
    for (std::size_t i = 0; i < kRewardCoins; ++i) {
        engine::SceneObject& coin = engine().instantiate(*moneyFly, &layer);
        coin.setActive(false);
        _rewardCoins.push_back({engine::Handle<engine::SceneObject>(coin)});
    }
    return &rect;
}

// Sets up every coin's curve and delay at once; StepRewardCoins does the moving. A call while
// coins are still in the air restarts all of them from the new source.
void GameSceneUI::RewardCoinsFly(const engine::RectTransform& from, std::string_view at) {
    engine::RectTransform* layer = RewardLayer();
    if (!layer || _pathPoints_01.empty()) return;
    const engine::UiRect r = from.canvasRect();
    const glm::vec2 onCanvas(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
    const glm::vec2 start(glm::inverse(layer->frame().toCanvas) * glm::vec3(onCanvas, 1.0f));
    const glm::vec2 to(_pathPoints_01.back());
    for (std::size_t i = 0; i < _rewardCoins.size(); ++i) {
        RewardCoin& c = _rewardCoins[i];
        // Spread round the source, each on its own arc to the icon.
        const float a =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(_rewardCoins.size());
        const glm::vec2 spread(std::cos(a), std::sin(a));
        c.from = start + spread * 60.0f;
        c.bend = 0.5f * (c.from + to) + spread * 220.0f;
        c.to = to;
        c.age = 0.0f;
        c.delay = kRewardStagger * static_cast<float>(i);
        c.live = true;
        if (engine::SceneObject* o = c.object.get()) {
            o->setActive(true);
            // Active but shrunk to nothing, so a coin stays unseen until its delay is over.
            o->transform().setLocalScale(glm::vec3(0.0f));
        }
    }
    engine().trace().record("effect", "name", "coins_fly", "at", at);
}

void GameSceneUI::StepRewardCoins(float dt) {
    for (RewardCoin& c : _rewardCoins) {
        if (!c.live) continue;
        engine::SceneObject* o = c.object.get();
        c.age += dt;
        // Negative while the coin waits its turn, 0 to 1 in flight.
        const float u = (c.age - c.delay) / kRewardFlight;
        if (!o || u >= 1.0f) {
            c.live = false;
            if (o) o->setActive(false);
            continue;
        }
        if (u < 0.0f) continue;
        // Eases in and out, then serves as the parameter of a quadratic curve. Halfway, u and e
        // are both 0.5: the point is a quarter from, half bend and a quarter to, and the scale is
        // 0.85.
        const float e = u * u * (3.0f - 2.0f * u);
        const glm::vec2 p = (1.0f - e) * (1.0f - e) * c.from + 2.0f * (1.0f - e) * e * c.bend + e * e * c.to;
        o->transform().setLocalPosition({p, 0.0f});
        o->transform().setLocalScale(glm::vec3(glm::mix(1.0f, 0.7f, e)));
    }
}

void GameSceneUI::MoneyImageAnimation() {
    engine::Image* icon = moneyImage.get();
    if (!icon) return;
    engine::TweenManager& tweens = engine().tweens();
    // Coins can land close together, so the tweens of the previous landing are ended before new
    // ones take hold of the same scale.
    tweens.kill(icon->object());
    // The tween belongs to the icon's object, so a plain pointer does.
    engine::SceneObject* target = &icon->object();
    tweens.scale(icon->transform(), glm::vec3(1.2f), 0.3f).onBegin([target] {
        target->engine().tweens().scale(target->transform(), glm::vec3(1.0f), 0.3f);
    });
}

void GameSceneUI::InitPathPoint() {
    _pathPoints_01 = ChildPositions(pathHolder_01.get());
    _pathPoints_02 = ChildPositions(pathHolder_02.get());
}

engine::Routine GameSceneUI::RainMoneyEffect() {
    // After the player's own level-entry handler has set the level's animation.
    co_await engine::EndOfFrame{};
    // Looked up after the wait, since the effect may have gone in the meantime. Without an effect
    // or an animation the rain is left as it was.
    engine::ParticleEffect* rain = moneyRain_VFX.get();
    const AnimationAsset* animation = userSO ? userSO->GetCurrentAnimationAsset() : nullptr;
    if (!rain || !animation) co_return;
    if (animation->state == PlayerState::PoseState) {
        rain->stop();
        rain->object().setActive(false);
    } else {
        rain->object().setActive(true);
        rain->play();
    }
}
