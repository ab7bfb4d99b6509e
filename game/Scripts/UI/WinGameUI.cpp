/*
 * Runs the win screen from the prize bar to the hand-over to the bonus screen. Enabling the panel
 * resets the state of the opening and fixes the level money, and the win event then raises the
 * stored progress. A full bar or a rewarded ad starts one chain: the bar fills, the case gives way
 * to the money image, which pops in and bobs, and a delayed call ends the screen. The flags
 * _caseOpening and _ended guard that chain, and disabling the panel cancels what is left of it.
 */
#include "Scripts/UI/WinGameUI.hpp"
#include "Scripts/UI/GameSceneUI.hpp"
#include "engine/ui/RectTransform.hpp"

#include <exception>
#include <string>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/System/Extensions.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "Scripts/UI/NumberCounter.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "common/UiRecords.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

constexpr float kFillSeconds = 1.0f;
constexpr float kSunTurnSeconds = 7.0f;
constexpr float kPulseDelay = 0.2f;
constexpr float kPulseSeconds = 0.35f;
constexpr float kPulseScale = 1.1f;
constexpr float kPopDelay = 0.3f;
constexpr float kPopSeconds = 0.3f;
constexpr float kBobDelay = 0.3f;
constexpr float kBobSeconds = 0.5f;
constexpr float kBobHeight = 40.0f;
// One cycle is a single way, up or down. Four cycles of 0.5 s make 2 s of movement, and the even
// count brings the image back to where it began.
constexpr int kBobCycles = 4;
constexpr float kEndDelay = 0.5f;
// onCreate offers the function under this name and EndAnimation calls it by the same name, so both
// must use this constant.
constexpr const char* kEndCall = "TriggerEndWinPanel";

void Show(engine::Component* c, bool shown) {
    if (c) c->object().setActive(shown);
}

}  // namespace

// Maps percent to the 0 to 1 range of the bar: 30 gives 0.3, 120 gives 1 and a negative value
// gives 0.
float WinGameUI::PrizeFill(std::int32_t percent) {
    if (percent < 0) return 0.0f;
    if (percent < 100) return static_cast<float>(percent) / 100.0f;
    return 1.0f;
}

std::int32_t WinGameUI::PrizeShown(std::int32_t percent) {
    if (percent < 0) return 0;
    return percent < 100 ? percent : 100;
}

void WinGameUI::onCreate() {
    if (engine::Image* bar = prizeImageFillUp.get()) SetBarFill(*bar, 0.0f);
    offer(kEndCall, [this] { TriggerEndWinPanel(); });
}

void WinGameUI::AddEvent() {
    // The listeners hold a handle instead of a bare this, so a click that comes after the screen
    // is destroyed finds it empty and does nothing.
    const engine::Handle<WinGameUI> self(this);
    if (engine::Button* unlock = unlockByAdsButton.get())
        unlock->addListener([self] {
            if (self) self->UnlockButton();
        });
    if (engine::Button* skip = noThanksButton.get())
        skip->addListener([self] {
            if (self) self->TriggerEndWinPanel();
        });
    if (EventManager* hub = EventManager::instance.get())
        hub->onWinEvent.Subscribe(this, &WinGameUI::UpdateProcess);
}

