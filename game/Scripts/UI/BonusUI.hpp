#pragma once

#include <cstdint>

#include "Scripts/UI/ScreenOpening.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The bonus screen after the win screen: an arrow sweeps over a bar of ×2, ×3, ×5, ×3, ×2 zones and
// the label shows the level money times the zone under it. A rewarded ad pays that amount; either
// way the screen then moves the game to the next level.
//
// It ends once per opening: once a claim is earned or no thanks is tapped, both buttons stop taking
// taps and later ad results are dropped, so the level advances once.
class BonusUI : public engine::Component {
  public:
    // Half the sweep, in the bar's local units.
    static constexpr float xDis = 250.0f;
    // The bar maps its local units onto world units at this scale, centred on world x 0, which is
    // the frame the arrow's value is computed in.
    static constexpr float kWorldPerLocal = 0.01f;

    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> noThankButton;
    engine::Handle<engine::RectTransform> arrowTrans;
    engine::Handle<engine::Text> moneyText;
    std::int32_t _moneyCollected = 0;
    std::int32_t _moneyAfterMult = 0;
    float _valueBonus = 0.0f;

    void AddEvent();
    void MoneyRecevieInLevel();
    void ArrowMovement();
    void MultipleMoney(float value);
    void ClaimButton_ReceiveBonueMoney();
    void NoThanksButton_GoToNextMap();
    void TriggerEndBonusPanel();
    // The claim button's rewarded-ad result: true pays, false plays the no-ad notice.
    void OnClaimRewarded(bool rewarded);

    // The arrow's position (world x) mapped to -1 .. 1 over the sweep.
    static float ValueBonus(float worldX);
    // 5 in the middle, 3 beside it, 2 at the ends; 0 for a value that is not a number.
    static std::int32_t Multiplier(float value);
    // The ending has begun in this opening (claim earned or no thanks tapped).
    bool IsEnding() const { return _ending; }

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void ClaimButton();
    void BeginEnding();
    std::int32_t LabelValue() const;

    ScreenOpening _opening;
    engine::TweenHandle _sweep;
    bool _ending = false;
    bool _ended = false;
};
