/*
 * Keeps the skin buttons, the two frames, the previewed model and the unlock buttons in step with
 * the shop catalogue. A press on a skin button goes out through the event hub and comes back to
 * the preview handler, which stores the selection that the money button later buys. Both ways of
 * unlocking set the skin's flag first, then redraw, raise the change event and save. The ad route
 * counts earned ads and starts the roulette coroutine when the count meets its target. AddEvent
 * and AddEventToButton attach the handlers, so both must run before the shop responds to presses.
 */
#include "Scripts/UI/ShopUI.hpp"

#include <string>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

// At 0.25 s a pick, the eight picks take 2 s, after a 0.3 s lead-in.
constexpr int kRoulettePicks = 8;

void SetShade(engine::SceneObject& object, float shade) {
    if (auto* image = object.getComponent<engine::Image>()) image->setColor({shade, shade, shade, 1.0f});
}

// Centres the frame on its new parent. The frame already counts as a child by the last step, so
// childCount() - 1 is the last place.
void MoveFrameTo(engine::RectTransform& frame, engine::SceneObject& parent) {
    frame.object().setParent(&parent, false);
    frame.object().transform().setLocalPosition(glm::vec3(0.0f));
    frame.object().setSiblingIndex(parent.childCount() - 1);
}

// Reparenting without keeping the world position makes the frame jump, so the jump is measured and
// undone. If its corner was at (120, 40) and lands at (100, 70), the anchored position gains (20,
// -30).
void KeepPlaceUnder(engine::RectTransform& frame, engine::SceneObject& parent) {
    const glm::vec2 before = frame.canvasRect().min();
    frame.object().setParent(&parent, false);
    frame.setAnchoredPosition(frame.anchoredPosition() + before - frame.canvasRect().min());
}

void SetObjectActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void ShopUI::AddEvent() {
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    // The preview handler runs first because it stores the selected skin and refreshes the price;
    // the frame and the unlock buttons then follow the same id.
    hub->onSelectSkinEvent.Subscribe(this, "preview", [this](SkinId id) {
        ChangeSkinPreview(id);
        FramePreview(id);
        UnlockButtonPreview(id);
    });
    hub->onChangeSkinEvent.Subscribe(this, &ShopUI::FrameAtCurrentSkinUsing);
}

void ShopUI::AddEventToButton() {
    // The listeners hold a handle instead of a plain this, so a press or an ad result that arrives
    // after the shop is gone does nothing.
    const engine::Handle<ShopUI> self(this);
    // Stops at the shorter of the two lists, so a surplus button gets no listener and a surplus
    // skin gets no button.
    if (shopSO)
        for (std::size_t i = 0; i < listSkinButton.size() && i < shopSO->listOfSkin.size(); ++i) {
            if (!listSkinButton[i]) continue;
            const SkinId id = shopSO->listOfSkin[i].idSkin;
            listSkinButton[i]->addListener([id] {
                if (EventManager* hub = EventManager::instance.get()) hub->SelectSkinEvent(id);
            });
        }
    if (closeButton)
        closeButton->addListener([self] {
            if (!self) return;
            self->ResetFrame();
            if (EventManager* hub = EventManager::instance.get()) hub->InputEnable();
            if (auto* mediation = OrvaneSDK::MediationManager::Instance(self->engine()))
                mediation->ShowInterstitials(false);
        });
    if (unlockByMoneyButton)
        unlockByMoneyButton->addListener([self] {
            if (self) self->UnlockSkinByMoney(self->_currentSkinSelect);
        });
    if (unlockByAdsButton)
        unlockByAdsButton->addListener([self] {
            if (!self) return;
            auto* mediation = OrvaneSDK::MediationManager::Instance(self->engine());
            if (!mediation) return;
            mediation->ShowRewarded([self](bool rewarded) {
                // The result comes back later than the press, so the handle is tested again here.
                if (!self) return;
                if (rewarded) {
                    self->UnlockRandomSkin();
                } else if (UIManager* screens = UIManager::instance.get()) {
                    screens->ShowAdsFail();
                }
            });
        });
}

float ShopUI::ScreenOffset(float heightOverWidth) {
    // Both limits are exclusive: 2400 by 1080 (2.22) gives -200, 1920 by 1080 (1.78) gives -100,
    // and exactly 1.75 gives 0.
    if (heightOverWidth > 1.85f) return -200.0f;
    if (heightOverWidth > 1.75f) return -100.0f;
    return 0.0f;
}

void ShopUI::OffSetUIWithDifferentScreen() {
    const GameManager* game = GameManager::instance.get();
    const float ratio =
        game ? game->GetRatioOfScreen()
             : static_cast<float>(engine().screen().height()) / static_cast<float>(engine().screen().width());
    const float offset = ScreenOffset(ratio);
    for (const auto* rect : {&BG_Shop, &preview_3D})
        if (*rect) {
            engine::Transform& t = (*rect)->object().transform();
            // The offset is added to the current position, so a second run would move both rects
            // again; the call belongs in the first-frame step.
            t.setLocalPosition(t.localPosition() + glm::vec3(0.0f, offset, 0.0f));
        }
}

