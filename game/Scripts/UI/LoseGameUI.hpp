#pragma once

#include <cstdint>

#include "Scripts/UI/ScreenOpening.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The lose screen: continue the level where it stopped for a rewarded ad (twice a level), then
// skip to the next level for a rewarded ad, and, once the circle timer has drained to 60 %, retry
// the level for free (then an interstitial is asked for). The timer drains and refills while the
// screen is up and never acts by itself.
class LoseGameUI : public engine::Component {
  public:
    // Half a cycle of the circle timer.
    static constexpr float timeFill = 5.0f;
    // The retry button shows once the circle has drained to this fill.
    static constexpr float kRetryAtFill = 0.6f;

    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::Button> noThanksButton;
    std::int32_t _numberHaveContinue = 0;
    engine::Handle<engine::Image> circleFill;
    bool _isCalled = false;
    engine::Handle<engine::Image> failTextImage;

    void AddEventToButton();
    void ContinueButton_ContinueLevel();
    void SkipButton_GoToNextLevel();
    void NoThanksButton_ResetLevel();
    void ChangeContinueToSkipButton();
    void ResetAllButton();
    void ButtonAppear();
    void FailTextImagePopUp();
    void CircleFill();
    // The rewarded-ad results of the continue and skip buttons.
    void OnContinueRewarded(bool rewarded);
    void OnSkipRewarded(bool rewarded);

    void onEnabled() override;
    void onDisabled() override;

  private:
    void ContinueButton();
    void SkipButton();
    void NoThanksButton();
    void RecordCircle();

    ScreenOpening _opening;
    float _recordedFill = -1.0f;
};
