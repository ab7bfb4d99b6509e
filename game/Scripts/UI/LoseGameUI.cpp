/*
 * Runs the lose screen. Opening it hides no thanks, pops the caption up and starts the circle,
 * which empties and fills in a loop until the screen closes and brings no thanks back once it is
 * low enough. Continue and skip go through a rewarded ad and act only on a true result; no thanks
 * resets the level at once. Continues are counted across openings of the screen, the second swaps
 * the button for skip, and entering a level resets both.
 */
#include "Scripts/UI/LoseGameUI.hpp"

#include <exception>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/Extensions.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace {

constexpr float kCaptionSeconds = 0.4f;
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void Show(engine::Component* c, bool shown) {
    if (c) c->object().setActive(shown);
}

// The getter and setter hold a plain reference to the image, so the tween is given the image as
// its owner.
engine::TweenHandle ColourTo(engine::Image& image, const glm::vec4& colour, float seconds) {
    return image.engine()
        .tweens()
        .colour([&image] { return image.color(); }, [&image](const glm::vec4& c) { image.setColor(c); },
                colour, seconds)
        .owner(image);
}

}  // namespace

void LoseGameUI::AddEventToButton() {
    const engine::Handle<LoseGameUI> self(this);
    if (engine::Button* b = continueButton.get())
        b->addListener([self] {
            if (self) self->ContinueButton();
        });
    if (engine::Button* b = skipButton.get())
        b->addListener([self] {
            if (self) self->SkipButton();
        });
    if (engine::Button* b = noThanksButton.get())
        b->addListener([self] {
            if (self) self->NoThanksButton();
        });
    if (EventManager* hub = EventManager::instance.get())
        hub->onEnterLevelEvent.Subscribe(this, &LoseGameUI::ResetAllButton);
}

void LoseGameUI::onEnabled() {
    _opening.Begin();
    // Comes before CircleFill, whose steps are what shows the button again.
    ButtonAppear();
    FailTextImagePopUp();
    CircleFill();
    try {
        engine().device().collectGarbage();
        engine().device().unloadUnusedAssets();
    } catch (const std::exception&) {
        // Nothing to do about it; the screen goes on.
    }
}

void LoseGameUI::onDisabled() {
    _opening.End();
    cancelAllCalls();
    engine::TweenManager& tweens = engine().tweens();
    // The circle's loop restarts itself from its own end callback, so it has no natural end and is
    // stopped here.
    if (engine::Image* circle = circleFill.get()) tweens.kill(circle->object());
    if (engine::Image* caption = failTextImage.get()) tweens.kill(caption->object());
    if (engine::Button* b = continueButton.get()) tweens.kill(b->object());
}

void LoseGameUI::ButtonAppear() {
    Show(noThanksButton.get(), false);
}

void LoseGameUI::FailTextImagePopUp() {
    engine::Image* caption = failTextImage.get();
    if (!caption) return;
    caption->transform().setLocalScale(glm::vec3(0.0f));
    engine().tweens().scale(caption->transform(), glm::vec3(1.0f), kCaptionSeconds);
}

void LoseGameUI::RecordCircle() {
    const engine::Image* circle = circleFill.get();
    // An unchanged fill is not recorded again; the stored value is a copy, so exact equality
    // works.
    if (!circle || circle->fillAmount() == _recordedFill) return;
    _recordedFill = circle->fillAmount();
    engine().trace().record("bar", "name", circle->object().name(), "fill", _recordedFill);
}

// One round: emptying while turning green, then filling the other way round while turning yellow,
// each over timeFill; the end of the second half calls this method for the next round.
void LoseGameUI::CircleFill() {
    engine::Image* circle = circleFill.get();
    if (!circle) return;
    _isCalled = false;
    circle->setFillClockwise(false);
    ColourTo(*circle, kGreen, timeFill);
    Extensions::FillDownImage(
        *circle, timeFill,
        [this] {
            RecordCircle();
            const engine::Image* c = circleFill.get();
            // Tested with less-or-equal because a frame's step can jump past the exact value. The
            // flag limits the call to once a round; later rounds find the button already shown.
            if (c && c->fillAmount() <= kRetryAtFill && !_isCalled) {
                Show(noThanksButton.get(), true);
                _isCalled = true;
            }
        },
        [this] {
            engine::Image* c = circleFill.get();
            if (!c) return;
            c->setFillClockwise(true);
            ColourTo(*c, kYellow, timeFill);
            Extensions::FillUpImage(
                *c, timeFill, [this] { RecordCircle(); }, [this] { CircleFill(); });
        });
    // Records the starting fill without waiting for the first step.
    RecordCircle();
}

void LoseGameUI::ContinueButton() {
    _opening.ShowRewarded(*this, [this](bool rewarded) { OnContinueRewarded(rewarded); });
}

void LoseGameUI::SkipButton() {
    _opening.ShowRewarded(*this, [this](bool rewarded) { OnSkipRewarded(rewarded); });
}

void LoseGameUI::NoThanksButton() {
    // The reset and level entry are raised before the interstitial is asked for, so they do not
    // depend on an ad being shown.
    NoThanksButton_ResetLevel();
    if (auto* mediation = OrvaneSDK::MediationManager::Instance(engine()))
        mediation->ShowInterstitials(false);
}

void LoseGameUI::OnContinueRewarded(bool rewarded) {
    if (!rewarded) {
        if (UIManager* ui = UIManager::instance.get()) ui->ShowAdsFail();
        return;
    }
    ContinueButton_ContinueLevel();
}

void LoseGameUI::OnSkipRewarded(bool rewarded) {
    if (!rewarded) {
        if (UIManager* ui = UIManager::instance.get()) ui->ShowAdsFail();
        return;
    }
    // Skipping counts as a win in the analytics, and it is reported before the events that move
    // the game on.
    if (GameManager* game = GameManager::instance.get()) game->FirebaseWinLevelEvent();
    SkipButton_GoToNextLevel();
}

void LoseGameUI::ContinueButton_ContinueLevel() {
    if (EventManager* hub = EventManager::instance.get()) hub->ContinueEvent();
    // The first continue makes this 1 and leaves the button alone; the second makes it 2, so the
    // next time the screen opens in this level it offers skip.
    ++_numberHaveContinue;
    ChangeContinueToSkipButton();
}

void LoseGameUI::ChangeContinueToSkipButton() {
    if (_numberHaveContinue <= 1) return;
    Show(continueButton.get(), false);
    Show(skipButton.get(), true);
}

void LoseGameUI::SkipButton_GoToNextLevel() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    // The order matters: handlers of level entry, such as the HUD's level label, read the current
    // level, so the move to the next one has to come first.
    hub->NextLevelEvent();
    hub->EnterLevelEvent();
}

void LoseGameUI::NoThanksButton_ResetLevel() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    // Same order as for skipping: the reset goes out before the entry, which also runs
    // ResetAllButton and so brings continue back for the retry.
    hub->ResetEvent();
    hub->EnterLevelEvent();
}

void LoseGameUI::ResetAllButton() {
    Show(continueButton.get(), true);
    Show(skipButton.get(), false);
    // Without this, continues used in one level would count towards the swap in the next.
    _numberHaveContinue = 0;
}