void WinGameUI::onEnabled() {
    _opening.Begin();
    // Both flags belong to one opening. Left set from the last win, they would block the unlock
    // button and keep the screen from ending.
    _caseOpening = false;
    _ended = false;
    Show(prizeImage.get(), true);
    Show(moneyImage.get(), false);

    engine::TweenManager& tweens = engine().tweens();
    if (engine::RectTransform* sun = sunLightBG.get()) {
        sun->transform().setLocalEulerAngles(glm::vec3(0.0f));
        tweens
            .rotateLocal(sun->transform(), {0.0f, 0.0f, 360.0f}, kSunTurnSeconds,
                         engine::RotateMode::FullTurn)
            .easing(engine::Easing::Linear)
            .cycles(-1, engine::LoopMode::Additive);
    }
    if (engine::Button* unlock = unlockByAdsButton.get()) {
        // An earlier opening may have hidden the button or stopped its pulse at some size in
        // between, so both are restored before the new pulse starts.
        unlock->object().setActive(true);
        unlock->transform().setLocalScale(glm::vec3(1.0f));
        _pulse = tweens.scale(unlock->transform(), glm::vec3(kPulseScale), kPulseSeconds)
                     .easing(engine::Easing::InOutSine)
                     .startDelay(kPulseDelay)
                     .cycles(-1, engine::LoopMode::BackAndForth);
    }
    Show(noThanksButton.get(), true);

    EventManager* hub = EventManager::instance.get();
    const PlayerState state = userSO ? userSO->GetPlayerCurrentState() : PlayerState::WalkState;
    // Worked out once per opening and kept, so TriggerEndWinPanel pays the amount shown here. It
    // is 0 without a hub, and the walking state stands in when there is no userSO.
    _moneyWinLevel = hub ? hub->ReceiveMoneyLevel(state) : 0;
    if (engine::Text* label = moneyText.get()) label->setText(std::to_string(_moneyWinLevel));
    // MoneyPopUp reads this copy back when it rewrites the label.
    if (GameManager* game = GameManager::instance.get()) game->MoneyRecevieInLevel = _moneyWinLevel;

    try {
        engine().device().collectGarbage();
        engine().device().unloadUnusedAssets();
    } catch (const std::exception&) {
        // Nothing to do about it; the screen goes on.
    }
    if (auto* mediation = OrvaneSDK::MediationManager::Instance(engine()))
        mediation->ShowInterstitials(false);
}

void WinGameUI::onDisabled() {
    _opening.End();
    // Drops a delayed end that is still waiting, so it cannot end a later opening.
    cancelAllCalls();
    KillOwnAnimations();
}

void WinGameUI::KillOwnAnimations() {
    engine::TweenManager& tweens = engine().tweens();
    // The casts give the four different component types one pointer type, which the list needs.
    for (engine::Component* c : {static_cast<engine::Component*>(moneyImage.get()),
                                 static_cast<engine::Component*>(prizeImage.get()),
                                 static_cast<engine::Component*>(prizeImageFillUp.get()),
                                 static_cast<engine::Component*>(sunLightBG.get())})
        if (c) tweens.kill(c->object());
    // The pulse only: the button's object may carry other tweens (the panel's own pop-in is on the panel).
    _pulse.kill();
}

void WinGameUI::CountPercent(std::int32_t from, std::int32_t to) {
    NumberCounter* counter = processText ? processText->object().getComponent<NumberCounter>() : nullptr;
    if (!counter) return;
    counter->SetBeginValue(from);
    counter->SetFormat(kPercentFormat);
    counter->Value(to);
}

engine::TweenHandle WinGameUI::FillBarTo(float fill) {
    engine::Image* bar = prizeImageFillUp.get();
    if (!bar) return {};
    // The growth started by the win may still be running when an ad opens the case; two tweens
    // would then write the same fill.
    engine().tweens().kill(bar->object());
    return engine()
        .tweens()
        .fill([bar] { return bar->fillAmount(); }, [bar](const float& v) { SetBarFill(*bar, v); }, fill,
              kFillSeconds)
        .owner(*bar);
}

// onEnabled clears _caseOpening, so the panel must be enabled before this runs. UIManager
// subscribes the handler that shows the panel before it calls AddEvent here.
void WinGameUI::UpdateProcess() {
    GameManager* game = GameManager::instance.get();
    if (!game || !live()) return;
    // From 0 the progress goes 30, 60, 90, and the fourth win passes 100 and opens the case.
    const std::int32_t old = game->PercentPrize;
    // Any value from 100 on opens the case, so the stored progress stops at the limit.
    const std::int32_t now = Extensions::AddClamped(old, kPrizeStep, 0, SaveLimits::kMaxPercentPrize);
    game->PercentPrize = now;
    engine::TweenHandle fill = FillBarTo(PrizeFill(now));
    if (now >= 100) {
        // The opening starts now: the ad that would open the case is no longer offered.
        _caseOpening = true;
        _pulse.kill();
        Show(unlockByAdsButton.get(), false);
        // With no bar there is no tween to wait for, so the prize is unlocked at once.
        if (fill)
            fill.onDone([this] { UnlockPrize(); });
        else
            UnlockPrize();
    }
    CountPercent(old, PrizeShown(now));
}

void WinGameUI::UnlockButton() {
    if (_caseOpening || _ended) return;
    _opening.ShowRewarded(*this, [this](bool rewarded) { OnUnlockRewarded(rewarded); });
}

