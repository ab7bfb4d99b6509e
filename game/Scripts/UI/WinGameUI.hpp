#pragma once

#include <cstdint>
#include <string>

#include "Scripts/UI/ScreenOpening.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace engine

struct UserSO;

// The win screen: the money of the level and a prize case whose bar grows by 30 points a win. At
// 100 %, or at once for a rewarded ad, the case opens and pays 1 000; the screen then pays the
// level money and hands over to the bonus screen. Opening it also asks for an interstitial.
//
// Within one opening the case opens at most once and the screen ends at most once, whatever mix of
// a full bar, ad results and taps arrives: each pays money.
class WinGameUI : public engine::Component {
  public:
    static constexpr std::int32_t kPrizeStep = 30;
    static constexpr std::int32_t kPrizeMoney = 1000;
    static constexpr const char* kPercentFormat = "0'%'";

    engine::Handle<engine::Button> unlockByAdsButton;
    engine::Handle<engine::Button> noThanksButton;
    // Carries the NumberCounter of the prize progress.
    engine::Handle<engine::Text> processText;
    engine::Handle<engine::Image> prizeImage;
    engine::Handle<engine::Image> prizeImageFillUp;
    engine::Handle<engine::Image> moneyImage;
    engine::Handle<engine::Text> moneyText;
    engine::Handle<engine::RectTransform> sunLightBG;
    std::int32_t _moneyWinLevel = 0;
    engine::Handle<engine::ParticleEffect> moneyExplode_VFX;
    engine::Handle<engine::ParticleEffect> moneyRain_VFX;
    // Whose mode decides the level money; set by the scene.
    UserSO* userSO = nullptr;

    void AddEvent();
    // The bar grows by 30 points; at 100 % the case opens by itself.
    void UpdateProcess();
    // A rewarded ad was earned: the case opens now.
    void OpenCasePrize();
    void UnlockPrize();
    void TriggerEndWinPanel();
    // Whether the case has begun to open in this opening of the screen.
    bool IsCaseOpening() const { return _caseOpening; }
    // The unlock button's rewarded-ad result: true opens the case, false plays the no-ad notice.
    void OnUnlockRewarded(bool rewarded);
    // The prize bar's fill for a progress, and the percentage shown, as the bar grows to it.
    static float PrizeFill(std::int32_t percent);
    static std::int32_t PrizeShown(std::int32_t percent);

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void UnlockButton();
    void MoneyPopUp();
    void MoneyUpDown();
    void EndAnimation();
    void CountPercent(std::int32_t from, std::int32_t to);
    engine::TweenHandle FillBarTo(float fill);
    void KillOwnAnimations();

    ScreenOpening _opening;
    engine::TweenHandle _pulse;
    bool _caseOpening = false;
    bool _ended = false;
};
