#pragma once

#include <string_view>
#include <vector>

#include "Scripts/DataAssets/SkinId.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class Button;
class RectTransform;
class SceneObject;
class SkinnedRenderer;
class Text;
}  // namespace engine

class ContentLibrary;
struct ShopSO;
struct Skin;

// The skin shop: one button per skin (locked ones greyed), a preview of the character in the
// selected skin, a frame on the skin in use and one on the selected skin. An owned skin is worn as
// soon as it is selected; a locked one is bought for its price, or a random locked one is won by
// watching rewarded ads (one while fewer than three are owned, two after that) through a roulette.
class ShopUI : public engine::Component {
  public:
    static constexpr std::string_view _aniChangeClothName = "Change_Cloth";

    ShopSO* shopSO = nullptr;
    engine::Handle<engine::SkinnedRenderer> characterRender;
    engine::Handle<engine::Animator> characterAnimator;
    engine::Handle<engine::Animator> character2Animator;
    engine::Handle<engine::SceneObject> char1;
    // Skin_07 only.
    engine::Handle<engine::SceneObject> char2;
    engine::Handle<engine::Button> unlockByMoneyButton;
    engine::Handle<engine::Button> unlockByAdsButton;
    engine::Handle<engine::Text> moneyButtonText;
    // In catalogue order: the button of skin id i is entry i.
    std::vector<engine::Handle<engine::Button>> listSkinButton;
    engine::Handle<engine::RectTransform> selectedFrame;
    engine::Handle<engine::RectTransform> usingFrame;
    engine::Handle<engine::Button> closeButton;
    // The skin last selected; none until a skin button is pressed.
    Skin* _currentSkinSelect = nullptr;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<engine::Text> processText;
    int _numberAdsToWatch = 1;
    // Kept in memory only: it survives closing the shop, not a restart.
    int _numberAdsHaveWatch = 0;
    engine::Handle<engine::RectTransform> BG_Shop;
    engine::Handle<engine::RectTransform> preview_3D;
    // Where the skins' materials come from; must outlive the shop.
    ContentLibrary* library = nullptr;

    void AddEvent();
    void AddEventToButton();
    // Locked skins' buttons and icons at half shade.
    void PreviewSkinButton();
    void FrameAtCurrentSkinUsing(Skin& skin);
    void FramePreview(SkinId id);
    void ResetFrame();
    void UnlockButtonPreview(SkinId id);
    void UnlockByAdsButtonPreview();
    void ChangeSkinPreview(SkinId id);
    void UnlockSkinByMoney(Skin* skin);
    // A rewarded ad was earned.
    void UnlockRandomSkin();
    // The roulette over the locked skins; the eighth pick is won.
    engine::Routine AnimationUnlock(std::vector<Skin*> lockedSkins);
    // Tall screens move the background and the preview down.
    void OffSetUIWithDifferentScreen();
    static float ScreenOffset(float heightOverWidth);
    bool RouletteRunning() const { return rouletteRunning_; }

    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    engine::SceneObject* SkinButtonObject(SkinId id) const;
    void ShowModel(bool second);
    void SetUnlockInteractable(bool on);

    bool rouletteRunning_ = false;
};
