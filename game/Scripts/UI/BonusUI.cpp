/*
 * Runs the bonus panel: an arrow sweeps from side to side, and its position picks the multiplier
 * for the level's money shown in the label. Enabling clears the ending flags, writes the plain
 * amount and then starts the sweep, which rewrites the label at each step. A claim pays the
 * label's amount once a rewarded ad reports success, while declining raises no payment. Both lock
 * the buttons and schedule the same end call, which moves on to the next level and closes the
 * panel.
 */
#include "Scripts/UI/BonusUI.hpp"
#include "Scripts/UI/GameSceneUI.hpp"
#include "engine/ui/RectTransform.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

constexpr float kSweepDelay = 0.3f;
constexpr float kSweepSeconds = 1.2f;
constexpr float kClaimEndDelay = 0.5f;
constexpr float kNoThanksEndDelay = 0.1f;
constexpr const char* kEndCall = "TriggerEndBonusPanel";

}  // namespace

// Maps the arrow's range linearly onto -1..1, with 0 at the centre: halfway to the right end gives
// 0.5. An xDis of 0 would divide by zero.
float BonusUI::ValueBonus(float worldX) {
    const float a = -kWorldPerLocal * xDis;
    const float b = kWorldPerLocal * xDis;
    return 2.0f * (worldX - a) / (b - a) - 1.0f;
}

std::int32_t BonusUI::Multiplier(float value) {
    // NaN fails both comparisons below and would otherwise earn the top multiplier. The bands are
    // symmetric: 0.1 gives 5, -0.3 gives 3 and 0.53 gives 2.
    if (std::isnan(value)) return 0;
    const float m = std::fabs(value);
    if (m >= 0.53f) return 2;
    if (m >= 0.25f) return 3;
    return 5;
}

void BonusUI::onCreate() {
    offer(kEndCall, [this] { TriggerEndBonusPanel(); });
}

void BonusUI::AddEvent() {
    // The listeners test this handle before calling, so a click that comes after the component is
    // gone does nothing.
    const engine::Handle<BonusUI> self(this);
    if (engine::Button* claim = claimButton.get())
        claim->addListener([self] {
            if (self) self->ClaimButton();
        });
    if (engine::Button* skip = noThankButton.get())
        skip->addListener([self] {
            if (self) self->NoThanksButton_GoToNextMap();
        });
}

void BonusUI::onEnabled() {
    _opening.Begin();
    _ending = false;
    _ended = false;
    for (engine::Button* b : {claimButton.get(), noThankButton.get()})
        if (b) b->setInteractable(true);
    // Must come before ArrowMovement(), which reads the plain amount back from the label.
    MoneyRecevieInLevel();
    ArrowMovement();
}

void BonusUI::onDisabled() {
    _opening.End();
    // Drops a scheduled end call, so a panel closed early does not advance the level afterwards.
    cancelAllCalls();
    _moneyCollected = 0;
    // Only the sweep: the HUD's coins and counters run on through the next level's entry.
    _sweep.kill();
}

void BonusUI::MoneyRecevieInLevel() {
    const GameManager* game = GameManager::instance.get();
    if (engine::Text* label = moneyText.get())
        label->setText(std::to_string(game ? game->MoneyRecevieInLevel : 0));
}

std::int32_t BonusUI::LabelValue() const {
    const engine::Text* label = moneyText.get();
    if (!label) return 0;
    const std::string& text = label->text();
    // Stays 0 when the text does not start with a number. Parsing stops at the first non-digit, so
    // the label must hold plain digits without separators.
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void BonusUI::ArrowMovement() {
    // Taken once, before the sweep overwrites the label, so multipliers do not compound: 40 shows
    // as 120 at 3 and then 200 at 5.
    _moneyCollected = LabelValue();
    engine::RectTransform* arrow = arrowTrans.get();
    if (!arrow) return;
    glm::vec3 at = arrow->transform().localPosition();
    at.x = -xDis;
    arrow->transform().setLocalPosition(at);
    _sweep.kill();
    // Repeats without end, so onDisabled() has to kill it.
    _sweep = engine()
                 .tweens()
                 .moveLocalX(arrow->transform(), xDis, kSweepSeconds)
                 .easing(engine::Easing::Linear)
                 .startDelay(kSweepDelay)
                 .cycles(-1, engine::LoopMode::BackAndForth)
                 .onStep([this] {
                     const engine::RectTransform* a = arrowTrans.get();
                     if (!a) return;
                     _valueBonus = ValueBonus(a->transform().localPosition().x * kWorldPerLocal);
                     MultipleMoney(_valueBonus);
                 });
}

void BonusUI::MultipleMoney(float value) {
    if (engine::Text* label = moneyText.get())
        label->setText(std::to_string(Multiplier(value) * _moneyCollected));
}

void BonusUI::ClaimButton() {
    if (_ending) return;
    _opening.ShowRewarded(*this, [this](bool rewarded) { OnClaimRewarded(rewarded); });
}

void BonusUI::OnClaimRewarded(bool rewarded) {
    if (!rewarded) {
        if (UIManager* ui = UIManager::instance.get()) ui->ShowAdsFail();
        return;
    }
    ClaimButton_ReceiveBonueMoney();
}

void BonusUI::BeginEnding() {
    _ending = true;
    for (engine::Button* b : {claimButton.get(), noThankButton.get()})
        if (b) b->setInteractable(false);
}

void BonusUI::ClaimButton_ReceiveBonueMoney() {
    // Checked again because the ad's result arrives after the tap, when the panel may already be
    // ending or gone.
    if (_ending || !live()) return;
    BeginEnding();
    _moneyAfterMult = LabelValue();
    // The multiplied sum already contains the level's own amount.
    if (GameManager* game = GameManager::instance.get()) game->MoneyRecevieInLevel = 0;
    if (EventManager* hub = EventManager::instance.get()) hub->RecevieMoneyEvent(_moneyAfterMult);
    if (GameSceneUI* hud = GameSceneUI::Find(); hud && claimButton)
        if (auto* from = claimButton->object().getComponent<engine::RectTransform>())
            hud->RewardCoinsFly(*from, "bonusPanel");
    callLater(kEndCall, kClaimEndDelay);
}

void BonusUI::NoThanksButton_GoToNextMap() {
    if (_ending || !live()) return;
    BeginEnding();
    callLater(kEndCall, kNoThanksEndDelay);
}

void BonusUI::TriggerEndBonusPanel() {
    // _ending is already true by now, so a separate flag keeps the level events from being raised
    // twice.
    if (_ended) return;
    _ended = true;
    if (EventManager* hub = EventManager::instance.get()) {
        hub->NextLevelEvent();
        hub->EnterLevelEvent();
    }
    if (UIManager* ui = UIManager::instance.get()) ui->CloseBonusPanel();
}