void ShopUI::onFirstFrame() {
    OffSetUIWithDifferentScreen();
}

void ShopUI::onEnabled() {
    if (EventManager* hub = EventManager::instance.get()) hub->InputDisable();
    // A roulette cut short by the panel going off must not leave the buttons dead.
    rouletteRunning_ = false;
    // Done ahead of the early returns below, so the buttons work again even when the shop or user
    // data is absent.
    SetUnlockInteractable(true);
    PreviewSkinButton();
    if (!shopSO || !shopSO->userAsset) return;
    Skin* skin = shopSO->GetSkin(shopSO->userAsset->currentSkinId);
    if (!skin) return;
    // Closing with the button moved this frame out to the panel, so each opening has to put it
    // back on the button of the worn skin.
    FrameAtCurrentSkinUsing(*skin);
    if (characterRender && library) characterRender->setSharedMaterial(library->Material(skin->material));
    ShowModel(UsesSecondModel(skin->idSkin));
    UnlockButtonPreview(skin->idSkin);
}

void ShopUI::onDisabled() {
    rouletteRunning_ = false;
    for (const auto* animator : {&characterAnimator, &character2Animator})
        if (*animator) (*animator)->stop();
}

void ShopUI::ShowModel(bool second) {
    SetObjectActive(char1, !second);
    SetObjectActive(char2, second);
}

engine::SceneObject* ShopUI::SkinButtonObject(SkinId id) const {
    const auto i = static_cast<std::size_t>(id);
    // An id beyond the list or an unset entry gives null, which callers take as nothing to frame.
    if (i >= listSkinButton.size() || !listSkinButton[i]) return nullptr;
    return &listSkinButton[i]->object();
}

void ShopUI::PreviewSkinButton() {
    if (!shopSO) return;
    for (std::size_t i = 0; i < listSkinButton.size() && i < shopSO->listOfSkin.size(); ++i) {
        if (!listSkinButton[i]) continue;
        const float shade = shopSO->listOfSkin[i].isUnlock ? 1.0f : 0.5f;
        engine::SceneObject& button = listSkinButton[i]->object();
        SetShade(button, shade);
        if (button.childCount() > 0) SetShade(button.child(0), shade);
    }
}

void ShopUI::FrameAtCurrentSkinUsing(Skin& skin) {
    engine::SceneObject* button = SkinButtonObject(skin.idSkin);
    if (usingFrame && button) MoveFrameTo(*usingFrame, *button);
}

void ShopUI::FramePreview(SkinId id) {
    engine::SceneObject* button = SkinButtonObject(id);
    if (selectedFrame && button) MoveFrameTo(*selectedFrame, *button);
    // The selection frame has just become the last child of its button. Raising the frame in use
    // again keeps it on top when both sit on the same button.
    if (usingFrame && usingFrame->object().parent()) {
        engine::SceneObject& parent = *usingFrame->object().parent();
        usingFrame->object().setSiblingIndex(parent.childCount() - 1);
    }
}

// The frames keep their place on screen: first in the panel, the selection frame sits under the
// background, out of sight.
void ShopUI::ResetFrame() {
    engine::SceneObject& panel = object();
    if (selectedFrame) {
        KeepPlaceUnder(*selectedFrame, panel);
        selectedFrame->object().setSiblingIndex(0);
    }
    if (usingFrame) {
        KeepPlaceUnder(*usingFrame, panel);
        usingFrame->object().setSiblingIndex(panel.childCount() - 1);
    }
}

void ShopUI::UnlockButtonPreview(SkinId id) {
    // Without shop data the skin counts as not locked, which hides both unlock buttons.
    const bool locked = shopSO && !shopSO->IsSkinUnlock(id);
    for (const auto* button : {&unlockByMoneyButton, &unlockByAdsButton})
        if (*button) (*button)->object().setActive(locked);
    UnlockByAdsButtonPreview();
}

void ShopUI::UnlockByAdsButtonPreview() {
    // The target follows the number of owned skins: with two owned it is 1, with three it is 2 and
    // the progress reads "0/2".
    _numberAdsToWatch = (shopSO && shopSO->NumberSkinHaveUnlock() >= 3) ? 2 : 1;
    if (buttonText) buttonText->setText("BUY RANDOM \nWATCH " + std::to_string(_numberAdsToWatch) + " Ads");
    if (processText)
        processText->setText(std::to_string(_numberAdsHaveWatch) + "/" + std::to_string(_numberAdsToWatch));
}