void WinGameUI::OnUnlockRewarded(bool rewarded) {
    if (!rewarded) {
        if (UIManager* ui = UIManager::instance.get()) ui->ShowAdsFail();
        return;
    }
    OpenCasePrize();
}

void WinGameUI::OpenCasePrize() {
    // Checked again after UnlockButton, because the bar may have filled or the screen ended while
    // the ad was on.
    if (_caseOpening || _ended) return;
    _caseOpening = true;
    _pulse.kill();
    Show(unlockByAdsButton.get(), false);
    Show(noThanksButton.get(), false);
    const GameManager* game = GameManager::instance.get();
    // Counts on from the stored progress, say from 60 to 100. The stored value itself stays until
    // the money has popped in.
    CountPercent(game ? game->PercentPrize : 0, 100);
    engine::TweenHandle fill = FillBarTo(1.0f);
    if (fill)
        fill.onDone([this] { UnlockPrize(); });
    else
        UnlockPrize();
}

void WinGameUI::UnlockPrize() {
    Show(prizeImage.get(), false);
    MoneyPopUp();
}

void WinGameUI::MoneyPopUp() {
    engine::Image* money = moneyImage.get();
    if (!money) {
        EndAnimation();
        return;
    }
    money->object().setActive(true);
    // Active but at zero size, the image stays unseen through the start delay; the sound and the
    // effects wait in onBegin for the same moment.
    money->transform().setLocalScale(glm::vec3(0.0f));
    engine()
        .tweens()
        .scale(money->transform(), glm::vec3(1.0f), kPopSeconds)
        .easing(engine::Easing::OutBack)
        .startDelay(kPopDelay)
        .onBegin([this] {
            if (SoundManager* sound = SoundManager::instance.get()) sound->OpenCasePrizeSound();
            if (engine::ParticleEffect* burst = moneyExplode_VFX.get()) burst->play();
            if (engine::ParticleEffect* rain = moneyRain_VFX.get()) rain->play();
        })
        .onDone([this] {
            MoneyUpDown();
            GameManager* game = GameManager::instance.get();
            if (engine::Text* label = moneyText.get(); label && game)
                label->setText(std::to_string(game->MoneyRecevieInLevel));
            // Progress is cleared in the same callback that pays the prize, and nothing beyond 100
            // carries over to the next case.
            if (game) game->PercentPrize = 0;
            if (EventManager* hub = EventManager::instance.get()) hub->RecevieMoneyEvent(kPrizeMoney);
            if (GameSceneUI* hud = GameSceneUI::Find(); hud && moneyImage)
                if (auto* from = moneyImage->object().getComponent<engine::RectTransform>())
                    hud->RewardCoinsFly(*from, "winGamePanel");
        });
}

void WinGameUI::MoneyUpDown() {
    engine::Image* money = moneyImage.get();
    if (!money) {
        EndAnimation();
        return;
    }
    // A bob of 40 canvas units up from where the image sits, up and down twice.
    const float y = money->transform().localPosition().y + kBobHeight;
    engine()
        .tweens()
        .moveLocalY(money->transform(), y, kBobSeconds)
        .easing(engine::Easing::Linear)
        .startDelay(kBobDelay)
        .cycles(kBobCycles, engine::LoopMode::BackAndForth)
        .onDone([this] {
            Show(moneyImage.get(), false);
            EndAnimation();
        });
}

void WinGameUI::EndAnimation() {
    if (engine::Image* bar = prizeImageFillUp.get()) SetBarFill(*bar, 0.0f);
    callLater(kEndCall, kEndDelay);
}

void WinGameUI::TriggerEndWinPanel() {
    // The skip button and the delayed call can both arrive here. The first one sets the flag
    // before it pays, so the second pays nothing.
    if (_ended) return;
    _ended = true;
    if (engine::ParticleEffect* rain = moneyRain_VFX.get()) rain->stop();
    if (EventManager* hub = EventManager::instance.get()) hub->RecevieMoneyEvent(_moneyWinLevel);
    if (UIManager* ui = UIManager::instance.get()) {
        // Closing must come first: it sets GAME, hides the medium rectangle and brings the native
        // view back, and ShowBonusPanel then reverses all three.
        ui->CloseWinGamePanel();
        ui->ShowBonusPanel();
    }
}