void ShopUI::ChangeSkinPreview(SkinId id) {
    if (!shopSO) return;
    Skin* skin = shopSO->GetSkin(id);
    if (!skin) return;
    const bool second = UsesSecondModel(id);
    ShowModel(second);
    // The material swap is for the first model; the second one is shown with the material it
    // already has.
    if (!second && characterRender && library)
        characterRender->setSharedMaterial(library->Material(skin->material));
    if (engine::Animator* animator = second ? character2Animator.get() : characterAnimator.get())
        animator->setTrigger(_aniChangeClothName);
    if (moneyButtonText) moneyButtonText->setText(std::to_string(skin->money));
    shopSO->ChangeSkin(*skin);
    // Points at the skin GetSkin returned, not at a copy, so a purchase through it sets the flag
    // on that same object.
    _currentSkinSelect = skin;
}

void ShopUI::UnlockSkinByMoney(Skin* skin) {
    // A null skin means that no skin button has been pressed yet.
    if (!skin || !shopSO || !shopSO->userAsset) return;
    // An exact amount is enough: 300 held buys a skin priced at 300.
    if (shopSO->userAsset->moneyAmount < skin->money) {
        if (UIManager* screens = UIManager::instance.get()) screens->ShowNotEnoughMoney();
        engine::Log::info("Not enough money!");
        return;
    }
    // Ownership, the worn skin and the debit reach the disk together: a crash in between must not
    // keep the money without the skin.
    const engine::Handle<SaveLoad> save = SaveLoad::instance;
    if (save) save->BeginChange();
    // Must come before the redraws below, since the shades and the unlock buttons are worked out
    // from this flag.
    skin->isUnlock = true;
    FrameAtCurrentSkinUsing(*skin);
    PreviewSkinButton();
    UnlockButtonPreview(skin->idSkin);
    if (EventManager* hub = EventManager::instance.get()) {
        hub->ChangeSkinEvent(*skin);
        // The debit travels as negative income: a price of 300 is sent as -300.
        hub->RecevieMoneyEvent(-skin->money);
    }
    // Written after both events have been raised, since files written earlier would miss what the
    // handlers change.
    if (save) {
        save->SaveShopDataToJson();
        save->SaveUserDataToJson();
        save->EndChange();
    }
}

void ShopUI::UnlockRandomSkin() {
    ++_numberAdsHaveWatch;
    // Refreshed before the count is tested, so the last ad shows as "2/2" before the count goes
    // back to 0.
    UnlockByAdsButtonPreview();
    // With a target of 2, the first ad stops here at 1 and the second goes on to the roulette.
    if (_numberAdsHaveWatch != _numberAdsToWatch || !shopSO) return;
    _numberAdsHaveWatch = 0;
    startRoutine(AnimationUnlock(shopSO->ListOfLockSkin()));
}

void ShopUI::SetUnlockInteractable(bool on) {
    // The close button too: leaving mid-roulette would cut it off after the ads were watched.
    for (const auto* button : {&unlockByMoneyButton, &unlockByAdsButton, &closeButton})
        if (*button) (*button)->setInteractable(on);
}

// The list is taken by value so that it lives in the coroutine across its waits; the pointers in
// it still refer to the shop's own skins.
engine::Routine ShopUI::AnimationUnlock(std::vector<Skin*> lockedSkins) {
    rouletteRunning_ = true;
    SetUnlockInteractable(false);
    co_await engine::WaitSeconds{0.3f};
    Skin* prize = nullptr;
    // Nothing left to win (the last skin was bought while the ad was on): no pick.
    if (!lockedSkins.empty())
        for (int i = 0; i < kRoulettePicks; ++i) {
            const int index = engine().random().range(0, static_cast<int>(lockedSkins.size()));
            // Picks are independent, so a skin can come up twice running, and with one skin left
            // all eight land on it. Each pick replaces the prize, which leaves the last one framed
            // as the winner.
            prize = lockedSkins[static_cast<std::size_t>(index)];
            FramePreview(prize->idSkin);
            co_await engine::WaitSeconds{0.25f};
        }
    if (prize) {
        // Set before the calls below, which read the flag to shade the tiles and hide the unlock
        // buttons. The preview call also makes the prize the current selection.
        prize->isUnlock = true;
        FrameAtCurrentSkinUsing(*prize);
        PreviewSkinButton();
        UnlockButtonPreview(prize->idSkin);
        ChangeSkinPreview(prize->idSkin);
        if (EventManager* hub = EventManager::instance.get()) hub->ChangeSkinEvent(*prize);
    }
    co_await engine::EndOfFrame{};
    if (prize)
        if (SaveLoad* save = SaveLoad::instance.get()) save->SaveShopDataToJson();
    co_await engine::EndOfFrame{};
    // Reached with or without a prize, so an empty list also gives the buttons back.
    SetUnlockInteractable(true);
    rouletteRunning_ = false;
}
